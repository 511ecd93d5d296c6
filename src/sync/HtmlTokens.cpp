#include "sync/HtmlTokens.h"

#include <QStringList>

#include <utility>

namespace HtmlTokens {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isTagSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Elements whose content is read as text up to their own end tag: a "</td>" or a "</html>" in a script is no tag.
bool holdsRawText(const QString& name) {
    static const QStringList names = {QStringLiteral("script"),   QStringLiteral("style"),   QStringLiteral("title"),
                                      QStringLiteral("textarea"), QStringLiteral("xmp"),     QStringLiteral("iframe"),
                                      QStringLiteral("noembed"),  QStringLiteral("noframes")};
    return names.contains(name);
}

// The named references a page writer puts around or inside a number; the characters that show nothing read as
// nothing. None for a name not known here.
std::optional<QString> namedReference(QStringView name) {
    static const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"nbsp", u"\u00a0"},   {u"amp", u"&"},  {u"lt", u"<"},        {u"gt", u">"},
        {u"quot", u"\""},       {u"apos", u"'"}, {u"ensp", u"\u2002"}, {u"emsp", u"\u2003"},
        {u"thinsp", u"\u2009"}, {u"shy", u""},   {u"zwnj", u""},       {u"zwj", u""}};
    for (const auto& [known, value] : names) {
        if (name == QStringView(known)) {
            return QString::fromUtf16(value);
        }
    }
    return std::nullopt;
}

// A numeric reference's character; one that no character may have reads as the replacement character.
QString numericReference(QStringView digits, int base) {
    bool ok = false;
    // Eight digits hold any character; more are out of range whatever they say.
    char32_t code = digits.size() <= 8 ? char32_t(digits.toUInt(&ok, base)) : 0;
    if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        code = 0xfffd;
    }
    return QString::fromUcs4(&code, 1);
}

bool isDigitOf(QChar c, bool hex) {
    return (c >= u'0' && c <= u'9') || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
}

// Reads the reference that begins at the '&' at position at; the position after it, or at when none is there.
qsizetype readReference(QStringView text, qsizetype at, QString* value) {
    qsizetype i = at + 1;
    if (i < text.size() && text[i] == u'#') {
        const bool hex = i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X');
        i += hex ? 2 : 1;
        const qsizetype from = i;
        while (i < text.size() && isDigitOf(text[i], hex)) {
            ++i;
        }
        if (i == from) {
            return at;
        }
        *value = numericReference(text.mid(from, i - from), hex ? 16 : 10);
        return i < text.size() && text[i] == u';' ? i + 1 : i;
    }
    while (i < text.size() && (isAsciiLetter(text[i]) || isDigitOf(text[i], false))) {
        ++i;
    }
    if (i >= text.size() || text[i] != u';') {
        return at;
    }
    const std::optional<QString> named = namedReference(text.mid(at + 1, i - at - 1));
    if (!named) {
        return at;
    }
    *value = *named;
    return i + 1;
}

} // namespace

QString DecodeReferences(QStringView text) {
    if (!text.contains(u'&')) {
        return text.toString();
    }
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        QString value;
        const qsizetype after = text[i] == u'&' ? readReference(text, i, &value) : i;
        if (after > i) {
            decoded += value;
            i = after;
        } else {
            decoded += text[i++];
        }
    }
    return decoded;
}

std::optional<Token> Tokenizer::next() {
    if (!m_rawTextOf.isEmpty()) {
        return rawText();
    }
    while (m_at < m_html.size()) {
        if (m_html[m_at] == u'<') {
            const qsizetype start = m_at;
            if (std::optional<Token> token = markup()) {
                return token;
            }
            if (m_at != start) {
                continue;
            }
        }
        // Text runs to the next '<'; a '<' that opens no markup is text and starts the next run.
        const qsizetype from = m_at;
        const qsizetype end = m_html.indexOf(u'<', m_at + 1);
        m_at = end < 0 ? m_html.size() : end;
        return Token{Kind::Text, DecodeReferences(m_html.mid(from, m_at - from)), from};
    }
    return std::nullopt;
}

