#include "data/userDB.h"

#include "data/DbSQLite.h"

namespace userDB {

std::unique_ptr<DbSQLite> uDB;

QString FailureReason(const DbSQLite& db) {
    return db.error() ? DbSQLite::PlainReason(db.errorCode(), db.errorMessage()) : QString();
}

bool longWrite(const QString& databaseFile, const QString& holdReason, const std::function<bool(DbSQLite& db)>& write,
               QString& failure) {
    DbSQLite db;
    db.setDatabaseFile(databaseFile);
    const Database::WriteHold hold = db.connectToWrite(holdReason);
    const bool written = hold && write(db);
    if (written)
        (void)db.checkpoint();
    else
        failure = FailureReason(db);
    return written;
}

bool GaveWayToLongWrite(const DbSQLite& db) {
    return db.errorCode() == Database::MetLongWrite;
}

bool GaveWayToLongWrite() {
    return uDB && GaveWayToLongWrite(*uDB);
}

QString LastFailureReason() {
    return uDB ? FailureReason(*uDB) : QStringLiteral("il database dell'utente non è aperto");
}

} // namespace userDB
