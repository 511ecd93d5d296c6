/*
 * Looks up tables in the user database, and reads and stores its version text. Each call takes an
 * optional connection; when it is null, connectionOr falls back to uDB. The version lives in the
 * IM00_SETTINGS row whose IM00_ID is 1, which both the reading and the writing address.
 */
#include "data/userDB.h"

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"

namespace userDB {

namespace {

DbSQLite* connectionOr(DbSQLite* db) {
    return db != nullptr ? db : uDB.get();
}

} // namespace

bool ChekIfTableExists(const QString& tabella, DbSQLite* given) {
    DbSQLite* db = connectionOr(given);
    if (db == nullptr) {
        DbStatement::LogMissingConnection();
        return false;
    }
    const QString sql = DbStatement::Lines(
        {QStringLiteral("select name"), QStringLiteral("from sqlite_master"), QStringLiteral("where type='table'"),
         QStringLiteral("and name=") + mDB::SqlString(tabella.trimmed()), QStringLiteral(";")});
    // Declared before the record set, so it is still held when the record set is destroyed.
    const auto lock = db->lockStatement();
    const std::unique_ptr<RecordSet> rs = db->select(sql);
    // A failed select gives the same false as a missing table.
    return rs && rs->rowCount() >= 1;
}

QString GetDatabaseVersion(DbSQLite* db) {
    return DbStatement::SelectText(connectionOr(db), QStringLiteral("select * from IM00_SETTINGS where IM00_ID = 1"),
                                   QStringLiteral("IM00_VERSION"));
}

bool AggiornaVersioneDatabase(const QString& versione, DbSQLite* db) {
    const QString sql = DbStatement::Lines({QStringLiteral("update IM00_SETTINGS"),
                                            QStringLiteral("set IM00_VERSION = ") + mDB::SqlString(versione.trimmed()),
                                            QStringLiteral("where IM00_ID = 1"), QStringLiteral(";")});
    return DbStatement::ExecuteThenCheck(connectionOr(db), sql, QStringLiteral("userDB.AggiornaVersioneDatabase"));
}

} // namespace userDB
