#include "platform/LogCopies.h"

#include <QFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/SqliteConnection.h"

namespace {

// The kernel's own reservation, keeping the file's size: blocks the file already has are left as they are, and none
// of its bytes changes, whatever another connection writes into it meanwhile.
int reserveWithFallocate(int descriptor, const char*, qint64 bytes) {
    while (::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, bytes) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

struct DatabaseSize {
    qint64 pages = -1;
    int pageSize = 0;
};

// The size of the database at the commit the connection reads; no pages when it cannot be read.
DatabaseSize databaseSize(sqlite3* db) {
    StatementGuard guard;
    if (sqlite3_prepare_v2(db, "SELECT page_count, page_size FROM pragma_page_count(), pragma_page_size()", -1,
                           &guard.statement, nullptr) != SQLITE_OK ||
        sqlite3_step(guard.statement) != SQLITE_ROW) {
        return {};
    }
    return {sqlite3_column_int64(guard.statement, 0), sqlite3_column_int(guard.statement, 1)};
}

bool sameFile(const struct stat& first, const struct stat& second) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

std::atomic<LogCopies::Reservation> LogCopies::s_reservation{reserveWithFallocate};

LogCopies::LogCopies(const QString& path) : m_path(QFile::encodeName(path)) {}

LogCopies::~LogCopies() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

LogCopies::Reservation LogCopies::setReservation(Reservation reservation) {
    return s_reservation.exchange(reservation != nullptr ? reservation : reserveWithFallocate);
}

int LogCopies::copy(sqlite3* db, int& logged, int& copied) {
    // Outside the turn: the read may wait for another connection's lock.
    readFile(db);
    std::lock_guard turn(m_turn);
    const int rc = reserveRoom(db);
    return rc == SQLITE_OK ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) : rc;
}

int LogCopies::leave(sqlite3* db) {
    std::lock_guard turn(m_turn);
    const int rc = reserveRoom(db);
    return rc == SQLITE_OK ? sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) : rc;
}

void LogCopies::close(sqlite3* db) {
    if (db == nullptr)
        return;
    // A connection open read-only never copies the log as it closes: it closes at once, without waiting for a turn.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        return;
    }
    const bool read = readFile(db) == SQLITE_OK;
    std::lock_guard turn(m_turn);
    if (!read || reserveRoom(db) != SQLITE_OK)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

int LogCopies::reserveRoom(sqlite3* db) {
    const DatabaseSize size = databaseSize(db);
    if (size.pages < 0)
        return sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : SQLITE_ERROR;
    const qint64 bytes = size.pages * size.pageSize;
    const int file = descriptor();
    if (bytes <= 0 || file < 0)
        return SQLITE_OK;
    const int error = s_reservation.load()(file, m_path.constData(), bytes);
    if (error == 0 || error == EOPNOTSUPP || error == ENOSYS)
        return SQLITE_OK;
    return error == ENOSPC || error == EDQUOT ? SQLITE_FULL : SQLITE_IOERR;
}

int LogCopies::descriptor() {
    if (m_descriptor < 0)
        m_descriptor = ::open(m_path.constData(), O_RDWR | O_CLOEXEC);
    struct stat opened {};
    struct stat named {};
    if (m_descriptor < 0 || ::fstat(m_descriptor, &opened) != 0 || ::stat(m_path.constData(), &named) != 0 ||
        !sameFile(opened, named)) {
        return -1;
    }
    return m_descriptor;
}
