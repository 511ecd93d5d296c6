#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class SharedDatabaseFile;

// Finalizes a prepared statement when it goes out of scope.
struct StatementGuard {
    sqlite3_stmt* statement = nullptr;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

// The open sqlite3 handle and the outcome of the last operation on it, shared by a Database and the record
// sets it hands out, so that a record set outliving its database fails cleanly instead of touching freed memory.
struct SqliteConnection {
    std::recursive_mutex mutex;
    // Held while the handle is taken for its close and while it is interrupted; never while a statement runs, nor while
    // the handle closes (a close may wait for a copy of the log, and make one).
    std::mutex handleLifetime;
    std::atomic<sqlite3*> handle{nullptr};
    bool failed = false;
    int errorCode = 0;
    QString errorMessage;
    int transactionDepth = 0;
    // Counts the opens, so that a transaction begun before a close never touches the file opened after it.
    quint64 openCount = 0;
    // The flags the handle is opened with.
    int openFlags = 0;
    // For a handle that SQLite does not keep up to date with its file (read without locks or as immutable, in a
    // folder that takes none of the files SQLite watches it through): how the file and the files beside it stood when
    // it was opened. Empty for any other handle.
    QList<qint64> unwatchedStamp;
    // The handle was opened read-only because of the folder: a write it refuses is refused by the folder.
    bool readOnlyFolder = false;
    // The connection was opened in a read-only run of the program (ReadOnlyRun): its handles open every file
    // read-only, and every statement that writes is refused before it runs. Kept until the next connect.
    bool readOnlyRun = false;
    // What this connection shares with the program's other connections to its file, while it is open.
    std::shared_ptr<SharedDatabaseFile> file;
    // The reason of the long write that the last wait for a lock gave way to (waitWhileBusy); none when it did not.
    std::optional<QString> longWriteMet;
    // How long the current wait for a lock has slept so far.
    int busyWaitedMs = 0;

    // Records the outcome of a call; guarded by mutex.
    void setError(int code, const QString& message) {
        failed = true;
        errorCode = code;
        errorMessage = message;
    }
    // Records the outcome of a call from the handle's own error. A lock that a long write of another connection of the
    // program kept (waitWhileBusy) is told as Database::MetLongWrite with the hold's reason. A disk that failed a write
    // because it is full is told as full, whichever code SQLite gave it, as is a copy of the log that the disk had no
    // room for (SQLITE_FULL with no such error on the handle; SQLITE_IOERR when the room could not be reserved for
    // another reason), and a write refused by a read-only folder as SQLITE_READONLY_DIRECTORY. A write refused by
    // another connection's hold (Database::WritesHeld) has recorded its own reason, which stays.
    void setErrorFromHandle(int code);
    // The open handle, or null with the not-open error recorded.
    sqlite3* openHandle() {
        sqlite3* db = handle.load();
        if (db == nullptr) {
            setError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        }
        return db;
    }
    void clearError() {
        longWriteMet.reset();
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
    // Prepares the next statement of sql (bytes long; tail, when given, receives where the one after it begins). A
    // statement that writes is refused, without reaching the file, on a connection of a read-only run, and while
    // another connection holds the file's writes.
    // SQLITE_OK, with a null statement for text without one; otherwise the error is recorded.
    int prepare(const char* sql, int bytes, StatementGuard& statement, const char** tail = nullptr);
    // Prepares sql, binds the values at positions 1, 2, ... and runs it once: SQLITE_DONE when it ran. The error is
    // not recorded: the caller does, with setErrorFromHandle.
    int runBound(const QString& sql, const QList<QVariant>& values);
};

// The busy handler of every connection (connection is its SqliteConnection), called by SQLite on the thread of the
// statement that found the file locked. While another connection of the program holds the file's writes for a long
// write (on a file that keeps its rollback journal, such a write locks readers out for most of its length, minutes for
// the largest system), it gives way at once: the caller is told the hold's reason, and reads again once the write has
// ended, instead of freezing the window for the busy timeout and failing all the same. Otherwise it waits for the
// lock up to the busy timeout, as SQLite's own timeout does.
int waitWhileBusy(void* connection, int attempt);

// Binds a value at a 1-based parameter position, keeping its SQLite type (NULL, integer, real, text, blob).
void bindVariant(sqlite3_stmt* statement, int position, const QVariant& value);
// Reads a column (0-based) of the current row with SQLite's own type.
QVariant columnVariant(sqlite3_stmt* statement, int column);
// Reads the file's list of tables: a connection learns what the program's other connections did to the file (its
// journal mode, its write-ahead log, a journal left to roll back) only when it next reads the file. SQLite's code.
int readFile(sqlite3* db);
// The journal mode of the file, in lower case ("wal", "delete", ...), once the connection has read the file; empty when
// it cannot be told.
QByteArray journalMode(sqlite3* db);
