#include "sync/HtmlTokens.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "sync/TagName.h"

namespace HtmlTokens {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isTagSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool endsTagName(QChar c) {
    return isTagSpace(c) || c == u'/' || c == u'>';
}

// Elements whose content is read as text up to their own end tag: a "</td>" or a "</html>" in a script is no tag.
bool holdsRawText(const QString& name) {
    static const QLatin1String names[] = {QLatin1String("script"),   QLatin1String("style"),   QLatin1String("title"),
                                          QLatin1String("textarea"), QLatin1String("xmp"),     QLatin1String("iframe"),
                                          QLatin1String("noembed"),  QLatin1String("noframes")};
    return std::any_of(std::begin(names), std::end(names), [&](QLatin1String known) { return IsTagName(name, known); });
}

// A tag's name with its ASCII capitals made small, as HTML reads it. The names a page is made of are shared, so that
// reading a page of thousands of rows does not make a string of its own for each of its tags.
QString tagName(QStringView name) {
    static const QString common[] = {
        QStringLiteral("td"),    QStringLiteral("tr"),    QStringLiteral("span"),   QStringLiteral("th"),
        QStringLiteral("table"), QStringLiteral("tbody"), QStringLiteral("b"),      QStringLiteral("br"),
        QStringLiteral("p"),     QStringLiteral("div"),   QStringLiteral("a"),      QStringLiteral("i"),
        QStringLiteral("body"),  QStringLiteral("html"),  QStringLiteral("head"),   QStringLiteral("script"),
        QStringLiteral("style"), QStringLiteral("title"), QStringLiteral("strong"), QStringLiteral("font"),
        QStringLiteral("img"),   QStringLiteral("meta"),  QStringLiteral("link"),   QStringLiteral("svg")};
    for (const QString& known : common) {
        if (IsTagName(name, known)) {
            return known;
        }
    }
    QString lowered(name.size(), Qt::Uninitialized);
    std::transform(name.begin(), name.end(), lowered.begin(), [](QChar c) { return QChar(AsciiLower(c)); });
    return lowered;
}

bool startsWithName(QStringView html, qsizetype at, QStringView name) {
    return html.size() - at >= name.size() && IsTagName(html.mid(at, name.size()), name);
}

// True when "</" + name stands at at, followed by what ends a tag's name: the end tag of that element.
bool isEndTagOf(QStringView html, qsizetype at, QStringView name) {
    const qsizetype after = at + 2 + name.size();
    return after < html.size() && html[at] == u'<' && html[at + 1] == u'/' && startsWithName(html, at + 2, name) &&
           endsTagName(html[after]);
}

// True when "<script" stands at at, followed by what ends a tag's name.
bool isScriptStart(QStringView html, qsizetype at) {
    const qsizetype after = at + 7;
    return after < html.size() && startsWithName(html, at + 1, u"script") && endsTagName(html[after]);
}

// Where a script's content ends: the '<' of its end tag, or the end of the text. A script that writes "<!--" goes
// on past a "</script>" that follows a "<script>" until its "-->", as in a browser's escaped and double-escaped
// script states.
qsizetype scriptEnd(QStringView html, qsizetype from) {
    enum class State { Data, Escaped, DoubleEscaped };
    State state = State::Data;
    int dashes = 0;
    for (qsizetype i = from; i < html.size();) {
        const QChar c = html[i];
        if (state == State::Data) {
            if (c != u'<') {
                const qsizetype next = html.indexOf(u'<', i + 1);
                i = next < 0 ? html.size() : next;
            } else if (isEndTagOf(html, i, u"script")) {
                return i;
            } else if (html.mid(i).startsWith(QLatin1String("<!--"))) {
                // Right after "<!--" a '>' already ends the escape.
                state = State::Escaped;
                dashes = 2;
                i += 4;
            } else {
                ++i;
            }
            continue;
        }
        if (c == u'-') {
            ++dashes;
            ++i;
            continue;
        }
        if (c == u'>' && dashes >= 2) {
            state = State::Data;
        } else if (c == u'<' && state == State::Escaped && isEndTagOf(html, i, u"script")) {
            return i;
        } else if (c == u'<' && state == State::Escaped && isScriptStart(html, i)) {
            state = State::DoubleEscaped;
            i += 7;
        } else if (c == u'<' && state == State::DoubleEscaped && isEndTagOf(html, i, u"script")) {
            state = State::Escaped;
            i += 8;
        }
        dashes = 0;
        ++i;
    }
    return html.size();
}

// Where the content of an element of raw text other than a script ends: the '<' of its end tag, or the end of the
// text.
qsizetype rawTextEnd(QStringView html, qsizetype from, QStringView name) {
    for (qsizetype end = html.indexOf(QLatin1String("</"), from); end >= 0;
         end = html.indexOf(QLatin1String("</"), end + 2)) {
        if (isEndTagOf(html, end, name) ||
            (end + 2 + name.size() >= html.size() && startsWithName(html, end + 2, name))) {
            return end;
        }
    }
    return html.size();
}

qsizetype attributeEnd(QStringView html, qsizetype from) {
    const qsizetype size = html.size();
    const auto skipSpace = [&](qsizetype i) {
        while (i < size && isTagSpace(html[i])) {
            ++i;
        }
        return i;
    };
    // The name's first character may be anything, even '='.
    qsizetype i = from + 1;
    while (i < size && !endsTagName(html[i]) && html[i] != u'=') {
        ++i;
    }
    i = skipSpace(i);
    if (i >= size || html[i] != u'=') {
        return i;
    }
    i = skipSpace(i + 1);
    if (i < size && (html[i] == u'"' || html[i] == u'\'')) {
        const qsizetype close = html.indexOf(html[i], i + 1);
        return close < 0 ? size : close + 1;
    }
    while (i < size && !isTagSpace(html[i]) && html[i] != u'>') {
        ++i;
    }
    return i;
}

} // namespace

