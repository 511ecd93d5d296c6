#pragma once

#include <QString>

#include <optional>

class DbSQLite;

// The archive's version row (IM01_SETTINGS, row 1), which tells start-up whether the reference archive is newer
// than the working one and whether the working one still has to be marked with the program's version.
namespace mDB {

// IM01_VERSION of row 1 of the archive on mDB::DB, as stored; "" when it cannot be read. Logs nothing.
QString GetDatabaseVersion();
// The same on the given connection, none when it cannot be read: the connection's error then tells why, and when
// it shows none the version row or its column is missing. Logs nothing.
std::optional<QString> ReadDatabaseVersion(DbSQLite* connection);
// The same on the given connection (a short-lived one on the reference archive); "" without a connection.
QString GetDatabaseVersionIni(DbSQLite* connection);
// Writes the version text, trimmed, into row 1. True when the statement ran (also when row 1 is missing).
[[nodiscard]] bool AggiornaVersioneDatabase(const QString& version);

// The number by which versions compare: the text without its first point, trimmed, read as a number and cut to
// a whole number ("5.10" gives 510, "1.0.1" gives 10, "" gives 0).
qint64 VersionNumber(const QString& version);

} // namespace mDB
