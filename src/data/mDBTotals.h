#pragma once

#include "platform/RecordSet.h"

#include <memory>

// The running totals of the archive on mDB::DB: the totals row (ST01_TOTAL_STATS, row 1), one row per year
// (ST02_YEAR_STATS), per number (ST03_NUMBERS) and per year and number (ST04_YEAR_NUMBERS), and the last-sync row
// (UP01_SYNC). The inserts create a missing row; the SOMME updates recompute the sum and distance aggregates from
// ES04_STATS; the readers return one editable row (edit, set fields, update, then commit on mDB::DB) or null.
namespace mDB {

[[nodiscard]] bool Insert_ST01();
[[nodiscard]] bool Insert_ST02(qint64 anno);
[[nodiscard]] bool Insert_ST03(qint64 number, qint64 count);
[[nodiscard]] bool Insert_ST04(qint64 anno, qint64 number, qint64 count);

// Over no draws (of that year) the six aggregates become NULL. True also when the row is missing.
[[nodiscard]] bool Update_ST01_SOMME();
[[nodiscard]] bool Update_ST02_SOMME(qint64 anno);

std::unique_ptr<RecordSet> GetRs_ST01();
std::unique_ptr<RecordSet> GetRs_ST02(qint64 anno);
std::unique_ptr<RecordSet> GetRs_ST03(qint64 number);
std::unique_ptr<RecordSet> GetRs_ST04(qint64 anno, qint64 number);
// The newest last-sync row by year, date and time.
std::unique_ptr<RecordSet> GetRs_UP01();

} // namespace mDB
