#pragma once

#include <QChar>
#include <QStringView>

// A letter with its ASCII capital made small, as HTML reads tag names; any other character as it is.
inline char16_t AsciiLower(QChar c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + (u'a' - u'A')) : c.unicode();
}

// Whether a tag's name is the one given in lower case (a QString or a QLatin1String), its ASCII capitals read as small
// letters. Compared letter by letter, the lengths first: reading a page of thousands of rows compares short names at
// every tag.
template <typename LowerName> bool IsTagName(QStringView name, const LowerName& lower) {
    if (name.size() != lower.size()) {
        return false;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (AsciiLower(name[i]) != QChar(lower[i]).unicode()) {
            return false;
        }
    }
    return true;
}
