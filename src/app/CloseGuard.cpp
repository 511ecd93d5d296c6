/*
 * Holds a window's close back while registered writes run, then repeats it. mayClose notes the
 * running writes in m_awaited and starts a timer; watch_Action polls until nothing is writing,
 * then either reports a failure or closes the window, whose close event asks mayClose again. That
 * second pass stops the workers.
 */
#include "app/CloseGuard.h"

#include <algorithm>

#include <QWidget>

#include "platform/Log.h"

CloseGuard::CloseGuard(QWidget& window) : QObject(&window), m_window(window) {
    m_watch.setInterval(kWatchMilliseconds);
    connect(&m_watch, &QTimer::timeout, this, &CloseGuard::watch_Action);
}

void CloseGuard::addWrite(Write write) {
    m_writes.push_back(std::move(write));
}

void CloseGuard::addWorker(std::function<void()> stopAndJoin) {
    m_workers.push_back(std::move(stopAndJoin));
}

bool CloseGuard::anyWriting() const {
    return std::any_of(m_writes.begin(), m_writes.end(), [](const Write& write) { return write.isWriting(); });
}

bool CloseGuard::mayClose() {
    if (isWaiting())
        return false;
    m_awaited.clear();
    for (std::size_t index = 0; index < m_writes.size(); ++index) {
        if (m_writes[index].isWriting())
            m_awaited.push_back(index);
    }
    if (!m_awaited.empty()) {
        Log::write(QStringLiteral("wMain.Close - the window closes once the writes have ended"));
        m_watch.start();
        emit waitingChanged(true);
        return false;
    }
    for (const std::function<void()>& stopAndJoin : m_workers)
        stopAndJoin();
    return true;
}

void CloseGuard::watch_Action() {
    // Looks at all writes, so one begun during the wait prolongs it, though its failure is not
    // judged below.
    if (anyWriting())
        return;
    // Must precede close(): an active timer means waiting, and mayClose would refuse again.
    m_watch.stop();
    const bool failed = std::any_of(m_awaited.begin(), m_awaited.end(),
                                    [this](std::size_t index) { return m_writes[index].lastFailed(); });
    if (failed) {
        Log::write(QStringLiteral("wMain.Close - a write failed: the window stays open"));
        emit waitingChanged(false);
        return;
    }
    m_window.close();
}
