#include "platform/BackgroundStep.h"

#include <algorithm>
#include <utility>

BackgroundStep::BackgroundStep(qint64 total, Work work)
    : m_total(total), m_worker([this, work = std::move(work)] {
          const Progress progress([this](qint64 done) { m_progress.store(done, std::memory_order_relaxed); },
                                  [this](qint64 total) { m_total.store(total, std::memory_order_relaxed); });
          m_succeeded = work(progress, m_failure);
          m_done.store(true, std::memory_order_release);
      }) {}

BackgroundStep::BackgroundStep(Work work) : BackgroundStep(0, std::move(work)) {}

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
