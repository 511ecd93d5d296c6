/*
 * Turns an inclusive range of ranks into SQLite's offset and count, and reads one column of a
 * record set into a vector.
 */
#include "data/mDBStatisticsText.h"

#include "data/mDB.h"

#include <limits>

namespace mDB::StatisticsText {

namespace {

constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
constexpr qint64 kHighest = std::numeric_limits<qint64>::max();

// x - y + 1, clamped to the 64-bit range.
qint64 inclusiveCount(qint64 x, qint64 y) {
    qint64 difference = 0;
    if (__builtin_sub_overflow(x, y, &difference)) {
        // The subtraction overflows only when the signs differ, so the larger operand tells which
        // end to clamp to.
        return x > y ? kHighest : kLowest;
    }
    // The added one could itself overflow, as for the highest value minus 0.
    return difference == kHighest ? kHighest : difference + 1;
}

} // namespace

QString RangeLimitLine(qint64 a, qint64 b) {
    // The lowest value has no predecessor, so it stays as it is.
    const qint64 skipped = a == kLowest ? kLowest : a - 1;
    const qint64 count = inclusiveCount(b, a);
    return QStringLiteral("limit ") + SqlInteger(skipped) + QStringLiteral(", ") + SqlInteger(count) +
           QStringLiteral(" ;");
}

std::vector<qint64> ColumnValues(RecordSet& rs, const QString& column) {
    std::vector<qint64> values;
    const Field* field = rs.field(column);
    for (; !rs.eof(); rs.moveNext()) {
        // A missing column still adds a 0 per row, which keeps the length equal to the rows read.
        values.push_back(field != nullptr ? field->integerValue() : 0);
    }
    return values;
}

} // namespace mDB::StatisticsText
