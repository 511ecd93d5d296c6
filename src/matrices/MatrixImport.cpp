/*
 * Reads matrix columns from a device line by line: readFile() takes each line from the reader,
 * parseLine() classes it, and the result is either stored, counted as skipped or passed over. One
 * bad line never ends the import; reading ends early only at the column limit.
 */
#include "matrices/MatrixImport.h"

#include <QStringTokenizer>

#include "platform/LineReader.h"

namespace MatrixImport {

namespace {

// The separator of a line is the first of these that occurs in it, tested in this order.
constexpr char16_t kSeparators[] = {u',', u';', u'-', u' '};
// How often a long read reports how far it has got, in lines.
constexpr qint64 kLinesPerProgress = 16384;

} // namespace

Line parseLine(QStringView line, qint64 totalNumbers) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The order of the separators decides, not their place in the line: "1;2,3;4;5" is split at
    // its comma, gives two fields and is unreadable.
    const char16_t* separator = std::find_if(std::begin(kSeparators), std::end(kSeparators),
                                             [trimmed](char16_t s) { return trimmed.contains(s); });
    Line parsed;
    parsed.kind = Line::Kind::Unreadable;
    if (separator == std::end(kSeparators))
        return parsed;
    std::size_t fields = 0;
    for (const QStringView field : trimmed.tokenize(*separator)) {
        parsed.positions[fields] = MatrixRules::wholeNumber(field.toString());
        // Leaving at the fifth field also keeps the index within the positions.
        if (++fields == parsed.positions.size())
            break;
    }
    if (fields < parsed.positions.size())
        return parsed;
    parsed.kind = MatrixRules::inRange(parsed.positions, totalNumbers) ? Line::Kind::Column : Line::Kind::OutOfRange;
    return parsed;
}

File readFile(QIODevice& device, qint64 totalNumbers, const ReadProgress& progress, qint64 mostColumns) {
    LineReader reader(device, kLongestLine);
    File file;
    qint64 lines = 0;
    while (const std::optional<LineReader::Line> line = reader.next()) {
        // Lines are counted only when there is a progress function, blank and skipped ones
        // included.
        if (progress && ++lines % kLinesPerProgress == 0)
            progress(reader.bytesRead());
        const Line parsed = line->cut ? Line{Line::Kind::Unreadable, {}} : parseLine(line->text, totalNumbers);
        if (parsed.kind == Line::Kind::Blank)
            continue;
        if (parsed.kind != Line::Kind::Column) {
            ++file.skipped;
            continue;
        }
        // Tested before storing, so a file with exactly the limit passes and only one more valid
        // column trips it.
        if (static_cast<qint64>(file.columns.size()) == mostColumns) {
            file.tooManyColumns = true;
            return file;
        }
        file.columns.push_back(parsed.positions);
    }
    file.readFailed = reader.failed();
    return file;
}

} // namespace MatrixImport
