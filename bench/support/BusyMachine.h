#pragma once

#include <atomic>
#include <thread>
#include <vector>

// One loop spinning on every processor while it lives, so that the program's threads are preempted at any moment.
class BusyMachine {
public:
    BusyMachine();
    ~BusyMachine();
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_loops;
};
