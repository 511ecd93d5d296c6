#pragma once

#include "platform/DateTime.h"
#include "platform/RecordSet.h"

#include <QString>

#include <memory>
#include <optional>

// Storing and reading draws (ES01_ESTRAZIONI) and their per-draw statistics (ES04_STATS) on mDB::DB. A draw and its
// statistics row are tied by year, date and time. Writers return true when the row was stored and committed;
// readers return the record set standing on its first row, or null when the query failed or found nothing.
namespace mDB {

// The per-draw statistics of one draw, in the order of the ES04_STATS columns after year, date and time.
struct ES04Values {
    qint64 n01_11 = 0;
    qint64 n12_22 = 0;
    qint64 n23_33 = 0;
    qint64 n34_44 = 0;
    qint64 n45_55 = 0;
    qint64 pari = 0;
    qint64 dispari = 0;
    qint64 consecutivi = 0;
    qint64 somma = 0;
    qint64 distMin = 0;
    qint64 distMax = 0;
    qint64 distMed = 0;
    // Delay rank and frequency rank of each of the five numbers, in the order of ES01_NUM1 .. ES01_NUM5.
    qint64 ritPos[5] = {};
    qint64 freqPos[5] = {};
};

// Appends one draw row. The caller passes the five numbers ascending and the five extra numbers ascending too;
// nothing is checked or looked up here.
[[nodiscard]] bool Insert_ES01(qint64 anno, const std::optional<DateTime>& data, const QString& ora, qint64 num1,
                               qint64 num2, qint64 num3, qint64 num4, qint64 num5, qint64 num1Ext, qint64 num2Ext,
                               qint64 num3Ext, qint64 num4Ext, qint64 num5Ext, qint64 counter);
// Appends the statistics row of the draw of that year, date and time.
[[nodiscard]] bool Insert_ES04(qint64 anno, const std::optional<DateTime>& data, const QString& ora,
                               const ES04Values& values);

// The draws with their statistics, newest first; at most count rows when count is not 0 (a negative count means
// no limit to SQLite).
std::unique_ptr<RecordSet> GetRs_ESXX(qint64 count);
// The draws of one year with their statistics, by date (newest or oldest first) and, within a date, newest time
// first.
std::unique_ptr<RecordSet> GetRs_ESXX_Anno(qint64 anno, bool newestFirst);
// The draw of that date and exact time text with its statistics.
std::unique_ptr<RecordSet> GetRs_ESXXbyDateTime(const std::optional<DateTime>& data, const QString& ora);
// The draw rows alone, selected and ordered by the clause that follows "from ES01_ESTRAZIONI". The clause goes
// into the statement unchanged: callers pass only fixed text of the program, never a value from outside.
std::unique_ptr<RecordSet> GetRs_ES01(const QString& clause);

} // namespace mDB
