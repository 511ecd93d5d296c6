/*
 * Registers an SQLite auto extension that puts a statement trace on each new connection, and
 * blocks the traced thread on a condition variable when the chosen statement begins. The SQLite
 * callbacks are plain functions without a gate object, so the state is one static struct guarded
 * by its mutex. The worker sets held and waits for released; the test's thread waits for held and
 * sets released.
 */
#include "SqliteGate.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

struct GateState {
    std::mutex mutex;
    std::condition_variable changed;
    std::string fragment;
    int passing = 0;
    bool held = false;
    bool released = false;
};

GateState& gate() {
    static GateState state;
    return state;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// SQLite calls this on the thread that runs the statement, so blocking here blocks the worker. The
// text shows placeholders, not the values bound to them.
int onStatement(unsigned, void*, void*, void* text) {
    GateState& state = gate();
    std::unique_lock lock(state.mutex);
    if (state.held || state.released ||
        lowered(static_cast<const char*>(text)).find(state.fragment) == std::string::npos)
        return 0;
    // With passing = 2, the first two matching statements count it down to 0 and the third is
    // held.
    if (state.passing > 0) {
        --state.passing;
        return 0;
    }
    state.held = true;
    state.changed.notify_all();
    // Waiting gives up the mutex, without which release() could never set the flag.
    state.changed.wait(lock, [&state] { return state.released; });
    return 0;
}

int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

void (*entryPoint())() {
    return reinterpret_cast<void (*)()>(&onOpen);
}

} // namespace

SqliteGate::SqliteGate(std::string fragment, int passing) {
    GateState& state = gate();
    {
        const std::lock_guard lock(state.mutex);
        state.fragment = lowered(std::move(fragment));
        state.passing = passing;
        state.held = false;
        state.released = false;
    }
    sqlite3_auto_extension(entryPoint());
}

SqliteGate::~SqliteGate() {
    // The released flag stays set until another gate is made, so connections that still carry the
    // trace run on unhindered.
    release();
    sqlite3_cancel_auto_extension(entryPoint());
}

bool SqliteGate::waitUntilHeld() {
    GateState& state = gate();
    std::unique_lock lock(state.mutex);
    return state.changed.wait_for(lock, std::chrono::minutes(1), [&state] { return state.held; });
}

void SqliteGate::release() {
    GateState& state = gate();
    const std::lock_guard lock(state.mutex);
    state.released = true;
    state.changed.notify_all();
}
