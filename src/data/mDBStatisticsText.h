#pragma once

#include "platform/RecordSet.h"

#include <QString>

#include <vector>

// Pieces shared by the statistics statement builders of mDB.
namespace mDB::StatisticsText {

// "limit <a - 1>, <b - a + 1> ;": SQLite skips a - 1 rows and returns b - a + 1, so the rows are a to b; a negative
// count means no limit and a negative offset none. Values that do not fit in 64 bits are clamped, which keeps
// that meaning.
QString RangeLimitLine(qint64 a, qint64 b);

// The integer values of one column over all rows of the record set, from its current row to its end.
std::vector<qint64> ColumnValues(RecordSet& rs, const QString& column);

} // namespace mDB::StatisticsText
