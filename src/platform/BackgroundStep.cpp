#include "platform/BackgroundStep.h"

#include <algorithm>
#include <utility>

BackgroundStep::BackgroundStep(qint64 total, Work work)
    : m_total(total), m_worker([this, work = std::move(work)] {
          m_succeeded = work([this](qint64 done) { m_progress.store(done, std::memory_order_relaxed); }, m_failure);
          m_done.store(true, std::memory_order_release);
      }) {}

BackgroundStep::~BackgroundStep() {
    m_worker.join();
}

int BackgroundStep::percent() const {
    const qint64 done = std::clamp<qint64>(m_progress.load(std::memory_order_relaxed), 0, std::max<qint64>(m_total, 1));
    return static_cast<int>(done * 100 / std::max<qint64>(m_total, 1));
}
