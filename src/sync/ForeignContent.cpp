#include "sync/ForeignContent.h"

#include <QStringList>

#include "sync/TagName.h"

namespace {

// The deepest nesting kept: past it nothing more is kept, so that a page of tags left open costs no more than its
// length; no page of draws comes near it.
constexpr size_t kDeepest = 256;

bool opensForeignContent(const QString& name) {
    return IsTagName(name, QLatin1String("svg")) || IsTagName(name, QLatin1String("math"));
}

// The elements of <math> whose content is HTML again, save the two math tags that may stand in them.
bool isMathText(const QString& name) {
    return IsTagName(name, QLatin1String("mi")) || IsTagName(name, QLatin1String("mo")) ||
           IsTagName(name, QLatin1String("mn")) || IsTagName(name, QLatin1String("ms")) ||
           IsTagName(name, QLatin1String("mtext"));
}

// Elements of <svg> and <math> whose content is HTML again. <annotation-xml> is one only with an HTML encoding, which
// a draw page has no use for: it is left out.
bool letsHtmlIn(const QString& name) {
    return IsTagName(name, QLatin1String("foreignobject")) || IsTagName(name, QLatin1String("desc")) ||
           IsTagName(name, QLatin1String("title")) || isMathText(name);
}

// HTML tags that close the foreign elements open around them (a <font> with a colour, a face or a size too, which a
// draw page has no use for: it is left out).
bool breaksOut(const QString& name) {
    static const QStringList names = {
        QStringLiteral("b"),       QStringLiteral("big"),    QStringLiteral("blockquote"), QStringLiteral("body"),
        QStringLiteral("br"),      QStringLiteral("center"), QStringLiteral("code"),       QStringLiteral("dd"),
        QStringLiteral("div"),     QStringLiteral("dl"),     QStringLiteral("dt"),         QStringLiteral("em"),
        QStringLiteral("embed"),   QStringLiteral("h1"),     QStringLiteral("h2"),         QStringLiteral("h3"),
        QStringLiteral("h4"),      QStringLiteral("h5"),     QStringLiteral("h6"),         QStringLiteral("head"),
        QStringLiteral("hr"),      QStringLiteral("i"),      QStringLiteral("img"),        QStringLiteral("li"),
        QStringLiteral("listing"), QStringLiteral("menu"),   QStringLiteral("meta"),       QStringLiteral("nobr"),
        QStringLiteral("ol"),      QStringLiteral("p"),      QStringLiteral("pre"),        QStringLiteral("ruby"),
        QStringLiteral("s"),       QStringLiteral("small"),  QStringLiteral("span"),       QStringLiteral("strong"),
        QStringLiteral("strike"),  QStringLiteral("sub"),    QStringLiteral("sup"),        QStringLiteral("table"),
        QStringLiteral("tt"),      QStringLiteral("u"),      QStringLiteral("ul"),         QStringLiteral("var")};
    return names.contains(name);
}

// HTML elements that have no end tag.
bool isVoid(const QString& name) {
    static const QStringList names = {QStringLiteral("area"),  QStringLiteral("base"),  QStringLiteral("br"),
                                      QStringLiteral("col"),   QStringLiteral("embed"), QStringLiteral("hr"),
                                      QStringLiteral("img"),   QStringLiteral("input"), QStringLiteral("link"),
                                      QStringLiteral("meta"),  QStringLiteral("param"), QStringLiteral("source"),
                                      QStringLiteral("track"), QStringLiteral("wbr")};
    return names.contains(name);
}

} // namespace

bool ForeignContent::startTag(const QString& name, bool selfClosing) {
    if (m_open.empty() || !m_open.back().foreign) {
        return htmlStartTag(name, selfClosing);
    }
    const QString& current = m_open.back().name;
    if (letsHtmlIn(current) && !(isMathText(current) && (IsTagName(name, QLatin1String("mglyph")) ||
                                                         IsTagName(name, QLatin1String("malignmark"))))) {
        return htmlStartTag(name, selfClosing);
    }
    if (breaksOut(name)) {
        breakOut();
        return htmlStartTag(name, selfClosing);
    }
    open(name, true, selfClosing);
    return false;
}

bool ForeignContent::htmlStartTag(const QString& name, bool selfClosing) {
    if (opensForeignContent(name)) {
        open(name, true, selfClosing);
        return false;
    }
    // Outside foreign content the HTML elements need no keeping: only those inside it tell when it goes on.
    if (!m_open.empty()) {
        open(name, false, isVoid(name));
    }
    return true;
}

void ForeignContent::open(const QString& name, bool foreign, bool closed) {
    if (!closed && m_open.size() < kDeepest) {
        m_open.push_back({name, foreign});
    }
}

void ForeignContent::endTag(const QString& name) {
    if (m_open.empty()) {
        return;
    }
    if (m_open.back().foreign && (IsTagName(name, QLatin1String("p")) || IsTagName(name, QLatin1String("br")))) {
        breakOut();
        return;
    }
    for (auto element = m_open.end(); element != m_open.begin();) {
        --element;
        if (element->name == name) {
            m_open.erase(element, m_open.end());
            return;
        }
    }
}

void ForeignContent::breakOut() {
    while (!m_open.empty() && m_open.back().foreign && !letsHtmlIn(m_open.back().name)) {
        m_open.pop_back();
    }
}
