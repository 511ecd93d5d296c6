#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <mutex>

// The open sqlite3 handle and the outcome of the last operation on it, shared by a Database and the record
// sets it hands out, so that a record set outliving its database fails cleanly instead of touching freed memory.
struct SqliteConnection {
    std::recursive_mutex mutex;
    // Held while the handle is closed and while it is interrupted, never while a statement runs.
    std::mutex handleLifetime;
    std::atomic<sqlite3*> handle{nullptr};
    bool failed = false;
    int errorCode = 0;
    QString errorMessage;
    int transactionDepth = 0;
    // Counts the opens, so that a transaction begun before a close never touches the file opened after it.
    quint64 openCount = 0;

    // Records the outcome of a call; guarded by mutex.
    void setError(int code, const QString& message) {
        failed = true;
        errorCode = code;
        errorMessage = message;
    }
    void setErrorFromHandle(int code) {
        sqlite3* db = handle.load();
        setError(code, db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code)));
    }
    // The open handle, or null with the not-open error recorded.
    sqlite3* openHandle() {
        sqlite3* db = handle.load();
        if (db == nullptr) {
            setError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        }
        return db;
    }
    void clearError() {
        failed = false;
        errorCode = 0;
        errorMessage.clear();
    }
    // After a write that failed on the disk (full, or failing to write), once its statement is finalized. In a file
    // that keeps a rollback journal, such a write leaves the journal on disk and the file as far as it got, for
    // SQLite to undo at the next read of the file, by whichever program reads it first. Reading at once undoes it
    // now, so that no journal stays beside the file and a copy of it is whole. (A file with a write-ahead log is
    // never touched by a write that fails: its pages stay in the log, uncommitted, and are passed over.) Keeps the
    // error of the failed write.
    void undoRefusedWrite();
    // Has the open file keep its changes in a write-ahead log (journal_mode=WAL), so that reads on other connections
    // go on while one connection writes, even for the seconds a save of millions of columns takes: a reader sees
    // the file as it was before the write began, never waits for it and never finds it locked. A kill during a write
    // still leaves all or nothing: the log's pages count only up to its last commit. The mode is stored in the file,
    // so a file is switched once, at an open that no other connection shares, and later opens only read it; the
    // log is emptied into the file and removed when the last connection closes, so that the file stands whole on
    // its own between runs. A file that cannot be switched now (another connection holds it, no database, a full
    // disk) keeps its rollback journal; the statements that use it tell what is wrong with it. Read-write
    // connections only: the log's shared index needs a writable folder beside the file.
    void useWriteAheadLog();
};

// Finalizes a prepared statement when it goes out of scope.
struct StatementGuard {
    sqlite3_stmt* statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

// Prepares the statement, binds the values at positions 1, 2, ... and runs it once: SQLITE_DONE when it ran.
int runBound(sqlite3* db, const QString& sql, const QList<QVariant>& values);
// Binds a value at a 1-based parameter position, keeping its SQLite type (NULL, integer, real, text, blob).
void bindVariant(sqlite3_stmt* statement, int position, const QVariant& value);
// Reads a column (0-based) of the current row with SQLite's own type.
QVariant columnVariant(sqlite3_stmt* statement, int column);
