#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

class QObject;

// A long step of a page (deleting a system of millions of columns, exporting one) run on a worker, so that the window
// never waits for it: the page locks itself, shows the progress from its timer and takes the outcome once done(), or
// as soon as the step has ended when it asked for a notice. The step is never stopped half-way; the destructor waits
// for it. Create, watch and destroy on the main thread.
class BackgroundStep {
public:
    // How the step tells how far it has got: how much is done, out of the total given at the start or, when only the
    // step can know it (the rows it finds stored), out of the total it tells first. Any thread.
    class Progress {
    public:
        using Tell = std::function<void(qint64 amount)>;
        Progress(Tell done, Tell total) : m_done(std::move(done)), m_total(std::move(total)) {}
        void operator()(qint64 done) const { m_done(done); }
        void setTotal(qint64 total) const { m_total(total); }

    private:
        Tell m_done;
        Tell m_total;
    };
    // The step itself, on the worker: true when it succeeded; otherwise failure tells why, in plain words for the
    // player (empty when nothing says why).
    using Work = std::function<bool(const Progress& progress, QString& failure)>;
    // Runs on the main thread once the step is done(), posted to the main thread's event loop by the worker as it
    // ends; it does not run when the step has been destroyed before.
    using Notice = std::function<void()>;

    // A step whose total is known before it starts.
    BackgroundStep(qint64 total, Work work, Notice whenDone = {});
    // A step that tells its total itself; until it does, it is at 0.
    explicit BackgroundStep(Work work, Notice whenDone = {});
    ~BackgroundStep();
    BackgroundStep(const BackgroundStep&) = delete;
    BackgroundStep& operator=(const BackgroundStep&) = delete;

    bool done() const { return m_done.load(std::memory_order_acquire); }
    // How far the step has got, from 0 to 100.
    int percent() const;
    // Once done(): whether it succeeded, and why not.
    bool succeeded() const { return m_succeeded; }
    const QString& failure() const { return m_failure; }

private:
    std::atomic<qint64> m_total;
    std::atomic<qint64> m_progress{0};
    std::atomic<bool> m_done{false};
    bool m_succeeded = false;
    QString m_failure;
    // Runs the notice on the main thread when the worker ends; null without a notice.
    std::unique_ptr<QObject> m_endNotice;
    std::thread m_worker;
};
