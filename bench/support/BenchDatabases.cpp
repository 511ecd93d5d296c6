/*
 * Points the global connections mDB::DB and userDB::uDB at the files a benchmark works on. The
 * archive functions end the process on failure, while those for the user database return false and
 * leave the decision to the caller.
 */
#include "BenchDatabases.h"

#include <QFile>

#include "SyntheticArchive.h"
#include "data/DbSQLite.h"
#include "data/mDB.h"
#include "data/userDB.h"

#include <cstdio>
#include <cstdlib>

namespace BenchDatabases {

void useSyntheticArchive(qint64 draws) {
    QString error;
    if (!SyntheticArchive::UseCachedArchive(QStringLiteral(DORVANE_SYNTHETIC_DIR), {draws, 1}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
}

void useWritableSyntheticArchive(qint64 draws, const QString& path) {
    useSyntheticArchive(draws);
    const QString cached = mDB::DB->databaseFile();
    // Closes the connection to the cached archive before its file is copied; only the path saved
    // above is still needed.
    mDB::DB.reset();
    mDB::DB = std::make_unique<DbSQLite>();
    mDB::DB->setDatabaseFile(path);
    // QFile::copy refuses an existing target and carries over the source's permissions, so write
    // permission is set before Connect opens the copy.
    if (!QFile::copy(cached, path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
        !mDB::DB->Connect() || !mDB::DB->useWriteAheadLog()) {
        std::fprintf(stderr, "cannot make a writable copy of %s at %s\n", qPrintable(cached), qPrintable(path));
        std::exit(1);
    }
}

bool copyShippedUserDatabase(const QString& path) {
    if (!QFile::copy(QStringLiteral(DORVANE_RESOURCE_DIR "/UserData.s3db"), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool connectUserDatabase(const QString& path, Journal journal) {
    userDB::uDB = std::make_unique<DbSQLite>();
    userDB::uDB->setDatabaseFile(path);
    // With Journal::Rollback the || skips useWriteAheadLog, so the journal stays as Connect leaves
    // it.
    return userDB::uDB->Connect() && (journal == Journal::Rollback || userDB::uDB->useWriteAheadLog());
}

UserDatabaseCopy::UserDatabaseCopy(Journal journal) {
    const QString path = m_folder.filePath(QStringLiteral("UserData.s3db"));
    m_ready = copyShippedUserDatabase(path) && connectUserDatabase(path, journal);
}

UserDatabaseCopy::~UserDatabaseCopy() {
    // This body runs before m_folder is destroyed, so the connection is closed before the folder
    // and its files are deleted.
    userDB::uDB.reset();
}

} // namespace BenchDatabases
