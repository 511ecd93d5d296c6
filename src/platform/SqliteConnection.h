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
    // After a write that failed on the disk (full, or failing to write), once its statement is finalized. Such a
    // write leaves its rollback journal on disk and the file as far as it got, for SQLite to undo at the next read
    // of the file, by whichever program reads it first. Reading at once undoes it now, so that no journal stays
    // beside the file and a copy of it is whole. Keeps the error of the failed write.
    void undoRefusedWrite();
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
