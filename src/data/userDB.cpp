#include "data/userDB.h"

#include "data/DbSQLite.h"

namespace userDB {

std::unique_ptr<DbSQLite> uDB;

QString FailureReason(const DbSQLite& db) {
    return db.error() ? DbSQLite::PlainReason(db.errorCode(), db.errorMessage()) : QString();
}

QString LastFailureReason() {
    return uDB ? FailureReason(*uDB) : QStringLiteral("il database dell'utente non è aperto");
}

} // namespace userDB
