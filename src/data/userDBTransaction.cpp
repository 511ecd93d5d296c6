/*
 * Runs groups of writes to the user database under one lock and one transaction, deletes an
 * owner's rows in bounded steps, and pairs an insert with its row identifier. The overload without
 * a connection checks uDB and hands over to the other one. Deletion opens no transaction itself,
 * so a caller gets all or nothing by running it among the steps of one.
 */
#include "data/userDBTransaction.h"

#include <limits>

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/userDB.h"
#include "platform/Log.h"
#include "platform/Transaction.h"

namespace userDB {

bool inOneTransaction(const QString& operation, const std::function<bool()>& steps) {
    if (!uDB) {
        DbStatement::LogMissingConnection(operation + QStringLiteral(" - "));
        return false;
    }
    return inOneTransaction(*uDB, operation, steps);
}

bool inOneTransaction(DbSQLite& db, const QString& operation, const std::function<bool()>& steps) {
    const QString prefix = operation + QStringLiteral(" - ");
    // Taken before the transaction opens and released after it is destroyed, since locals go in
    // reverse order, so no other thread's locked statement lands inside the transaction.
    const auto lock = db.lockStatement();
    Transaction transaction(db);
    if (!transaction.isActive()) {
        Log::write(DbStatement::ErrorLine(prefix, db.errorCode(), db.errorMessage()));
        return false;
    }
    if (!steps()) {
        transaction.rollback();
        Log::write(prefix + QStringLiteral("rolled back"));
        return false;
    }
    return transaction.commit();
}

bool deleteOwnedRows(DbSQLite& db, const OwnedRows& rows, qint64 ownerId, const RowsWritten& progress,
                     const RowsInAll& counted) {
    // Few enough rows that progress moves on every fraction of a second, many enough that the statements cost little.
    constexpr qint64 kRowsPerStep = 50000;
    if (counted) {
        const qint64 stored =
            DbStatement::CountUpTo(&db, rows.table, QStringLiteral("where %1 = %2").arg(rows.ownerColumn).arg(ownerId),
                                   std::numeric_limits<qint64>::max(), rows.table + QStringLiteral(" - "));
        if (stored < 0)
            return false;
        counted(stored);
    }
    const QString sql =
        DbStatement::Lines({QStringLiteral("delete from ") + rows.table, QStringLiteral("where %1 in").arg(rows.key),
                            QStringLiteral("(select %1 from %2 where %3 = %4 limit %5)")
                                .arg(rows.key, rows.table, rows.ownerColumn)
                                .arg(ownerId)
                                .arg(kRowsPerStep),
                            QStringLiteral(";")});
    qint64 deleted = 0;
    // A short step ends the loop: 120000 rows go as 50000, 50000 and 20000, while exactly 100000
    // take a third delete that finds 0. deleted grows only after the body, hence the sum passed to
    // progress.
    for (qint64 step = kRowsPerStep; step == kRowsPerStep; deleted += step) {
        if (!DbStatement::Execute(&db, sql, rows.successTag))
            return false;
        step = db.changes();
        if (progress)
            progress(deleted + step);
    }
    return true;
}

bool insertWithId(const std::function<bool()>& insert, qint64& id) {
    DbSQLite* db = uDB.get();
    // Without a connection the lock is empty and insert still runs, leaving it to report the
    // failure.
    const auto lock = db != nullptr ? db->lockStatement() : std::unique_lock<std::recursive_mutex>();
    if (!insert()) {
        return false;
    }
    id = db->lastInsertRowId();
    return true;
}

} // namespace userDB
