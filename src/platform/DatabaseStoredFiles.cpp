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

namespace {

// Records SQLite's code of a failed read of a stored file, with SQLite's words for it.
void setReadFailure(SqliteConnection& connection, int rc) {
    connection.setError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

// The size on the disk of a stored file; -1, with the error, when it cannot be read.
qint64 sizeOf(SqliteConnection& connection, sqlite3_file* stored) {
    sqlite3_int64 size = 0;
    if (const int rc = stored->pMethods->xFileSize(stored, &size); rc != SQLITE_OK) {
        setReadFailure(connection, rc);
        return -1;
    }
    return size;
}

} // namespace

qint64 Database::storedSize(StoredFile file) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3_file* stored = storedFileLocked(file);
    if (stored == nullptr) {
        // A log the file keeps none of is no failure.
        if (m_connection->errorCode == SQLITE_NOTFOUND)
            m_connection->clearError();
        return -1;
    }
    const qint64 size = sizeOf(*m_connection, stored);
    if (size >= 0)
        m_connection->clearError();
    return size;
}

std::optional<QByteArray> Database::readStored(StoredFile file, qint64 offset, qint64 bytes) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3_file* stored = storedFileLocked(file);
    const qint64 size = stored != nullptr ? sizeOf(*m_connection, stored) : -1;
    if (size < 0)
        return std::nullopt;
    QByteArray chunk(std::clamp<qint64>(size - offset, 0, std::min<qint64>(bytes, std::numeric_limits<int>::max())),
                     Qt::Uninitialized);
    if (!chunk.isEmpty()) {
        // The connection's own lock: nothing else of SQLite's uses the file meanwhile.
        sqlite3_mutex* handleMutex = sqlite3_db_mutex(m_connection->handle.load());
        sqlite3_mutex_enter(handleMutex);
        const int rc = stored->pMethods->xRead(stored, chunk.data(), static_cast<int>(chunk.size()), offset);
        sqlite3_mutex_leave(handleMutex);
        if (rc != SQLITE_OK) {
            setReadFailure(*m_connection, rc);
            return std::nullopt;
        }
    }
    m_connection->clearError();
    return chunk;
}
