/*
 * Judges a folder in two steps: the number from statfs() rules out the listed network file
 * systems, then a throwaway SQLite database is created there and really used with a write-ahead
 * log. When statfs() itself fails, the trial alone decides.
 */
#include "platform/WriteAheadLogPlace.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <sys/vfs.h>

#include <sqlite3.h>

namespace WriteAheadLogPlace {

namespace {

struct NetworkType {
    long magic;
    const char* name;
};

// The network file systems' magic numbers, as Linux's statfs() gives them.
constexpr NetworkType kNetworkTypes[] = {
    {0x6969, "nfs"},
    {0x517B, "smb"},
    {static_cast<long>(0xFF534D42), "cifs"},
    {static_cast<long>(0xFE534D42), "smb2"},
    {0x5346414F, "afs"},
    {0x73757245, "coda"},
    {0x564C, "ncp"},
    {0x01021997, "9p"},
    {0x00C36400, "ceph"},
};

// The whole trial on a connection to a new database at path: its log must be switched on, written and read back.
QString tryLog(const QString& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
    QString why;
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db,
                          "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; CREATE TABLE trial(x);"
                          "INSERT INTO trial VALUES (1); SELECT count(*) FROM trial;",
                          nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // SQLite can decline the change of journal mode without an error and keep the old one, so
        // the mode is asked for again.
        sqlite3_stmt* mode = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
        const bool logging = sqlite3_step(mode) == SQLITE_ROW &&
                             QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
        sqlite3_finalize(mode);
        if (!logging)
            why = QStringLiteral("the trial database keeps no write-ahead log there");
    } else {
        // A failed open usually still hands out a connection with its own message; the general
        // text for the code serves when there is none.
        why = QStringLiteral("%1 - %2").arg(rc).arg(
            QString::fromUtf8(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    }
    // Needed after a failed open too. The message was copied into why before the connection that
    // owns it goes.
    sqlite3_close_v2(db);
    return why;
}

} // namespace

QString networkFileSystem(long fileSystemType) {
    for (const NetworkType& type : kNetworkTypes) {
        // Compared in 32 bits because a number with its top bit set may arrive sign-extended in a
        // 64-bit long: 0xFF534D42 and 0xFFFFFFFFFF534D42 both match cifs.
        if (static_cast<unsigned int>(type.magic) == static_cast<unsigned int>(fileSystemType))
            return QString::fromLatin1(type.name);
    }
    return QString();
}

QString whyNot(const QString& folder) {
    struct statfs system {};
    if (::statfs(QFile::encodeName(folder).constData(), &system) == 0) {
        if (const QString network = networkFileSystem(static_cast<long>(system.f_type)); !network.isEmpty())
            return QStringLiteral("the folder is on a network file system (%1)").arg(network);
    }
    // The random part keeps trials running at the same time from sharing a file.
    const QString trial = QDir(folder).filePath(QStringLiteral(".dorvane-prova-registro-") +
                                                QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".s3db"));
    const QString why = tryLog(trial);
    // Runs once tryLog() has closed the database. A failed trial may have left some of these
    // files, and removing one that does not exist does no harm.
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(trial + suffix);
    return why;
}

} // namespace WriteAheadLogPlace
