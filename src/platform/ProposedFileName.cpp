#include "platform/ProposedFileName.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace FileDialogs {

namespace {

qsizetype utf8Size(QStringView text) {
    return text.toUtf8().size();
}

// The name with "_" for what the save dialog would misread, see proposedFileName.
QString withoutMisreadCharacters(const QString& storedName) {
    QString name = storedName;
    for (QChar& c : name) {
        if (c == u'/' || c == u'"' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    if (name.startsWith(u'~'))
        name[0] = u'_';
    return name;
}

// Where the longest start of the name that fits the bytes ends on a grapheme boundary: 0 when its first grapheme
// alone is longer.
qsizetype graphemeCut(const QString& name, qsizetype bytes) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype cut = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        bytes -= utf8Size(QStringView(name).mid(cut, next - cut));
        if (bytes < 0)
            break;
        cut = next;
    }
    return cut;
}

// Where the longest start of the name that fits the bytes ends between two characters, never inside a surrogate pair.
qsizetype characterCut(const QString& name, qsizetype bytes) {
    qsizetype cut = 0;
    while (cut < name.size()) {
        const bool pair = name.at(cut).isHighSurrogate() && cut + 1 < name.size() && name.at(cut + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        bytes -= utf8Size(QStringView(name).mid(cut, length));
        if (bytes < 0)
            break;
        cut += length;
    }
    return cut;
}

// The longest start of the name that fits the bytes, whole graphemes where one fits at all.
QString cutToFit(const QString& name, qsizetype bytes) {
    if (utf8Size(name) <= bytes)
        return name;
    const qsizetype cut = graphemeCut(name, bytes);
    return name.left(cut > 0 ? cut : characterCut(name, bytes));
}

bool onlyDotsAndBlanks(const QString& name) {
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'.' || c.isSpace(); });
}

} // namespace

QString proposedFileName(const QString& storedName, const QString& extension) {
    const qsizetype bytes = kFileNameBytes - (extension.isEmpty() ? 0 : 1 + utf8Size(extension));
    const QString suffix = u'.' + extension;
    // A name that ends with the extension already is not given a second one.
    const bool endsWithExtension = !extension.isEmpty() && storedName.endsWith(suffix, Qt::CaseInsensitive);
    QString name =
        cutToFit(withoutMisreadCharacters(endsWithExtension ? storedName.chopped(suffix.size()) : storedName), bytes);
    if (onlyDotsAndBlanks(name))
        name = cutToFit(u'_' + name, bytes);
    return extension.isEmpty() ? name : name + suffix;
}

} // namespace FileDialogs
