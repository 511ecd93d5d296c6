#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class LogCopies;
struct sqlite3;

// Copies the write-ahead log of one database file into the file, on a thread and a connection of its own, so that
// no thread that writes ever does it: a connection that commits asks for it, and goes on at once. Each pass copies
// what it can without waiting for a reader or a writer (a passive checkpoint); while a reader keeps part of the log
// from being copied, it tries again a little later, until the file alone holds every commit. A pass begins only once
// the disk holds the room the copy needs, so that the file alone stays whole whatever the disk does; a pass that the
// disk refuses (full, failing) is logged and tried again at the next request. Create and destroy on one thread;
// request, pause and resume from any.
class LogCheckpointer {
public:
    // Starts its thread, paused as many times as given; its copies go through copies, which must outlive it.
    LogCheckpointer(QString path, LogCopies& copies, int pauses = 0);
    // Waits for a pass under way to end, and for the thread; its connection is closed then.
    ~LogCheckpointer();
    LogCheckpointer(const LogCheckpointer&) = delete;
    LogCheckpointer& operator=(const LogCheckpointer&) = delete;

    // Asks for a pass as soon as the thread is free. Never waits.
    void request();
    // Waits for a pass under way to end, which is never cut short (the file alone would be unreadable until the next
    // pass); no pass begins until as many resume() calls have come, so that the file and its log stand still
    // meanwhile. Requests made meanwhile are run once it resumes.
    void pause();
    void resume();

private:
    enum class Pass { Complete, Incomplete, Failed };
    void run(std::stop_token stop);
    Pass checkpoint();
    bool openConnection();

    const QString m_path;
    LogCopies& m_copies;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_passEnded;
    bool m_requested = false;
    bool m_passRunning = false;
    int m_pauses = 0;
    // The thread's connection, opened at its first pass and closed when the thread ends; the thread's alone.
    sqlite3* m_db = nullptr;
    bool m_failureLogged = false;
    std::jthread m_thread;
};
