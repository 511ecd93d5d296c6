#include "data/userDB.h"

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"

namespace userDB {

bool ChekIfTableExists(const QString& tabella) {
    DbSQLite* db = uDB.get();
    if (db == nullptr) {
        DbStatement::LogMissingConnection();
        return false;
    }
    const QString sql = DbStatement::Lines(
        {QStringLiteral("select name"), QStringLiteral("from sqlite_master"), QStringLiteral("where type='table'"),
         QStringLiteral("and name=") + mDB::SqlString(tabella.trimmed()), QStringLiteral(";")});
    const auto lock = db->lockStatement();
    const std::unique_ptr<RecordSet> rs = db->select(sql);
    return rs && rs->rowCount() >= 1;
}

QString GetDatabaseVersion() {
    return DbStatement::SelectText(uDB.get(), QStringLiteral("select * from IM00_SETTINGS where IM00_ID = 1"),
                                   QStringLiteral("IM00_VERSION"));
}

bool AggiornaVersioneDatabase(const QString& versione) {
    const QString sql = DbStatement::Lines({QStringLiteral("update IM00_SETTINGS"),
                                            QStringLiteral("set IM00_VERSION = ") + mDB::SqlString(versione.trimmed()),
                                            QStringLiteral("where IM00_ID = 1"), QStringLiteral(";")});
    return DbStatement::ExecuteThenCheck(uDB.get(), sql, QStringLiteral("userDB.AggiornaVersioneDatabase"));
}

} // namespace userDB
