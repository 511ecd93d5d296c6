#include "platform/BackgroundStep.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

// Posts the notice to the main thread's event loop, where it runs unless the step has gone meanwhile.
void post(std::weak_ptr<int> alive, BackgroundStep::Notice whenDone) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!whenDone || application == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [alive = std::move(alive), whenDone = std::move(whenDone)] {
            if (!alive.expired()) {
                whenDone();
            }
        },
        Qt::QueuedConnection);
}

} // namespace

BackgroundStep::BackgroundStep(qint64 total, Work work, Notice whenDone)
    : m_total(total), m_worker([this, work = std::move(work), whenDone = std::move(whenDone),
                                alive = std::weak_ptr<int>(m_alive)]() mutable {
          const Progress progress([this](qint64 done) { m_progress.store(done, std::memory_order_relaxed); },
                                  [this](qint64 total) { m_total.store(total, std::memory_order_relaxed); });
          m_succeeded = work(progress, m_failure);
          m_done.store(true, std::memory_order_release);
          post(std::move(alive), std::move(whenDone));
      }) {}

BackgroundStep::BackgroundStep(Work work, Notice whenDone) : BackgroundStep(0, std::move(work), std::move(whenDone)) {}

BackgroundStep::~BackgroundStep() {
    m_worker.join();
}

int BackgroundStep::percent() const {
    const qint64 total = m_total.load(std::memory_order_relaxed);
    // Nothing is done of a step that has not told its total yet.
    if (total <= 0)
        return 0;
    const qint64 done = std::clamp<qint64>(m_progress.load(std::memory_order_relaxed), 0, total);
    return static_cast<int>(done * 100 / total);
}
