/*
 * Reads and writes the version text in the settings row and turns such a text into a comparable
 * number. Both text getters go through ReadDatabaseVersion and differ only in their connection.
 */
#include "data/mDBVersion.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "platform/Text.h"

namespace mDB {

namespace {

const QString kVersionQuery = QStringLiteral("select * from IM01_SETTINGS where IM01_ID = 1");

} // namespace

QString GetDatabaseVersion() {
    // An unreadable version becomes the same empty text as an empty one; a caller that must tell
    // them apart needs ReadDatabaseVersion.
    return ReadDatabaseVersion(DB.get()).value_or(QString());
}

QString GetDatabaseVersionIni(DbSQLite* connection) {
    return ReadDatabaseVersion(connection).value_or(QString());
}

std::optional<QString> ReadDatabaseVersion(DbSQLite* connection) {
    return DbStatement::ReadText(connection, kVersionQuery, QStringLiteral("IM01_VERSION"));
}

bool AggiornaVersioneDatabase(const QString& version) {
    const QString sql = DbStatement::Lines({QStringLiteral("update IM01_SETTINGS"),
                                            QStringLiteral("set IM01_VERSION = ") + SqlString(version.trimmed()),
                                            QStringLiteral("where IM01_ID = 1"), QStringLiteral(";")});
    return DbStatement::ExecuteThenCheck(DB.get(), sql, QStringLiteral("mDB.AggiornaVersioneDatabase"));
}

qint64 VersionNumber(const QString& version) {
    // Only the first point goes, so "1.0.1" becomes "10.1", is read as 10.1 and is cut to 10 by
    // the cast.
    const QString digits = Text::ReplaceFirst(version, QStringLiteral("."), QString()).trimmed();
    return static_cast<qint64>(Text::Val(digits));
}

} // namespace mDB
