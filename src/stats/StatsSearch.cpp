#include "stats/StatsSearch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "data/DbSQLite.h"
#include "data/mDB.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"

// What the worker and the main thread share for one search. The worker writes outcome and result, then sets done
// with release; the main thread reads them only after it has seen done with acquire. The connection is opened by
// the worker and closed only when the run is dropped, after the worker has been joined, so that an interrupt from
// the main thread never meets a connection being closed.
struct StatsSearch::Run {
    QString archivePath;
    DbSQLite db;
    std::atomic<bool> stopping{false};
    std::atomic<bool> done{false};
    Outcome outcome = Outcome::Failed;
    std::unique_ptr<RecordSet> result;
    // Lets stop() wait for the worker between interrupts.
    std::mutex finishing;
    std::condition_variable finished;
};

namespace {

// How often a stopping search repeats its interrupt: one that arrives just before the query's first step is
// forgotten by SQLite, the next one is not.
constexpr std::chrono::milliseconds kInterruptRepeat{5};

} // namespace

StatsSearch::StatsSearch(Query query, QObject* parent) : QObject(parent), m_query(std::move(query)) {
    m_timer.setInterval(kPollMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &StatsSearch::poll);
}

StatsSearch::~StatsSearch() {
    stop();
}

bool StatsSearch::start() {
    if (m_run) {
        return false;
    }
    m_result.reset();
    m_run = std::make_shared<Run>();
    m_timer.start();
    if (!mDB::DB) {
        Log::write(QStringLiteral("StatsSearch - no archive connection"));
        m_run->done.store(true, std::memory_order_release);
        return true;
    }
    m_run->archivePath = mDB::DB->databaseFile();
    m_worker = std::thread([this, run = m_run, query = m_query] {
        work(*run, query);
        // The search joins this thread before it goes, so it is still there to receive the request.
        QMetaObject::invokeMethod(this, &StatsSearch::poll, Qt::QueuedConnection);
    });
    return true;
}

void StatsSearch::work(Run& run, const Query& query) {
    run.db.setDatabaseFile(run.archivePath);
    if (!run.stopping.load(std::memory_order_acquire) && run.db.Connect(Database::OpenMode::ReadOnly) &&
        !run.stopping.load(std::memory_order_acquire)) {
        run.result = query(run.db);
        run.outcome = run.result ? Outcome::Rows : run.db.error() ? Outcome::Failed : Outcome::NoRows;
    } else if (run.db.error()) {
        Log::write(QStringLiteral("StatsSearch - %1 - %2").arg(run.db.errorCode()).arg(run.db.errorMessage()));
    }
    const std::lock_guard lock(run.finishing);
    run.done.store(true, std::memory_order_release);
    run.finished.notify_all();
}

void StatsSearch::stop() {
    m_timer.stop();
    if (!m_run) {
        return;
    }
    m_run->stopping.store(true, std::memory_order_release);
    {
        std::unique_lock lock(m_run->finishing);
        while (!m_run->done.load(std::memory_order_acquire)) {
            m_run->db.interrupt();
            m_run->finished.wait_for(lock, kInterruptRepeat);
        }
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_run.reset();
}

void StatsSearch::poll() {
    if (!m_run || !m_run->done.load(std::memory_order_acquire)) {
        return;
    }
    m_timer.stop();
    if (m_worker.joinable()) {
        m_worker.join();
    }
    const Outcome outcome = m_run->outcome;
    m_result = std::move(m_run->result);
    m_run.reset();
    emit finished(outcome);
}
