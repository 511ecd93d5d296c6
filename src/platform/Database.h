#pragma once

#include "platform/RecordSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <span>

struct SqliteConnection;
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

// A connection to one SQLite database file. Every call leaves error(), errorCode() and errorMessage() telling
// how it went, except commit(), which never clears the error of the statement before it. The calls are
// serialized, so one Database may be used from several threads, though each long-running worker is better
// served by a connection of its own (interrupt() then cancels it). A read-write connection has the file keep its
// changes in a write-ahead log, so that a read on another connection never waits for a write, however long it
// takes. A write that the disk refuses (full, or failing to write) outside an open transaction is undone before the
// call returns, leaving no journal beside the file.
class Database {
public:
    enum class OpenMode { ReadWrite, ReadOnly };
    using RowHandler = std::function<bool(const StreamRow&)>;
    // Writes the integer values of one row, one per placeholder of the statement.
    using IntegerRowFiller = std::function<void(qint64 row, std::span<qint64> values)>;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setDatabaseFile(const QString& path);
    QString databaseFile() const;

    // Opens the file given by setDatabaseFile. A missing file is an error, never a new empty database.
    bool connect(OpenMode mode = OpenMode::ReadWrite);
    void close();
    bool isConnected() const;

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
    // thread closes the connection; does nothing when it is closed.
    void interrupt();

    bool error() const;
    int errorCode() const;
    QString errorMessage() const;
    // The rowid of the last successful insert on this connection.
    qint64 lastInsertRowId() const;

    // The identifier between double quotes, any double quote in it doubled, so that it is only ever read as a name.
    static QString quoted(const QString& identifier);

private:
    friend class Transaction;
    bool executeLocked(const QString& sql);
    bool runStatements(const QString& sql);
    std::unique_ptr<RecordSet> runQuery(const QString& sql);

    QString m_path;
    std::shared_ptr<SqliteConnection> m_connection;
};
