/*
 * Keeps the processors busy with spinning threads, at least one because hardware_concurrency() may
 * return 0.
 */
#include "BusyMachine.h"

#include <algorithm>

BusyMachine::BusyMachine() {
    for (unsigned i = 0; i < std::max(1U, std::thread::hardware_concurrency()); ++i)
        m_loops.emplace_back([this] {
            while (!m_stop.load(std::memory_order_relaxed)) {
            }
        });
}

BusyMachine::~BusyMachine() {
    // Set before joining, or the first join would never return.
    m_stop = true;
    for (std::thread& loop : m_loops)
        loop.join();
}
