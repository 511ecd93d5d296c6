#pragma once

#include "platform/RecordSet.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class SharedDatabaseFile;
struct SqliteConnection;
struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

// One row of a streamed result, valid only inside the callback that receives it.
class StreamRow {
public:
    explicit StreamRow(sqlite3_stmt* statement) : m_statement(statement) {}
    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const; // 0-based column
    double real(int column) const;
    QString text(int column) const;

private:
    sqlite3_stmt* m_statement;
};

// A connection to one SQLite database file. Every call leaves error(), errorCode() and errorMessage() telling how it
// went, except commit(), which never clears the error of the statement before it. The calls are serialized, so one
// Database may be used from several threads, though each long-running worker is better served by a connection of its
// own (interrupt() then cancels it). A write that the disk refuses (full, or failing to write) outside an open
// transaction is undone before the call returns, leaving no journal beside the file.
//
// A file that keeps a write-ahead log (useWriteAheadLog) lets a read on one connection go on while another writes,
// however long the write takes. No connection copies the log into the file itself, so that no thread that writes waits
// for it: a thread of the file's own does, after every commit. The copies of the log into the file (that thread's,
// checkpoint, leaveWriteAheadLog, the last close) take turns, and each begins only once the disk holds the room for all
// of it (LogCopies), so that a full disk leaves the file alone whole, older at worst. A connection that holds the
// file's writes for a long write of its own (holdWrites) has every write from the program's other connections refused
// at once, with the hold's reason, instead of left waiting for it; a statement of theirs that finds the file locked by
// that write (on the rollback journal) gives way at once too (MetLongWrite). Any other lock is waited for up to five
// seconds.
class Database {
public:
    enum class OpenMode { ReadWrite, ReadOnly };
    // The error code of a write refused because another connection holds the file's writes; the error message is
    // the hold's reason, in plain words for the player. Its primary code is SQLITE_BUSY.
    static constexpr int WritesHeld = 5 | (0x40 << 8);
    // The error code of a statement that found the file locked by a long write of another connection of the program
    // (holdWrites): on a file that keeps its rollback journal, such a write locks readers out for most of its length.
    // The statement gives way at once instead of waiting for the lock; the error message is the hold's reason. A
    // caller reads again once writesHeld() is false. Its primary code is SQLITE_BUSY.
    static constexpr int MetLongWrite = 5 | (0x41 << 8);
    // The error code of a write refused because the connection was opened in a read-only run of the program
    // (ReadOnlyRun), before it reaches the file, whatever the file and its folder would allow. Its primary code is
    // SQLITE_READONLY.
    static constexpr int RunIsReadOnly = 8 | (0x40 << 8);

    // The file's writes held for one connection (see holdWrites); released when it ends. Empty when not taken.
    class WriteHold {
    public:
        WriteHold() = default;
        WriteHold(std::shared_ptr<SharedDatabaseFile> file, const void* owner);
        WriteHold(WriteHold&& other) noexcept;
        WriteHold& operator=(WriteHold&& other) noexcept;
        ~WriteHold();
        explicit operator bool() const { return m_file != nullptr; }

    private:
        void release();
        std::shared_ptr<SharedDatabaseFile> m_file;
        const void* m_owner = nullptr;
    };

    using RowHandler = std::function<bool(const StreamRow&)>;
    // Writes the integer values of one row, one per placeholder of the statement.
    using IntegerRowFiller = std::function<void(qint64 row, std::span<qint64> values)>;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setDatabaseFile(const QString& path);
    QString databaseFile() const;

    // Opens the file given by setDatabaseFile, in the journal mode the file is in; nothing is written to it. A missing
    // file is an error, never a new empty database. A file that keeps a write-ahead log, in a folder that takes none
    // of the files SQLite shares the log through (a read-only folder, disk or mount), is opened read-only with its
    // log read as it stands, or alone when no log is beside it. SQLite does not see such a file change: before every
    // statement outside a transaction the connection looks at the file and the files beside it, and opens the file
    // again when any of them was written, replaced, made or removed since, so that what it reads is never older than
    // the files. In a read-only run of the program (ReadOnlyRun) the file is opened read-only whatever the mode, and
    // so is every file beside it that SQLite opens: the log and its index are read as another program writes them,
    // never made or written. False, with the error, when the file cannot be opened.
    bool connect(OpenMode mode = OpenMode::ReadWrite);
    // Closes the connection. The last connection to a file that keeps a write-ahead log copies the log into the file
    // and removes it, unless setCheckpointAtClose turned that off or the disk lacks the room for the copy: the log then
    // stays beside the file, which stays whole. Any thread that the connection's calls may run on.
    void close();
    bool isConnected() const;
    // Whether this connection's close, when no other connection has the file open, copies the file's write-ahead log
    // into the file and removes the log (see close), as SQLite does unless told otherwise. Off for a file that may be
    // damaged and is not yet cleared: it then stays, with its log beside it, byte for byte as the player left it, to be
    // kept aside as it is. Only for the open connection (nothing on a closed one); every connect starts with it on.
    // Leaves error() as it was. leaveWriteAheadLog copies the log whatever this says.
    void setCheckpointAtClose(bool on);
    // Why a write to the open file would be refused by the place it is in, as an SQLite code: SQLITE_READONLY_DIRECTORY
    // when the folder takes none of the files a write needs beside the file (a journal, or the log a read-only
    // opening could not share), SQLITE_READONLY for a file that cannot be written itself, RunIsReadOnly for one that
    // could be written but was opened in a read-only run; SQLITE_OK when it may be written, or when the connection is
    // closed. Asks nothing of the file but its journal mode. For a connection opened to write.
    int readOnlyReason();

