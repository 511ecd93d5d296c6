#pragma once

#include <QString>

#include "sync/DrawPage.h"

class ArchiveTotals;
class RankLookup;

// Storing one new draw of the archive page with everything that belongs to it, on the archive connection mDB::DB.
namespace DrawStore {

// Why a draw was not stored.
struct StoreFailure {
    // The store that failed: a table, a ranking, the transaction's BEGIN or COMMIT.
    QString step;
    // SQLite's error code and message; 0 and empty when the failure was no database error (a missing row or column).
    int errorCode = 0;
    QString errorMessage;

    // "step (code - message)", or the step alone: for the debug log.
    QString technical() const;
    // The reason in plain words, for the player.
    QString plain() const;
};

// Stores the draw as the newest of the archive under the running counter: the draw row, its statistics row with
// the ranks its numbers held before the draw (read from ranks, each list refilled once), the totals, year, number and
// year-and-number rows (their sum and distance aggregates carried forward by totals, which counts the draw once it has
// lasted), the outing delays and the last-sync mark. All of it is one transaction: it lasts only when every store
// succeeded and both rankings could be read. On failure nothing of the draw is stored, the reason is in *failure and
// false is returned. Main thread only.
[[nodiscard]] bool StoreDraw(const DrawPage::ParsedDraw& draw, qint64 counter, RankLookup& ranks, ArchiveTotals& totals,
                             StoreFailure* failure);

} // namespace DrawStore
