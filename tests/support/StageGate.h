/*
 * Takes the engine's log lines through a sink, stores each one, and blocks the logging thread when
 * a line equals the chosen stage. One mutex guards the lines and the flags, since the worker
 * writes them while the test's thread reads them. A test calls holdAt() before the stage begins,
 * then waitUntilHeld(), and release() to let the worker go on.
 */
#pragma once

#include <QTest>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/EngineLog.h"

// Holds the run's worker as it begins a chosen stage (the engine traces each stage's start with the name of its
// worker) until released; keeps the engine's trace.
class StageGate {
public:
    // The sink shares ownership of the gate, so the gate lives as long as any copy of the sink
    // that may still log.
    static EngineLog sink(const std::shared_ptr<StageGate>& gate) {
        return [gate](const std::string& line) { gate->trace(line); };
    }
    void holdAt(const std::string& stageThread) {
        const std::lock_guard lock(m_mutex);
        m_hold = stageThread;
        m_held = m_released = false;
    }
    bool waitUntilHeld() {
        // The event loop keeps running during this wait, and the mutex is taken only for each look
        // at the flag, so the worker can still log.
        return QTest::qWaitFor([this] {
            const std::lock_guard lock(m_mutex);
            return m_held;
        });
    }
    void release() {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        // With the name cleared, a later start of the same stage is not held.
        m_hold.clear();
        m_changed.notify_all();
    }
    int count(const std::string& prefix) const {
        const std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                              [&](const std::string& line) { return line.starts_with(prefix); }));
    }

private:
    void trace(const std::string& line) {
        std::unique_lock lock(m_mutex);
        m_lines.push_back(line);
        // The whole line must match here, while count() compares only the beginning.
        if (line == m_hold) {
            m_held = true;
            m_changed.wait(lock, [this] { return m_released; });
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_hold;
    bool m_held = false;
    bool m_released = false;
    std::vector<std::string> m_lines;
};
