/*
 * Prepares and inspects database files for tests by calling SQLite directly or by changing the
 * file's bytes. The helpers that run SQL in this process share runSql, which opens a connection,
 * runs the text and closes it again, so no connection outlives a call. SQL for another process
 * goes to a child program, whose exit code becomes the result.
 */
#include "SqliteTestFile.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "ChildProcess.h"

namespace {

// Opens the file (made when create is set), runs the SQL and closes the file; with keepLog, a file that keeps a
// write-ahead log is closed without putting the log's pages into it.
bool runSql(const QString& path, const QString& sql, bool create, bool keepLog) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0),
                              nullptr) == SQLITE_OK;
    // Closing the last connection normally copies the log into the file and deletes the log; this
    // setting must be in place before the close to prevent both.
    ok = ok && (!keepLog || sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK);
    char* message = nullptr;
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    // The message must be read before the connection closes, because sqlite3_errmsg takes its text
    // from the connection.
    if (!ok) {
        ADD_FAILURE() << "fixture SQL failed: " << (message != nullptr ? message : sqlite3_errmsg(db));
    }
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

} // namespace

bool runSqlOnFile(const QString& path, const QString& sql, bool create) {
    return runSql(path, sql, create, false);
}

bool leaveInLog(const QString& path, const QString& sql) {
    // The journal mode comes first because it cannot change inside a transaction that the SQL may
    // open. With automatic checkpoints off, even a large change stays in the log instead of being
    // copied into the file at a commit.
    return runSql(path, QStringLiteral("pragma journal_mode = wal; pragma wal_autocheckpoint = 0; ") + sql, true, true);
}

int runSqlInAnotherProcess(const QString& path, const QString& sql) {
    ChildProcess child(QStringLiteral(DORVANE_SQLITE_CHILD), {path, sql});
    child.closeInput();
    const int code = child.wait();
    if (code < 0)
        ADD_FAILURE() << DORVANE_SQLITE_CHILD << " did not run to its end";
    return code;
}

QStringList journalFilesBeside(const QString& path) {
    QStringList present;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (QFile::exists(path + QString::fromLatin1(suffix)))
            present << QString::fromLatin1(suffix);
    }
    return present;
}

bool truncateToHalf(const QString& path) {
    QFile file(path);
    // The division rounds down: a file of 4097 bytes is cut to 2048.
    return file.resize(file.size() / 2);
}

// Asks SQLite for the page size and the table's root page, closes the connection, and only then
// overwrites that page in the file.
bool damageTable(const QString& path, const QString& table) {
    sqlite3* db = nullptr;
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = "select (select page_size from pragma_page_size()), rootpage from sqlite_master "
                               "where type = 'table' and name = '" +
                               table.toUtf8() + "'";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            pageSize = sqlite3_column_int64(statement, 0);
            rootPage = sqlite3_column_int64(statement, 1);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    QFile file(path);
    // Pages count from 1, so with pages of 4096 bytes root page 3 starts at byte 8192. A root page
    // below 2 means that no table was found, or page 1, which holds the file header and the schema
    // and whose loss would spoil the whole file.
    if (pageSize <= 0 || rootPage < 2 || !file.open(QIODevice::ReadWrite) || !file.seek((rootPage - 1) * pageSize)) {
        ADD_FAILURE() << "cannot damage table " << table.toStdString();
        return false;
    }
    // A b-tree page starts with a byte for its type, and 0xff is none of the valid types, so
    // SQLite reports the page as malformed when it reads it.
    return file.write(QByteArray(pageSize, '\xff')) == pageSize;
}

SqliteTestFile::SqliteTestFile(const QString& sql) : m_path(m_folder.filePath(QStringLiteral("test.s3db"))) {
    runSqlOnFile(m_path, sql, true);
}

bool SqliteTestFile::run(const QString& sql) const {
    return runSqlOnFile(m_path, sql, false);
}
