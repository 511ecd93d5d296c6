/*
 * Ties a process-wide atomic flag to an object's lifetime, with release stores paired with acquire
 * loads.
 */
#include "platform/ReadOnlyRun.h"

#include <atomic>

namespace {

std::atomic<bool> g_on{false};

} // namespace

ReadOnlyRun::ReadOnlyRun() {
    g_on.store(true, std::memory_order_release);
}

ReadOnlyRun::~ReadOnlyRun() {
    g_on.store(false, std::memory_order_release);
}

bool ReadOnlyRun::isOn() {
    return g_on.load(std::memory_order_acquire);
}
