#pragma once

#include <functional>
#include <memory>
#include <thread>

#include <QObject>
#include <QString>
#include <QTimer>

#include "platform/RecordSet.h"

class DbSQLite;

// One search of a statistics window: a query of the archive run on a worker thread with a read-only connection of
// its own, watched from the main thread by a timer that ticks every 300 ms. The worker touches nothing but the
// search's shared state: it stores the whole result there and flags it done (release), and also asks for a tick
// at once, so that the result shows as soon as it exists. The tick on the main thread (acquire) joins the worker
// and emits finished. A search that finds nothing or fails ends too, with its outcome.
//
// Stopping (stop() or destroying the search, as closing its window does) interrupts the running query and joins
// the worker; nothing is killed and nothing outlives the search. Main thread only, apart from the worker itself.
class StatsSearch : public QObject {
    Q_OBJECT
public:
    // Runs on the worker with its connection; returns the rows, or null for no rows or a failure (the
    // connection's error tells them apart).
    using Query = std::function<std::unique_ptr<RecordSet>(DbSQLite& db)>;

    enum class Outcome {
        Rows,   // takeResult() gives the rows
        NoRows, // the query ran and found nothing
        Failed, // the archive could not be opened or the query failed (logged)
    };
    Q_ENUM(Outcome)

    static constexpr int kPollMilliseconds = 300;

    explicit StatsSearch(Query query, QObject* parent = nullptr);
    ~StatsSearch() override;

    // Starts the search on the archive file of the archive connection mDB::DB. False, starting nothing, while a
    // search runs; without an archive connection the search ends at the next tick as failed.
    bool start();
    // Interrupts a running search and waits for its worker; finished is not emitted.
    void stop();
    bool isRunning() const { return m_run != nullptr; }

    // The rows of the last search that ended with Outcome::Rows; the caller takes them over.
    std::unique_ptr<RecordSet> takeResult() { return std::move(m_result); }

signals:
    void finished(StatsSearch::Outcome outcome);

private:
    struct Run;

    static void work(Run& run, const Query& query);
    void poll();

    Query m_query;
    QTimer m_timer;
    std::shared_ptr<Run> m_run;
    std::thread m_worker;
    std::unique_ptr<RecordSet> m_result;
};
