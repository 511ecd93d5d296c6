#pragma once

#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/userDB.h"
#include "platform/Log.h"

// Reads a list of columns (a saved system's, a matrix's) from the user database for a page. A short list is read
// at once on the calling thread through the user database connection; a long one on a worker thread with a
// read-only connection of its own, so that the window stays responsive while millions of columns come in. A short
// list that meets a long write of the program's own (which locks the file on the rollback journal) goes to the worker
// too, which reads it once the write has ended: the main thread never waits for such a write. The page
// watches isDone() and the progress from its timer and takes the columns once done. Create, watch and destroy on
// the main thread.
template <typename Columns> class ColumnsLoad {
public:
    // Reads the columns on that connection, telling progress how far it has got; a read that progress stops gives
    // no value. No value either when the columns cannot be read, with the reason in plain words for the player in
    // failure.
    using Read =
        std::function<std::optional<Columns>(DbSQLite& db, const userDB::RowsRead& progress, QString* failure)>;

    // Lists from this many rows are read on a worker.
    static constexpr qint64 kBackgroundFrom = 20000;

    // Starts reading a list of about expectedRows rows, which decides where it is read. what names the read in the
    // log line of a worker's connection that cannot be opened.
    ColumnsLoad(qint64 expectedRows, Read read, QString what) : m_read(std::move(read)), m_what(std::move(what)) {
        if (!userDB::uDB) {
            DbStatement::LogMissingConnection();
            m_failure = userDB::LastFailureReason();
            m_done.store(true, std::memory_order_release);
            return;
        }
        if (expectedRows < kBackgroundFrom) {
            m_columns = m_read(*userDB::uDB, {}, &m_failure);
            if (m_columns || !userDB::GaveWayToLongWrite()) {
                m_done.store(true, std::memory_order_release);
                return;
            }
            // A long write of the program's own has the file locked: a worker waits for it, the page showing its
            // progress meanwhile, so that the window is never held for it.
            m_failure.clear();
        }
        m_worker = std::thread(&ColumnsLoad::readOnWorker, this, userDB::uDB->databaseFile());
    }
    // Stops a worker still reading and waits for it.
    ~ColumnsLoad() {
        m_stop.store(true, std::memory_order_release);
        if (m_worker.joinable())
            m_worker.join();
    }
    ColumnsLoad(const ColumnsLoad&) = delete;
    ColumnsLoad& operator=(const ColumnsLoad&) = delete;

    // True when the columns are read on a worker, until they are taken; false when the constructor read them.
    bool readsOnWorker() const { return m_worker.joinable(); }
    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    // How far a worker's read has got, as a percentage.
    int percentRead() const { return m_percent.load(std::memory_order_relaxed); }

    // Once done: the columns, or no value when they cannot be read (logged). Leaves the load empty.
    std::optional<Columns> takeColumns() {
        if (!isDone())
            return std::nullopt;
        if (m_worker.joinable())
            m_worker.join();
        return std::exchange(m_columns, std::nullopt);
    }
    // Once done, why the columns cannot be read, in plain words for the player; empty when they were read.
    const QString& failure() const { return m_failure; }

private:
    void readOnWorker(const QString& databaseFile) {
        DbSQLite db;
        db.setDatabaseFile(databaseFile);
        if (db.Connect(Database::OpenMode::ReadOnly)) {
            const auto progress = [this](qint64 rowsRead, qint64 rowsTotal) {
                m_percent.store(
                    static_cast<int>(std::min<qint64>(100, rowsRead * 100 / std::max<qint64>(rowsTotal, 1))),
                    std::memory_order_relaxed);
                return !m_stop.load(std::memory_order_acquire);
            };
            do {
                m_failure.clear();
                m_columns = m_read(db, progress, &m_failure);
            } while (!m_columns && userDB::GaveWayToLongWrite(db) && waitForLongWrite(db));
        } else {
            m_failure = userDB::FailureReason(db);
            Log::write(m_what + QStringLiteral(": %1 - %2").arg(db.errorCode()).arg(db.errorMessage()));
        }
        m_done.store(true, std::memory_order_release);
    }

    // Waits until no long write of the program's own holds the file; false when the load is stopped meanwhile.
    bool waitForLongWrite(const DbSQLite& db) const {
        while (db.writesHeld()) {
            if (m_stop.load(std::memory_order_acquire))
                return false;
            std::this_thread::sleep_for(kLongWriteLook);
        }
        return !m_stop.load(std::memory_order_acquire);
    }

    // How often a worker looks whether the long write it waits for has ended; stopping it waits no longer.
    static constexpr std::chrono::milliseconds kLongWriteLook{20};

    const Read m_read;
    const QString m_what;
    std::optional<Columns> m_columns;
    QString m_failure;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<int> m_percent{0};
    std::thread m_worker;
};
