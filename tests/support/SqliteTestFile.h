#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs SQL straight on a database file, outside the code under test; creates the file when asked. False (with a
// test failure naming the SQLite error) when the file cannot be opened or the SQL fails.
bool runSqlOnFile(const QString& path, const QString& sql, bool create);

// Runs SQL on a database file that keeps a write-ahead log and leaves its changes in the log, beside the file, as a
// program that ends without closing it does: the file alone lacks them. False (with a test failure) on error.
bool leaveInLog(const QString& path, const QString& sql);

// Damages the page at the root of a table of a database file that no connection has open, as a failing disk
// would: the file still opens and its other tables read, while any use of that table fails with "database disk
// image is malformed". False (with a test failure) when the table cannot be found.
bool damageTable(const QString& path, const QString& table);

// Runs SQL on a database file from another process, as another program that shares the file does, waiting for no
// lock: SQLite's code (0 when it ran, SQLITE_BUSY when a lock of this process kept it out), or -1 (with a test failure)
// when the process could not run.
int runSqlInAnotherProcess(const QString& path, const QString& sql);

// The journal files that SQLite keeps beside the database file at path ("-wal", "-shm", "-journal"), those there now.
QStringList journalFilesBeside(const QString& path);

// Cuts a file to half its size, as a copy or a disk that gave out half-way leaves it. False when it cannot be cut.
bool truncateToHalf(const QString& path);

// A small SQLite file in a temporary folder, made with the given SQL, for the database layer's tests.
class SqliteTestFile {
public:
    explicit SqliteTestFile(const QString& sql);

    QString path() const { return m_path; }
    // Runs SQL straight on the file, outside the code under test.
    bool run(const QString& sql) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
};
