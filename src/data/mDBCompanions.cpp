// The companion numbers of a number: those most often drawn in the draw stored just before a draw that holds it.
#include "data/mDBStatistics.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "platform/Log.h"

#include <algorithm>
#include <optional>

namespace mDB {

namespace {

// Counts by number; index 0 gathers the missing numbers of a draw that has no draw before it.
using Counts = std::array<qint64, 91>;

// One row per draw that holds n: the five numbers of the row whose rowid is one less, or five NULLs. The join
// reaches that row through its rowid (a condition on "rowid + 1" would read the whole table for every draw).
QString previousDrawsSql(qint64 n) {
    const QString number = SqlInteger(n);
    return DbStatement::Lines({
        QStringLiteral("select"),
        QStringLiteral("T1.ES01_NUM1 as NUM1, T1.ES01_NUM2 as NUM2, T1.ES01_NUM3 as NUM3"),
        QStringLiteral(", T1.ES01_NUM4 as NUM4, T1.ES01_NUM5 as NUM5"),
        QStringLiteral("from ES01_ESTRAZIONI as TMAIN"),
        QStringLiteral("left join ES01_ESTRAZIONI as T1 on T1.rowid = TMAIN.rowid - 1"),
        QStringLiteral("where TMAIN.ES01_NUM1 = ") + number,
        QStringLiteral("or TMAIN.ES01_NUM2 = ") + number,
        QStringLiteral("or TMAIN.ES01_NUM3 = ") + number,
        QStringLiteral("or TMAIN.ES01_NUM4 = ") + number,
        QStringLiteral("or TMAIN.ES01_NUM5 = ") + number,
    });
}

// The counts over every row, or nothing when the query fails. A stored value outside 0 to 90 has no place in the
// counts: it is left out and logged once.
std::optional<Counts> previousDrawCounts(qint64 n, DbSQLite& db) {
    Counts counts{};
    qint64 outOfRange = 0;
    const auto lock = db.lockStatement();
    const bool complete = db.stream(previousDrawsSql(n), [&](const StreamRow& row) {
        for (int column = 0; column < 5; ++column) {
            const qint64 value = row.integer(column);
            if (value >= 0 && value < static_cast<qint64>(counts.size())) {
                ++counts[static_cast<size_t>(value)];
            } else {
                ++outOfRange;
            }
        }
        return true;
    });
    if (!complete) {
        return std::nullopt;
    }
    if (outOfRange > 0) {
        Log::write(QStringLiteral("mDB.GetNumeriSimpatici - ") + QString::number(outOfRange) +
                   QStringLiteral(" numbers outside 0 to 90 skipped"));
    }
    return counts;
}

std::array<qint64, 7> companions(const Counts& counts) {
    std::array<qint64, 7> result{};
    for (size_t pick = 1; pick <= 5; ++pick) {
        qint64 best = 0;
        qint64 chosen = 0;
        for (qint64 k = 1; k <= 55; ++k) {
            const qint64 count = counts[static_cast<size_t>(k)];
            const bool taken = std::find(result.begin() + 1, result.begin() + pick, k) != result.begin() + pick;
            if (count > best && !taken) {
                best = count;
                chosen = k;
            }
        }
        result[pick] = chosen;
        // No number left gives no score: a pick of 0 would otherwise add the count of missing numbers.
        result[6] += chosen > 0 ? best : 0;
    }
    return result;
}

} // namespace

std::array<qint64, 7> GetNumeriSimpatici(qint64 n) {
    return DB ? GetNumeriSimpatici(n, *DB) : std::array<qint64, 7>{};
}

std::array<qint64, 7> GetNumeriSimpatici(qint64 n, DbSQLite& db) {
    const std::optional<Counts> counts = previousDrawCounts(n, db);
    return counts ? companions(*counts) : std::array<qint64, 7>{};
}

std::optional<std::array<qint64, 7>> TryGetNumeriSimpatici(qint64 n, DbSQLite& db) {
    const auto lock = db.lockStatement();
    const std::optional<Counts> counts = previousDrawCounts(n, db);
    if (!counts) {
        Log::write(DbStatement::ErrorLine(QStringLiteral("mDB.GetNumeriSimpatici - "), db.errorCode(),
                                          db.errorMessage()));
        return std::nullopt;
    }
    return companions(*counts);
}

} // namespace mDB
