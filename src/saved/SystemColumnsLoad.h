#pragma once

#include <QString>

#include <atomic>
#include <optional>
#include <thread>

#include "data/userDBSavedColumns.h"

// Reads the columns of one saved system for the page. A small system is read at once on the calling thread through
// the user database connection; a large one on a worker thread with a read-only connection of its own, so that the
// window stays responsive while millions of columns come in. The page watches isDone() and the progress from its
// timer and takes the columns once done. Create, watch and destroy on the main thread.
class SystemColumnsLoad {
public:
    // Starts reading the columns of the system; expectedColumns (the header's column count) decides where. The
    // columns are read as stored, however many there are.
    SystemColumnsLoad(qint64 idSistema, qint64 expectedColumns);
    // Stops a worker still reading and waits for it.
    ~SystemColumnsLoad();
    SystemColumnsLoad(const SystemColumnsLoad&) = delete;
    SystemColumnsLoad& operator=(const SystemColumnsLoad&) = delete;

    // Systems from this many columns are read on a worker.
    static constexpr qint64 kBackgroundFrom = 20000;

    qint64 idSistema() const { return m_idSistema; }
    // True when the columns are read on a worker, until they are taken; false when the constructor read them.
    bool readsOnWorker() const { return m_worker.joinable(); }
    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    // How far a worker's read has got, as a percentage.
    int percentRead() const { return m_percent.load(std::memory_order_relaxed); }

    // Once done: the columns, or no value when the read failed (logged). Leaves the load empty.
    std::optional<userDB::SavedColumns> takeColumns();
    // Once done, why the columns cannot be read, in plain words for the player; empty when they were read.
    const QString& failure() const { return m_failure; }

private:
    void readOnWorker(const QString& databaseFile, qint64 expectedColumns);

    qint64 m_idSistema;
    std::optional<userDB::SavedColumns> m_columns;
    QString m_failure;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<int> m_percent{0};
    std::thread m_worker;
};
