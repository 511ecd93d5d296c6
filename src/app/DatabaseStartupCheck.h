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
// finds damage, a copy of the file kept beside it (DatabaseFiles::keepCopy). The pages use the file meanwhile: it
// keeps a write-ahead log, so the check reads the file as it stood when the check began, and neither waits for the
// pages' reads and writes nor holds them up. A file that cannot be checked now (busy, a failing disk) is logged, not
// told. Create, stop and destroy on the main thread.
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
    // Runs on the worker with "check" just before the check reads the file; tests hold the check there.
    using Trace = std::function<void(const std::string& step)>;

    // Starts checking the database file at path.
    DatabaseStartupCheck(const QString& path, Tell tell, Trace trace = {});
    // Stops the check.
    ~DatabaseStartupCheck() override;
    DatabaseStartupCheck(const DatabaseStartupCheck&) = delete;
    DatabaseStartupCheck& operator=(const DatabaseStartupCheck&) = delete;

    // True once the worker has ended (what it found may still be on its way to the main thread). Any thread.
    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    // True once the worker has ended and the damage it found, if any, has been told. Main thread.
    bool isOver() const { return isDone() && !m_telling.load(std::memory_order_acquire); }
    // Interrupts the check, waits for the worker to end and drops what it found: nothing is told after this.
    void stop();

private:
    void work(const QString& path, const Trace& trace);
    void report(const DatabaseCheck::Finding& finding);
    bool stopping() const { return m_stopping.load(std::memory_order_acquire); }

    Tell m_tell;
    // Opened, used and closed by the worker; an interrupt from the main thread is safe at any of those times.
    DbSQLite m_db;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_done{false};
    // Set while the damage found is on its way to the main thread.
    std::atomic<bool> m_telling{false};
    std::thread m_worker;
};