std::optional<Token> Tokenizer::markup() {
    const qsizetype start = m_at;
    const qsizetype size = m_html.size();
    if (m_html.mid(start).startsWith(u"<!--")) {
        return comment(start + 4);
    }
    const QChar second = start + 1 < size ? m_html[start + 1] : QChar();
    const bool closing = second == u'/';
    const qsizetype nameFrom = start + (closing ? 2 : 1);
    const bool bogus = second == u'!' || second == u'?' ||
                       (closing && nameFrom < size && !isAsciiLetter(m_html[nameFrom]) && m_html[nameFrom] != u'>');
    if (bogus) {
        // Up to the next '>', whatever it holds: a declaration, an instruction, an end tag without a name.
        const qsizetype end = m_html.indexOf(u'>', start + 1);
        m_at = end < 0 ? size : end + 1;
        return Token{Kind::Comment, {}, start};
    }
    if (nameFrom >= size || !isAsciiLetter(m_html[nameFrom])) {
        // "</>" is dropped; any other '<' is text.
        m_at = closing && nameFrom < size ? nameFrom + 1 : start;
        return std::nullopt;
    }
    QString name;
    const qsizetype end = tagEnd(nameFrom, &name);
    if (end < 0) {
        m_at = size;
        return std::nullopt;
    }
    m_at = end;
    if (!closing && holdsRawText(name)) {
        m_rawTextOf = name;
    }
    return Token{closing ? Kind::EndTag : Kind::StartTag, std::move(name), start};
}

std::optional<Token> Tokenizer::comment(qsizetype bodyFrom) {
    const qsizetype start = bodyFrom - 4;
    const QStringView body = m_html.mid(bodyFrom);
    if (body.startsWith(u">") || body.startsWith(u"->")) {
        // "<!-->" and "<!--->" are whole, empty comments.
        m_at = bodyFrom + (body.startsWith(u">") ? 1 : 2);
        return Token{Kind::Comment, {}, start};
    }
    const qsizetype plain = body.indexOf(u"-->");
    // Only an end before the plain one matters: looking past it would read the rest of the page for every comment.
    const qsizetype withBang = (plain < 0 ? body : body.left(plain)).indexOf(u"--!>");
    qsizetype end = -1;
    if (plain >= 0 && (withBang < 0 || plain < withBang)) {
        end = bodyFrom + plain + 3;
    } else if (withBang >= 0) {
        end = bodyFrom + withBang + 4;
    }
    m_at = end < 0 ? m_html.size() : end;
    return Token{Kind::Comment, {}, start};
}

qsizetype Tokenizer::tagEnd(qsizetype nameFrom, QString* name) const {
    const qsizetype size = m_html.size();
    qsizetype i = nameFrom;
    while (i < size && !isTagSpace(m_html[i]) && m_html[i] != u'/' && m_html[i] != u'>') {
        ++i;
    }
    *name = m_html.mid(nameFrom, i - nameFrom).toString().toLower();
    while (i < size) {
        const QChar c = m_html[i];
        if (c == u'>') {
            return i + 1;
        }
        i = isTagSpace(c) || c == u'/' ? i + 1 : attributeEnd(i);
    }
    return -1;
}

qsizetype Tokenizer::attributeEnd(qsizetype from) const {
    const qsizetype size = m_html.size();
    const auto skipSpace = [&](qsizetype i) {
        while (i < size && isTagSpace(m_html[i])) {
            ++i;
        }
        return i;
    };
    // The name's first character may be anything, even '='.
    qsizetype i = from + 1;
    while (i < size && !isTagSpace(m_html[i]) && m_html[i] != u'/' && m_html[i] != u'>' && m_html[i] != u'=') {
        ++i;
    }
    i = skipSpace(i);
    if (i >= size || m_html[i] != u'=') {
        return i;
    }
    i = skipSpace(i + 1);
    if (i < size && (m_html[i] == u'"' || m_html[i] == u'\'')) {
        const qsizetype close = m_html.indexOf(m_html[i], i + 1);
        return close < 0 ? size : close + 1;
    }
    while (i < size && !isTagSpace(m_html[i]) && m_html[i] != u'>') {
        ++i;
    }
    return i;
}

std::optional<Token> Tokenizer::rawText() {
    const qsizetype from = m_at;
    const QString endTag = QStringLiteral("</") + m_rawTextOf;
    qsizetype end = m_html.indexOf(endTag, from, Qt::CaseInsensitive);
    while (end >= 0) {
        const qsizetype after = end + endTag.size();
        if (after >= m_html.size() || isTagSpace(m_html[after]) || m_html[after] == u'/' || m_html[after] == u'>') {
            break;
        }
        end = m_html.indexOf(endTag, after, Qt::CaseInsensitive);
    }
    m_rawTextOf.clear();
    m_at = end < 0 ? m_html.size() : end;
    return Token{Kind::RawText, {}, from};
}

} // namespace HtmlTokens
