/*
 * Passes each line to Qt's debug output and to the newest living capture. One mutex guards which
 * capture that is, and another in each capture guards its lines; write takes them in that order.
 */
#include "platform/Log.h"

#include <QDebug>
#include <QStringList>

#include <mutex>

namespace Log {

struct Capture::State {
    mutable std::mutex mutex;
    QStringList lines;
};

namespace {

std::mutex g_sinkMutex;
Capture::State* g_capture = nullptr;

} // namespace

void write(const QString& line) {
    std::lock_guard lock(g_sinkMutex);
    if (g_capture != nullptr) {
        // The sink's lock is still held here, so a capture being destroyed on another thread
        // cannot free its state during the append.
        std::lock_guard stateLock(g_capture->mutex);
        g_capture->lines.append(line);
    }
    qDebug().noquote() << line;
}

Capture::Capture() : m_state(std::make_unique<State>()), m_previous(nullptr) {
    std::lock_guard lock(g_sinkMutex);
    m_previous = g_capture;
    g_capture = m_state.get();
}

Capture::~Capture() {
    std::lock_guard lock(g_sinkMutex);
    // Captures must end in the reverse order of their creation, or this would bring back the wrong
    // one.
    g_capture = m_previous;
}

QStringList Capture::lines() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->lines;
}

bool Capture::contains(const QString& fragment) const {
    const QStringList all = lines();
    for (const QString& line : all) {
        if (line.contains(fragment)) {
            return true;
        }
    }
    return false;
}

void Capture::clear() {
    std::lock_guard lock(m_state->mutex);
    m_state->lines.clear();
}

} // namespace Log
