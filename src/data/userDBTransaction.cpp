#include "data/userDBTransaction.h"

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

bool insertWithId(const std::function<bool()>& insert, qint64& id) {
    DbSQLite* db = uDB.get();
    const auto lock = db != nullptr ? db->lockStatement() : std::unique_lock<std::recursive_mutex>();
    if (!insert()) {
        return false;
    }
    id = db->lastInsertRowId();
    return true;
}

} // namespace userDB
