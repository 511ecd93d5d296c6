#pragma once

#include <string>

// Holds a worker inside SQLite, so that a test sees the page while the worker is certainly still busy: on every
// SQLite connection opened while the gate lives, the first statement whose text holds the fragment (in any case),
// after the given number of such statements have passed, holds its thread as it begins, until release(). Only one
// statement is held. One gate at a time; create, release and destroy it on the test's thread. Destroying it releases
// a held thread.
class SqliteGate {
public:
    explicit SqliteGate(std::string fragment, int passing = 0);
    ~SqliteGate();
    SqliteGate(const SqliteGate&) = delete;
    SqliteGate& operator=(const SqliteGate&) = delete;

    // Waits, without running the event loop, until a thread is held; false when none is held within a minute.
    bool waitUntilHeld();
    void release();
};
