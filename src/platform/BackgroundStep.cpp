#include "platform/BackgroundStep.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <utility>

namespace {

// Takes, on the thread that made the step, the event that the step's worker posts as it ends, and runs the notice.
// The event is Qt's own, made and delivered by Qt under its lock of the event queue; nothing the worker made travels
// with it, so the step's outcome is read through done() alone. Pending events go with the receiver when the step goes.
class EndNotice final : public QObject {
public:
    explicit EndNotice(BackgroundStep::Notice notice) : m_notice(std::move(notice)) {}

    static QEvent::Type type() {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }

    bool event(QEvent* event) override {
        if (event->type() != type())
            return QObject::event(event);
        // The notice may let the step go, and this receiver with it.
        const BackgroundStep::Notice notice = m_notice;
        notice();
        return true;
    }

private:
    const BackgroundStep::Notice m_notice;
};

} // namespace

BackgroundStep::BackgroundStep(qint64 total, Work work, Notice whenDone)
    : m_total(total), m_endNotice(whenDone ? std::make_unique<EndNotice>(std::move(whenDone)) : nullptr),
      m_worker([this, work = std::move(work), endNotice = m_endNotice.get()] {
          const Progress progress([this](qint64 done) { m_progress.store(done, std::memory_order_relaxed); },
                                  [this](qint64 total) { m_total.store(total, std::memory_order_relaxed); });
          m_succeeded = work(progress, m_failure);
          m_done.store(true, std::memory_order_release);
          if (endNotice != nullptr)
              QCoreApplication::postEvent(endNotice, new QEvent(EndNotice::type()));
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
