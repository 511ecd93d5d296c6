// The delay and frequency rankings of ST03_NUMBERS.
#include "data/mDBStatistics.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/mDBStatisticsText.h"

namespace mDB {

namespace {

// The record-set rankings end with a limit only for a positive count.
std::unique_ptr<RecordSet> ranking(DbSQLite* db, const QString& columns, const QString& orderLine, qint64 n) {
    return DbStatement::Select(db, DbStatement::Lines({
                                       columns,
                                       QStringLiteral("from ST03_NUMBERS"),
                                       orderLine,
                                       n > 0 ? DbStatement::LimitLine(n) : QStringLiteral(";"),
                                   }));
}

// SQLite sorts NULL before any value in ascending order, so a number whose ST03_LAST is NULL leads
// the delay ranking.
std::unique_ptr<RecordSet> ritardatari(qint64 n, DbSQLite* db) {
    return ranking(db, QStringLiteral("select ST03_NUMBER, ST03_LAST, ST03_LAST_ORA"),
                   QStringLiteral("order by ST03_LAST asc, ST03_LAST_ORA asc"), n);
}

// The count is the only sort key, so numbers with equal counts come in no set order, and a limit
// that falls inside such a tie may keep either of them.
std::unique_ptr<RecordSet> frequenti(qint64 n, DbSQLite* db) {
    return ranking(db, QStringLiteral("select ST03_NUMBER, ST03_COUNT"), QStringLiteral("order by ST03_COUNT desc"), n);
}

// The range goes into the statement itself, so SQLite does the cutting: ranks 3 to 5 become "limit
// 2, 3 ;", which skips two rows and returns three. A failed query and an empty range both end as
// an empty vector, so callers can't tell them apart.
std::vector<qint64> rankRange(const QString& orderLine, qint64 a, qint64 b) {
    const QString sql = DbStatement::Lines({
        QStringLiteral("select ST03_NUMBER as NUMERO"),
        QStringLiteral("from ST03_NUMBERS"),
        orderLine,
        StatisticsText::RangeLimitLine(a, b),
    });
    const std::unique_ptr<RecordSet> rs = DbStatement::Select(DB.get(), sql);
    return rs ? StatisticsText::ColumnValues(*rs, QStringLiteral("NUMERO")) : std::vector<qint64>{};
}

} // namespace

// GetRs_UltimeEstrazioniPosRitardoDaA reaches this overload through a function pointer, with n 0
// for the whole ranking, and counts its rows as ranks. A change to the sort order therefore
// changes which number each stored rank picks.
std::unique_ptr<RecordSet> GetRs_ST03_Ritardatari(qint64 n) {
    return ritardatari(n, DB.get());
}

std::unique_ptr<RecordSet> GetRs_ST03_Ritardatari(qint64 n, DbSQLite& db) {
    return ritardatari(n, &db);
}

std::unique_ptr<RecordSet> GetRs_ST03_Frequenti(qint64 n) {
    return frequenti(n, DB.get());
}

std::unique_ptr<RecordSet> GetRs_ST03_Frequenti(qint64 n, DbSQLite& db) {
    return frequenti(n, &db);
}

// Ordered by the date alone: numbers last drawn on one date are tied, whatever the time of their draw.
std::vector<qint64> GetRs_ST03_RitardatariDaA(qint64 a, qint64 b) {
    return rankRange(QStringLiteral("order by ST03_LAST Asc"), a, b);
}

std::vector<qint64> GetRs_ST03_FrequentiDaA(qint64 a, qint64 b) {
    return rankRange(QStringLiteral("order by ST03_COUNT desc"), a, b);
}

} // namespace mDB
