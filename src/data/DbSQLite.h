#pragma once

#include "platform/Database.h"

#include <QString>

#include <functional>
#include <mutex>

// The program's connection to one SQLite database file: the platform connection with the paths and version that
// start-up keeps on it, and a few schema and version operations of its own on a settings table ST01_SETTINGS.
// Those own operations connect on entry and close on exit, so a caller that keeps the connection open connects
// again afterwards; their failures go to the error reporter, which logs by default.
class DbSQLite : public Database {
public:
    // Receives the failures of the own operations: a title, a message naming the operation and, as explanation,
    // the connection's error code, " - " and its message. Runs on the calling thread.
    using ErrorReporter = std::function<void(const QString& title, const QString& message, const QString& explanation)>;

    DbSQLite();

    // Full native path of the archive or reference-archive file; kept for start-up, never read by the class.
    QString pathDb;
    // The version text read from the file after connecting.
    QString currVersionDB;
    // Full native path of the user database file, on the user-database connection only.
    QString pathDbUser;

    // Opens the file given by setDatabaseFile; true when open. A missing file is an error, never a new file.
    bool Connect(OpenMode mode = OpenMode::ReadWrite);
    // Closes the file; the connection can be connected again.
    void Close();

    // True when the table has a column of that name, letter case ignored.
    bool CheckFiledExtist(const QString& table, const QString& field);
    // Adds a column of the given declared type, with "(length)" after the type when length is positive. The flag
    // changes nothing. True when the column was added. Table, field and type are the program's own fixed texts.
    bool CreateField(const QString& table, const QString& field, const QString& type, bool flag, qint64 length);
    // 0 when the column already existed, 1 when it was added, 2 when adding it failed.
    qint64 CreateFieldIfNotExists(const QString& table, const QString& field, const QString& type, bool flag,
                                  qint64 length);
    // Creates ST01_SETTINGS with its one row; true when the table was created (the row insert is not checked).
    bool CreateTableSetting();
    // ST01_DBVERSION of row 1, or "0.0.0" when it cannot be read.
    QString GetDatabaseVersion();
    // Writes the program's version text into row 1; true when the statement ran.
    bool UpdateDatabaseVersion();

    // The reason of a failed statement in plain words for the player, from SQLite's error code and message: what
    // is wrong with the file (read-only, damaged, busy, ...), what the program is busy writing to it (a write refused
    // by another connection's hold, a read that gave way to that write), that this copy of the program runs read-only,
    // or the message itself for a code without a plain reason. Safe on any thread.
    static QString PlainReason(int errorCode, const QString& errorMessage);
    // The reason the system gave (an errno) for a file that could not be written, in the same plain words as
    // PlainReason for the same cause: a full disk, a read-only one, no permission, a failing disk; the system's own
    // words for another cause. Safe on any thread.
    static QString PlainSystemReason(int systemError);

    // Replaces where the own operations' failures go; an empty reporter restores the default (one log line).
    void setErrorReporter(ErrorReporter reporter);

    // Held by the statement helpers while they run one statement and read its outcome, so that threads sharing
    // this connection never read each other's error state. Recursive: a holder may run further statements.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lockStatement();

private:
    bool connectForOperation(const QString& failureMessage);
    void report(const QString& message);

    ErrorReporter m_reporter;
    std::recursive_mutex m_statementMutex;
};
