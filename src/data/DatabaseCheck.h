#pragma once

#include <QString>
#include <QStringList>

class DbSQLite;

// A look at whether a database file can be trusted, for start-up: whether its list of tables can be read, SQLite's
// quick integrity check of every page, and the tables the file holds. Reads only. On the thread that uses the
// connection.
namespace DatabaseCheck {

enum class Verdict {
    // The quick check finds nothing wrong.
    Sound,
    // The file opens and lists its tables, but the check finds damage: some of it may still be read.
    Damaged,
    // Nothing of it can be read: no database at all, or its list of tables is damaged.
    Unreadable,
    // The check could not run for a reason that says nothing of the file (busy, a failing disk): nothing is known.
    Unchecked,
};

struct Finding {
    Verdict verdict = Verdict::Unchecked;
    // What the check found, for the log: its first findings, or the error that stopped it.
    QString detail;
};

// Reads the list of the tables of the file open on the connection: Sound when it can be read, Unreadable when it is
// damaged. Reads only the list, so that its cost does not grow with the file.
Finding schemaCheck(DbSQLite& db);

// The schema check, then SQLite's quick check (PRAGMA quick_check) of every page of the file. Its cost grows with the
// file: about half a second for a file that holds a system of every column of the 55 numbers, read from the disk
// cache. Database::interrupt stops it, Unchecked.
Finding quickCheck(DbSQLite& db);

// The tables of the reference database file that the connection's database lacks (names compared without letter
// case; a view of the same name counts as present, since no table could be made beside it). Empty also when either
// list of tables cannot be read, which the log then tells.
QStringList missingTables(DbSQLite& db, const QString& referenceFile);

} // namespace DatabaseCheck