qsizetype TagEnd(QStringView html, qsizetype from, bool* selfClosing) {
    const qsizetype size = html.size();
    bool slash = false;
    for (qsizetype i = from; i < size;) {
        const QChar c = html[i];
        if (c == u'>') {
            if (selfClosing != nullptr) {
                *selfClosing = slash;
            }
            return i + 1;
        }
        // A '/' inside an attribute's value closes nothing.
        slash = c == u'/';
        i = isTagSpace(c) || slash ? i + 1 : attributeEnd(html, i);
    }
    return -1;
}

qsizetype EndOfTagFromAValue(QStringView html) {
    qsizetype at = 0;
    while (at < html.size() && html[at] != u'"' && html[at] != u'\'' && html[at] != u'>' && !isTagSpace(html[at])) {
        ++at;
    }
    if (at < html.size() && (html[at] == u'"' || html[at] == u'\'')) {
        ++at;
    }
    const qsizetype end = TagEnd(html, at);
    return end < 0 ? html.size() : end;
}

std::optional<Token> Tokenizer::next() {
    // Read in place: a page of thousands of rows has a million tokens.
    std::optional<Token> token(std::in_place);
    if (!read(*token)) {
        token.reset();
    }
    return token;
}

bool Tokenizer::read(Token& token) {
    if (!m_rawTextOf.isEmpty()) {
        return rawText(token);
    }
    while (m_at < m_html.size()) {
        if (m_html[m_at] == u'<') {
            const qsizetype start = m_at;
            if (markup(token)) {
                return true;
            }
            if (m_at != start) {
                continue;
            }
        }
        // Text runs to the next '<'; a '<' that opens no markup is text and starts the next run.
        const qsizetype from = m_at;
        const qsizetype end = m_html.indexOf(u'<', m_at + 1);
        m_at = end < 0 ? m_html.size() : end;
        if (m_texts == Texts::Read) {
            token.text = DecodeReferences(m_html.mid(from, m_at - from));
        }
        return found(token, Kind::Text, from);
    }
    return false;
}

