// Reading the files that hold a connection's database as they stand on the disk, through the connection's own
// descriptors of them.
#include "platform/Database.h"

#include "platform/SqliteConnection.h"

#include <algorithm>
#include <limits>
#include <mutex>

sqlite3_file* Database::storedFileLocked(StoredFile file) {
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr)
        return nullptr;
    // The connection opens the log beside the file as it reads the file, whatever the file's header says, and even
    // when the file's list of tables is damaged.
    readFile(db);
    sqlite3_file* stored = nullptr;
    sqlite3_file_control(db, "main",
                         file == StoredFile::Main ? SQLITE_FCNTL_FILE_POINTER : SQLITE_FCNTL_JOURNAL_POINTER, &stored);
    // Without a log, the journal's file is that of the rollback journal, open only inside a transaction.
    const bool isLog = file == StoredFile::Main || sqlite3_get_autocommit(db) != 0 || journalMode(db) == "wal";
    if (stored == nullptr || stored->pMethods == nullptr || !isLog) {
        m_connection->setError(SQLITE_NOTFOUND, file == StoredFile::Log ? QStringLiteral("the file keeps no log")
                                                                        : QStringLiteral("the file is not open"));
        return nullptr;
    }
    return stored;
}

qint64 Database::storedSize(StoredFile file) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3_file* stored = storedFileLocked(file);
    if (stored == nullptr) {
        // A log the file keeps none of is no failure.
        if (m_connection->errorCode == SQLITE_NOTFOUND)
            m_connection->clearError();
        return -1;
    }
    sqlite3_int64 size = 0;
    if (const int rc = stored->pMethods->xFileSize(stored, &size); rc != SQLITE_OK) {
        m_connection->setError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        return -1;
    }
    m_connection->clearError();
    return size;
}

std::optional<QByteArray> Database::readStored(StoredFile file, qint64 offset, qint64 bytes) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3_file* stored = storedFileLocked(file);
    sqlite3_int64 size = 0;
    int rc = stored != nullptr ? stored->pMethods->xFileSize(stored, &size) : SQLITE_OK;
    if (stored == nullptr || rc != SQLITE_OK) {
        if (rc != SQLITE_OK)
            m_connection->setError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        return std::nullopt;
    }
    QByteArray chunk(std::clamp<qint64>(size - offset, 0, std::min<qint64>(bytes, std::numeric_limits<int>::max())),
                     Qt::Uninitialized);
    if (!chunk.isEmpty()) {
        // The connection's own lock: nothing else of SQLite's uses the file meanwhile.
        sqlite3_mutex_enter(sqlite3_db_mutex(m_connection->handle.load()));
        rc = stored->pMethods->xRead(stored, chunk.data(), static_cast<int>(chunk.size()), offset);
        sqlite3_mutex_leave(sqlite3_db_mutex(m_connection->handle.load()));
    }
    if (rc != SQLITE_OK) {
        m_connection->setError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        return std::nullopt;
    }
    m_connection->clearError();
    return chunk;
}
