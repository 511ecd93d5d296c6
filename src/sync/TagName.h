#pragma once

#include <QLatin1String>
#include <QString>

// Whether a tag's name, in lower case, is the one given. Compared letter by letter, the lengths first: reading a page
// of thousands of rows compares short names at every tag.
inline bool IsTagName(const QString& name, QLatin1String known) {
    if (name.size() != known.size()) {
        return false;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != QLatin1Char(known[i])) {
            return false;
        }
    }
    return true;
}