    // Has the open file keep its changes in a write-ahead log from now on, for every connection; the mode is stored
    // in the file. True when it does (also when it already did). False, with one log line and the file left on its
    // rollback journal, where a log cannot work: a file open read-only, a folder on a network file system or one
    // that cannot map the log's shared memory (WriteAheadLogPlace), or when the switch fails (another connection
    // is reading, a full disk). Writes to the file: call it only once the file may be written.
    bool useWriteAheadLog();
    // Gives the open file back to its rollback journal: the log is copied into the file and removed, so that the file
    // alone holds everything, reads wherever it is put, read-only folders included, and may be copied alone. No other
    // connection of the program may have the file open (the file's checkpoint thread is stopped here). True when the
    // file alone holds everything: it keeps no log now, or the log that it keeps (another program reading the file,
    // a disk too full for the switch) is wholly in the file; also for a file open read-only, which stays as it was
    // found. False, with one log line and the error (a full disk), when the log beside the file holds changes that
    // the file alone lacks: the file must not be copied or moved without it. A disk without the room to copy the log
    // into the file has the log kept beside it, the file alone left whole; the close then leaves it there too.
    bool leaveWriteAheadLog();
    // Copies the file's write-ahead log into the file on this connection, without waiting for a writer; waits for a
    // checkpoint of the file's own thread under way to end, and up to readersWait for readers that keep part of the
    // log from being copied. Nothing is copied unless the disk holds the room for all of it, so that the file alone
    // stays whole. True when the file alone now holds every commit (also for a file without a log); false, with
    // error() clear, when a reader kept part of the log (the file's thread copies it once the reader has ended), or
    // with the error when the copy failed or was left out (SQLITE_FULL: no room on the disk). On a worker: it may
    // take a second, and the wait for readers.
    bool checkpoint(std::chrono::milliseconds readersWait = {});
    // Holds the file's writes for this connection, for a long write of its own: until the hold ends, a write from
    // any other connection of the program to the file is refused at once, with error code WritesHeld and the given
    // reason (in plain words for the player) as its message. Empty, with that error telling the other hold's reason,
    // when another connection holds them; this connection may hold them again meanwhile.
    [[nodiscard]] WriteHold holdWrites(const QString& reason);
    // True while another connection of the program holds the file's writes (holdWrites); false while the file is not
    // open. Any thread.
    bool writesHeld() const;
    // Opens the file read-write and holds its writes for this connection, for a worker's long write. Empty when the
    // file cannot be opened or another connection holds its writes; error() tells why.
    [[nodiscard]] WriteHold connectToWrite(const QString& reason);

    // Runs a query and materialises its rows; the record set stands on the first row. Null when the query fails.
    std::unique_ptr<RecordSet> select(const QString& sql);
    // Runs one or more statements separated by ";". False when one fails; the ones before it have run.
    bool execute(const QString& sql);
    // Makes the changes last. A no-op in autocommit mode and inside a Transaction.
    void commit();
    // Inserts one row of named values into a table (names quoted, values bound).
    bool insertRecord(const QString& table, const QList<QPair<QString, QVariant>>& values);
    // Runs a query and hands each row to the handler without materialising it; the handler returns false to stop.
    // For very large results (millions of saved columns).
    bool stream(const QString& sql, const RowHandler& handler);
    // Inserts rowCount rows of integers into the columns of the table (the program's own fixed names), fill
    // writing row 0..rowCount-1's values in the order of the columns; many rows go into each prepared statement:
    // the way to insert millions of rows. False when a statement fails; the rows before it have been written, so
    // a caller that needs all or none runs it inside a Transaction.
    bool insertIntegerRows(const QString& table, const QStringList& columns, qint64 rowCount,
                           const IntegerRowFiller& fill);
    // Asks a running statement on this connection to stop. Safe from any thread at any time, also while another
    // thread closes the connection, and never waits for the close (nor for the copy of the log it may make); does
    // nothing when it is closed or closing.
    void interrupt();

    // The files on the disk that hold the open database: the file itself, and the write-ahead log beside it.
    enum class StoredFile { Main, Log };
    // The size on the disk of the stored file, read through the connection's own descriptor of it (see readStored);
    // -1 for a log when the file keeps none beside it (error() is then clear), and, with the error, when it cannot be
    // read or the connection is closed.
    qint64 storedSize(StoredFile file);
    // Up to bytes bytes of the stored file from offset, as they stand on the disk, read through the connection's own
    // descriptor of it: nothing of the program opens and closes a descriptor of its own of a file that a connection
    // has open, since the close would drop every lock the process holds on the file, SQLite's among them (another
    // program could then remove the log under a write). Empty past the file's end; none, with the error, when it
    // cannot be read, the file keeps no log (for the log) or the connection is closed.
    std::optional<QByteArray> readStored(StoredFile file, qint64 offset, qint64 bytes);

    bool error() const;
    int errorCode() const;
    QString errorMessage() const;
    // The rowid of the last successful insert on this connection.
    qint64 lastInsertRowId() const;
    // How many rows the last insert, update or delete on this connection changed.
    qint64 changes() const;

    // The identifier between double quotes, any double quote in it doubled, so that it is only ever read as a name.
    static QString quoted(const QString& identifier);

private:
    friend class Transaction;
    bool openLocked();
    void closeLocked();
    // The open handle, opened again first when it reads a file that SQLite does not watch for it and the file has
    // changed since (see connect); null, with the error recorded, when there is none.
    sqlite3* currentHandle();
    // The connection's own open file of the stored file, SQLite's; null, with the error, when it has none.
    sqlite3_file* storedFileLocked(StoredFile file);
    bool executeLocked(const QString& sql);
    bool runStatements(const QString& sql);
    std::unique_ptr<RecordSet> runQuery(const QString& sql);

    QString m_path;
    std::shared_ptr<SqliteConnection> m_connection;
};
