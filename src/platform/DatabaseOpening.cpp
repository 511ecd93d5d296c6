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

// One of SQLite's own file systems under a name of ours, whose database files, journals and logs all open for reading
// only, whatever SQLite asks: SQLite opens a log read-write, and makes it, even for a connection opened read-only.
// Temporary files (of a sort, say) are the connection's own and stay as SQLite asks. The log's index is opened by the
// file itself, read-only when the file's name says readonly_shm.
struct ReadingOnly {
    sqlite3_vfs vfs;
    sqlite3_vfs* real;

    ReadingOnly(const char* realName, const char* name) : vfs(), real(sqlite3_vfs_find(realName)) {
        vfs = *real;
        vfs.zName = name;
        vfs.pNext = nullptr;
        vfs.xOpen = open;
        sqlite3_vfs_register(&vfs, 0);
    }

    static int open(sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags, int* openedFlags) {
        constexpr int kStored =
            SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL;
        if ((flags & kStored) != 0)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        // The real file system's own methods are handed its own object, which they read.
        sqlite3_vfs* real = reinterpret_cast<ReadingOnly*>(self)->real;
        return real->xOpen(real, name, file, flags, openedFlags);
    }
};

// The file systems of a read-only run: SQLite's default, with its locks, and its one without locks ("unix-none").
struct ReadingOnlyFileSystems {
    ReadingOnly locking{"unix", "dorvane-reading-only"};
    ReadingOnly lockless{"unix-none", "dorvane-reading-only-none"};
};

// The file system a connection opens its file through: SQLite's own, with its locks (the default) or without them
// ("unix-none"); in a read-only run, the same, reading only.
const char* fileSystem(const SqliteConnection& connection, bool withLocks) {
    if (!connection.readOnlyRun)
        return withLocks ? nullptr : "unix-none";
    static const ReadingOnlyFileSystems readingOnly;
    return (withLocks ? readingOnly.locking : readingOnly.lockless).vfs.zName;
}

// Opens the file as SQLite's filename (a path, or a URI with flags) through the file system named (SQLite's default
// when null), extended error codes off; null, with the error recorded on the connection, when it cannot be opened.
sqlite3* openFile(const QByteArray& name, int flags, const char* fileSystem, SqliteConnection* connection) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, fileSystem);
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
    sqlite3* db = openFile(QUrl::fromLocalFile(path).toEncoded() + (logBeside ? "" : "?immutable=1"),
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                           fileSystem(*connection, !logBeside), connection);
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
    // In a read-only run the log's index is read as the program that writes the file keeps it, never made or written.
    sqlite3* db = connection->readOnlyRun ? openFile(QUrl::fromLocalFile(path).toEncoded() + "?readonly_shm=1",
                                                     flags | SQLITE_OPEN_URI, fileSystem(*connection, true), connection)
                                          : openFile(QFile::encodeName(path), flags, nullptr, connection);
    if (db == nullptr || readsWhole(db)) {
        return db;
    }
    Log::write(QStringLiteral("Database.connect - %1: read as it stands, read-only (%2)")
                   .arg(path, QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_close_v2(db);
    db = openUnwatched(path, connection);
    // In a read-only run any file is opened so, whatever its folder allows.
    connection->readOnlyFolder = db != nullptr && !connection->readOnlyRun;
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
