#include "platform/LogCheckpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <utility>

#include "platform/Log.h"
#include "platform/LogCopies.h"

namespace {

// How soon a pass that a reader cut short is tried again: readers of the program end within seconds, and a pass
// that finds nothing new to copy costs next to nothing.
constexpr std::chrono::milliseconds kRetryAfter{150};

} // namespace

LogCheckpointer::LogCheckpointer(QString path, LogCopies& copies, int pauses)
    : m_path(std::move(path)), m_copies(copies), m_pauses(pauses),
      m_thread([this](std::stop_token stop) { run(std::move(stop)); }) {}

LogCheckpointer::~LogCheckpointer() {
    m_thread.request_stop();
    m_thread.join();
}

void LogCheckpointer::request() {
    {
        std::lock_guard lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_one();
}

void LogCheckpointer::pause() {
    std::unique_lock lock(m_mutex);
    ++m_pauses;
    // Not interrupted: a copy cut short leaves the file alone unreadable until the next one ends.
    m_passEnded.wait(lock, [this] { return !m_passRunning; });
}

void LogCheckpointer::resume() {
    {
        std::lock_guard lock(m_mutex);
        --m_pauses;
    }
    m_wake.notify_one();
}

void LogCheckpointer::run(std::stop_token stop) {
    bool retry = false;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // A retry waits its time whatever comes meanwhile: the reader that cut the pass short is still there.
            if (retry)
                m_wake.wait_for(lock, stop, kRetryAfter, [] { return false; });
            else
                m_wake.wait(lock, stop, [this] { return m_requested && m_pauses == 0; });
            if (stop.stop_requested())
                break;
            if (m_pauses > 0) {
                retry = false;
                continue;
            }
            m_requested = false;
            m_passRunning = true;
        }
        const Pass pass = checkpoint();
        {
            std::lock_guard lock(m_mutex);
            m_passRunning = false;
            // A pass cut short by a reader comes again; so does one that a pause interrupted, once resumed.
            if (pass == Pass::Incomplete)
                m_requested = true;
        }
        m_passEnded.notify_all();
        retry = pass == Pass::Incomplete;
    }
    m_copies.close(std::exchange(m_db, nullptr));
}

bool LogCheckpointer::openConnection() {
    if (m_db != nullptr)
        return true;
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Log::write(QStringLiteral("LogCheckpointer - %1 - %2 - %3")
                       .arg(m_path)
                       .arg(rc)
                       .arg(QString::fromUtf8(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc))));
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    return true;
}

LogCheckpointer::Pass LogCheckpointer::checkpoint() {
    if (!openConnection())
        return Pass::Failed;
    int logged = 0;
    int copied = 0;
    const int rc = m_copies.copy(m_db, logged, copied);
    // Another program's checkpoint holds the log (the program's own copies take turns): this one comes again after it.
    if (rc == SQLITE_BUSY || rc == SQLITE_INTERRUPT)
        return Pass::Incomplete;
    if (rc != SQLITE_OK) {
        if (!std::exchange(m_failureLogged, true)) {
            Log::write(
                QStringLiteral("LogCheckpointer - %1 - %2 - %3")
                    .arg(m_path)
                    .arg(rc)
                    .arg(QString::fromUtf8(sqlite3_errcode(m_db) == rc ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc))));
        }
        return Pass::Failed;
    }
    m_failureLogged = false;
    return copied < logged ? Pass::Incomplete : Pass::Complete;
}
