#include "platform/DatabaseOpening.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <sys/stat.h>

#include "platform/Log.h"
#include "platform/SqliteConnection.h"

namespace DatabaseOpening {

namespace {

// Opens the file as SQLite's filename (a path, or a URI with flags), extended error codes off; null, with the error
// recorded on the connection, when it cannot be opened.
sqlite3* openFile(const QByteArray& name, int flags, SqliteConnection* connection) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        connection->setError(rc, message);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 0);
    return db;
}

// False only when the file's list of tables cannot be read for want of what a write-ahead log needs beside it (a
// folder that takes no shared-memory file, or no log); any other failure is the statements' to tell. Does not wait for
// a lock.
bool readsWhole(sqlite3* db) {
    const int rc = readFile(db);
    const int extended = sqlite3_extended_errcode(db);
    return rc == SQLITE_OK || (extended != SQLITE_READONLY_DIRECTORY && extended != SQLITE_CANTOPEN &&
                               extended != SQLITE_READONLY_CANTINIT);
}

// Opens, read-only, a file that keeps a write-ahead log in a folder that takes none of the files SQLite needs beside
// it to share the log with other programs. With its log beside it, the log is read without locks into this
// connection's own memory (exclusive locking), since the log's shared memory cannot be made; alone, the file holds
// everything and is read as it stands. Either way SQLite no longer sees the file change: the connection keeps the
// file's stamp, and is opened again when it changes (Database::currentHandle). Null, with the error recorded, when
// the file cannot be read so either.
sqlite3* openUnwatched(const QString& path, SqliteConnection* connection) {
    const bool logBeside = QFileInfo::exists(path + QStringLiteral("-wal"));
    const QList<qint64> stamp = stampOf(path);
    sqlite3* db = openFile(QUrl::fromLocalFile(path).toEncoded() + (logBeside ? "?vfs=unix-none" : "?immutable=1"),
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, connection);
    if (db == nullptr) {
        return nullptr;
    }
    // Before the first read: the log is then read into this connection's memory, with no shared memory file.
    if (logBeside) {
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // Read now, so that the stamp taken before is no newer than what the connection holds.
    readFile(db);
    connection->unwatchedStamp = stamp;
    return db;
}

} // namespace

QList<qint64> stampOf(const QString& path) {
    QList<qint64> stamp;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        struct stat status {};
        if (::stat(QFile::encodeName(path + suffix).constData(), &status) != 0) {
            stamp << -1;
            continue;
        }
        stamp << static_cast<qint64>(status.st_ino) << static_cast<qint64>(status.st_size)
              << static_cast<qint64>(status.st_mtim.tv_sec) << static_cast<qint64>(status.st_mtim.tv_nsec)
              << static_cast<qint64>(status.st_ctim.tv_sec) << static_cast<qint64>(status.st_ctim.tv_nsec);
    }
    return stamp;
}

sqlite3* openReadable(const QString& path, int flags, SqliteConnection* connection) {
    connection->unwatchedStamp.clear();
    connection->readOnlyFolder = false;
    sqlite3* db = openFile(QFile::encodeName(path), flags, connection);
    if (db == nullptr || readsWhole(db)) {
        return db;
    }
    Log::write(QStringLiteral("Database.connect - %1: read as it stands, read-only (%2)")
                   .arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_close_v2(db);
    db = openUnwatched(path, connection);
    connection->readOnlyFolder = db != nullptr;
    return db;
}

void makeLogWritable(const QString& path) {
    const QFileInfo file(path);
    if (!file.isWritable()) {
        return;
    }
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile companion(path + suffix);
        if (companion.exists() && !QFileInfo(companion).isWritable() &&
            !companion.setPermissions(companion.permissions() | QFileDevice::WriteOwner)) {
            Log::write(QStringLiteral("Database.connect - %1: %2").arg(companion.fileName(), companion.errorString()));
        }
    }
}

} // namespace DatabaseOpening
