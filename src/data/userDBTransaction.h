#pragma once

#include <QString>

#include <functional>

#include "data/userDB.h"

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

// The rows of what one owner row holds, a saved system's columns or a matrix's rows: the table, its key, the column
// that names the owner, and the tag the log gives each step.
struct OwnedRows {
    QString table;
    QString key;
    QString ownerColumn;
    QString successTag;
};

// Deletes the rows of the owner a few thousand at a time, inside the caller's transaction on db, each time telling
// progress (when given) how many are gone, so that deleting millions of rows shows how far it has got. counted, when
// given, is first told how many rows the owner holds, the total that progress runs to. False when a step fails
// (logged).
bool deleteOwnedRows(DbSQLite& db, const OwnedRows& rows, qint64 ownerId, const RowsWritten& progress,
                     const RowsInAll& counted = {});

} // namespace userDB