bool Tokenizer::markup(Token& token) {
    const qsizetype start = m_at;
    const qsizetype size = m_html.size();
    const QChar second = start + 1 < size ? m_html[start + 1] : QChar();
    if (second == u'!') {
        const QStringView rest = m_html.mid(start);
        if (rest.startsWith(QLatin1String("<!--"))) {
            return comment(token, start + 4);
        }
        if (rest.startsWith(QLatin1String("<![CDATA[")) && m_foreign.inForeign()) {
            return cdata(token, start + 9);
        }
        // A declaration.
        return bogusComment(token, start);
    }
    const bool closing = second == u'/';
    const qsizetype nameFrom = start + (closing ? 2 : 1);
    if (second == u'?' ||
        (closing && nameFrom < size && !isAsciiLetter(m_html[nameFrom]) && m_html[nameFrom] != u'>')) {
        // An instruction, an end tag without a name.
        return bogusComment(token, start);
    }
    if (nameFrom >= size || !isAsciiLetter(m_html[nameFrom])) {
        // "</>" is dropped; any other '<' is text.
        m_at = closing && nameFrom < size ? nameFrom + 1 : start;
        return false;
    }
    return tag(token, closing, nameFrom);
}

bool Tokenizer::comment(Token& token, qsizetype bodyFrom) {
    const qsizetype start = bodyFrom - 4;
    const QStringView body = m_html.mid(bodyFrom);
    if (body.startsWith(u'>') || body.startsWith(QLatin1String("->"))) {
        // "<!-->" and "<!--->" are whole, empty comments.
        m_at = bodyFrom + (body.startsWith(u'>') ? 1 : 2);
        return found(token, Kind::Comment, start);
    }
    // The comment ends at the first "-->" or "--!>" (a fault that browsers accept). Each '-' is looked at once, so a
    // comment costs its own length and never the rest of the page.
    m_at = m_html.size();
    for (qsizetype dash = body.indexOf(u'-'); dash >= 0; dash = body.indexOf(u'-', dash + 1)) {
        const QStringView end = body.mid(dash);
        if (end.startsWith(QLatin1String("-->")) || end.startsWith(QLatin1String("--!>"))) {
            m_at = bodyFrom + dash + (end[2] == u'!' ? 4 : 3);
            break;
        }
    }
    return found(token, Kind::Comment, start);
}

bool Tokenizer::bogusComment(Token& token, qsizetype from) {
    // Up to the next '>', whatever it holds.
    const qsizetype end = m_html.indexOf(u'>', from + 1);
    m_at = end < 0 ? m_html.size() : end + 1;
    return found(token, Kind::Comment, from);
}

bool Tokenizer::cdata(Token& token, qsizetype bodyFrom) {
    const qsizetype end = m_html.indexOf(QLatin1String("]]>"), bodyFrom);
    const qsizetype bodyEnd = end < 0 ? m_html.size() : end;
    m_at = end < 0 ? m_html.size() : end + 3;
    if (m_texts == Texts::Read) {
        token.text = m_html.mid(bodyFrom, bodyEnd - bodyFrom).toString();
    }
    return found(token, Kind::Text, bodyFrom - 9);
}

bool Tokenizer::tag(Token& token, bool closing, qsizetype nameFrom) {
    const qsizetype start = nameFrom - (closing ? 2 : 1);
    qsizetype nameEnd = nameFrom;
    while (nameEnd < m_html.size() && !endsTagName(m_html[nameEnd])) {
        ++nameEnd;
    }
    bool selfClosing = false;
    const qsizetype end = TagEnd(m_html, nameEnd, &selfClosing);
    if (end < 0) {
        m_at = m_html.size();
        return false;
    }
    m_at = end;
    token.text = tagName(m_html.mid(nameFrom, nameEnd - nameFrom));
    if (closing) {
        m_foreign.endTag(token.text);
    } else if (m_foreign.startTag(token.text, selfClosing) && holdsRawText(token.text)) {
        m_rawTextOf = token.text;
    }
    return found(token, closing ? Kind::EndTag : Kind::StartTag, start);
}

bool Tokenizer::rawText(Token& token) {
    const qsizetype from = m_at;
    m_at = IsTagName(m_rawTextOf, QLatin1String("script")) ? scriptEnd(m_html, from)
                                                           : rawTextEnd(m_html, from, m_rawTextOf);
    m_rawTextOf.clear();
    return found(token, Kind::RawText, from);
}

} // namespace HtmlTokens
