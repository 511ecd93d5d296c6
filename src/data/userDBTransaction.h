#pragma once

#include <QString>

#include <functional>

class DbSQLite;

namespace userDB {

// Runs steps as one transaction on uDB, holding the connection's statement lock throughout. True only when every
// step returned true and the transaction committed; otherwise everything the steps wrote is rolled back and one
// line "<operation> - rolled back" is logged after the failing step's own error line.
bool inOneTransaction(const QString& operation, const std::function<bool()>& steps);
// The same on another connection to the user database, such as a worker's own.
bool inOneTransaction(DbSQLite& db, const QString& operation, const std::function<bool()>& steps);

// Runs one insert on uDB and, when it ran, sets id to the identifier SQLite gave the new row. The connection's
// statement lock is held throughout, so that no other statement comes between the insert and its identifier.
// False, with id unchanged, when the insert failed.
bool insertWithId(const std::function<bool()>& insert, qint64& id);

} // namespace userDB
