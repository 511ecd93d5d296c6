#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "data/DatabaseCheck.h"
#include "data/DbSQLite.h"

// The whole check of the user database that the start leaves to a worker, so that the window never waits for a read
// of the whole file, however many systems it holds: SQLite's quick check on a connection of its own and, when it
// finds damage, a copy of the file kept beside it, with its log, exactly as the player left them
// (DatabaseFiles::keepCopy); neither the check nor its close copies the log into the file first. The pages read the
// file meanwhile; nothing writes to it until the check has cleared it: the check's connection holds the file's writes
// from its creation, so that any write of the pages is refused at once with the reason, and hands them back only once
// the file was found sound or its copy kept. Then, and only then, a file found sound is switched to its write-ahead
// log (Database::useWriteAheadLog); a damaged one keeps its rollback journal, so that it stays byte for byte the file
// already kept until something is written to it. The start's own first writes (the upgrade of a file of an earlier
// version) run on the check's connection at that point, before the writes are handed back, so that no write of the
// pages comes before them. A file that cannot be checked now (busy, a failing disk) is logged, not told, and cleared.
// Create, stop and destroy on the main thread.
class DatabaseStartupCheck : public QObject {
    Q_OBJECT
public:
    // What the check did about a file it found damaged (its findings are in the log): the copy kept of the file, or
    // why none was.
    struct Damage {
        std::optional<QString> copy;
        QString whyNoCopy;
    };
    // Receives the damage found, on the main thread, unless the check was stopped before.
    using Tell = std::function<void(const Damage&)>;
    // Runs on the worker once the check has ended, unless it was stopped, with the check's connection, which still
    // holds the file's writes: whether the file was found sound, damaged or not checkable now. What it writes there
    // comes before any write of the pages. Not run when the check's connection could not be opened or could not hold
    // the writes. It must not wait for the main thread.
    using Cleared = std::function<void(DbSQLite& db)>;
    // Runs on the worker with "check" just before the check reads the file, and on the thread that stops the check
    // with "stop" once the stop is asked, before it waits for the worker: a test holds the check at the one and lets it
    // go at the other, so that the check ends stopped before it has cleared the file. Any thread.
    using Trace = std::function<void(const std::string& step)>;

    // Holds the writes of the database file at path and starts checking it.
    DatabaseStartupCheck(const QString& path, Tell tell, Cleared cleared = {}, Trace trace = {});
    // Stops the check.
    ~DatabaseStartupCheck() override;
    DatabaseStartupCheck(const DatabaseStartupCheck&) = delete;
    DatabaseStartupCheck& operator=(const DatabaseStartupCheck&) = delete;

    // True once the worker has ended (what it found may still be on its way to the main thread). Any thread.
    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    // True once the worker has ended and the damage it found, if any, has been told. Main thread.
    bool isOver() const { return isDone() && !m_telling.load(std::memory_order_acquire); }
    // True once the worker has ended and had come to its verdict on the file without being stopped first: the file
    // was found sound, its copy was kept, or it could not be checked now. Final once the check is stopped. Any thread.
    bool hasCleared() const { return m_cleared.load(std::memory_order_acquire); }
    // Interrupts the check, waits for the worker to end and drops what it found: nothing is told after this.
    void stop();

private:
    void work(const Cleared& cleared);
    void report(const DatabaseCheck::Finding& finding);
    bool stopping() const { return m_stopping.load(std::memory_order_acquire); }

    Tell m_tell;
    const Trace m_trace;
    // Opened, used and closed by the worker; an interrupt from the main thread is safe at any of those times.
    DbSQLite m_db;
    // Taken on the main thread as the check is created, handed back by the worker.
    Database::WriteHold m_hold;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_cleared{false};
    // Set while the damage found is on its way to the main thread.
    std::atomic<bool> m_telling{false};
    std::thread m_worker;
};
