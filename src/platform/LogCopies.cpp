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

// A reader of the file of the copy's own, begun once the copy holds its turn. A copy of the log takes no commit past
// the one that a reader of the file still reads, so that the copy goes no further than this reader's commit, however
// many commits the program's other connections make before the copy begins: the file's size at that commit is all
// the room the copy needs.
class LogEnd {
public:
    explicit LogEnd(const char* path) {
        m_state = sqlite3_open_v2(path, &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
        if (m_state != SQLITE_OK)
            return;
        // Never the file's last connection while the copy's own is open; should it be, it leaves the log as it is.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        m_state = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        if (m_state == SQLITE_OK)
            m_state = readFile(m_db);
    }
    ~LogEnd() {
        if (m_db != nullptr && sqlite3_get_autocommit(m_db) == 0)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
    LogEnd(const LogEnd&) = delete;
    LogEnd& operator=(const LogEnd&) = delete;

    // SQLITE_OK while it reads the file; the code that kept it from reading otherwise.
    int state() const { return m_state; }
    sqlite3* reader() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    int m_state = SQLITE_ERROR;
};

// How many times a copy reserves its room again for the commits that came meanwhile, before it goes on without them.
constexpr int kReservingRounds = 4;

// Changes whenever another connection has committed since the last call on db; -1 when it cannot be read.
qint64 dataVersion(sqlite3* db) {
    StatementGuard guard;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &guard.statement, nullptr) != SQLITE_OK ||
        sqlite3_step(guard.statement) != SQLITE_ROW) {
        return -1;
    }
    return sqlite3_column_int64(guard.statement, 0);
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
    // A connection open read-only copies nothing: there is no room to reserve for it.
    if (sqlite3_db_readonly(db, "main") == 1)
        return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    for (int round = 1;; ++round) {
        const qint64 before = dataVersion(db);
        const LogEnd end(m_path.constData());
        if (end.state() != SQLITE_OK)
            return end.state();
        if (const int rc = reserveRoom(end.reader()); rc != SQLITE_OK)
            return rc;
        // A commit made while the room was reserved would be left out of the copy (its pages, and those of earlier
        // commits that it changes again): the copy would stop short, and the file alone mix older and newer pages.
        // Its room is reserved too, unless commits keep coming.
        if (round < kReservingRounds && dataVersion(db) != before)
            continue;
        return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    }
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

int LogCopies::reserveRoom(sqlite3* reader) {
    const DatabaseSize size = databaseSize(reader);
    if (size.pages < 0)
        return sqlite3_errcode(reader) != SQLITE_OK ? sqlite3_errcode(reader) : SQLITE_ERROR;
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
