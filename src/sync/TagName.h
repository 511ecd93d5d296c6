#pragma once

#include <QLatin1String>
#include <QString>

// Whether a tag's name, in lower case, is the one given. The lengths are compared first: most names differ there,
// and reading a page of thousands of rows compares names at every tag.
inline bool IsTagName(const QString& name, QLatin1String known) {
    return name.size() == known.size() && name == known;
}
