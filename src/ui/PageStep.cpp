/*
 * Polls a background step with a timer and keeps the page disabled until it ends. start saves what
 * watch must restore, and watch either refreshes the percentage or finishes.
 */
#include "ui/PageStep.h"

#include <QTimer>
#include <QWidget>

#include <utility>

#include "ui/CustButton.h"

namespace {

// How often the page looks how far its step has got.
constexpr int kWatchMs = 100;

} // namespace

PageStep::PageStep(QWidget& page) : QObject(&page), m_page(page), m_timer(new QTimer(this)) {
    m_timer->setInterval(kWatchMs);
    connect(m_timer, &QTimer::timeout, this, &PageStep::watch);
}

PageStep::~PageStep() = default;

void PageStep::start(CustButton& button, const QString& running, std::unique_ptr<BackgroundStep> step, Ended ended) {
    m_step = std::move(step);
    m_button = &button;
    // Saved before the first watch call overwrites the caption with the progress text.
    m_caption = button.Caption();
    m_running = running;
    m_ended = std::move(ended);
    m_page.setEnabled(false);
    m_timer->start();
    watch();
}

void PageStep::watch() {
    if (!m_step->done()) {
        m_button->setCaption(QStringLiteral("%1 %2%").arg(m_running).arg(m_step->percent()));
        return;
    }
    m_timer->stop();
    // Taking the step out first makes isRunning false, and emptying m_ended before the call lets
    // the callback start another step.
    const std::unique_ptr<BackgroundStep> step = std::move(m_step);
    m_button->setCaption(m_caption);
    m_page.setEnabled(true);
    m_lastFailed = !step->succeeded();
    std::exchange(m_ended, {})(*step);
}
