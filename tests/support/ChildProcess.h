#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

// A program run by a test in a process of its own, started with posix_spawn, which the thread sanitizer follows: once
// Qt's QProcess has started a child, the sanitizer loses track of how threads that started later synchronise, and
// reports races between them that are none. Its standard input and output are pipes to the test, its standard error
// the test's own. Ended (killed, when it still runs) and waited for when destroyed. Main thread.
class ChildProcess {
public:
    // Starts the program with the arguments, in the test's environment with the variables given ("NAME=value") put in.
    ChildProcess(const QString& program, const QStringList& arguments, const QStringList& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // Writes the bytes to its standard input; false when they could not be written.
    bool write(const QByteArray& bytes);
    // Closes its standard input, so that it reads the end of it.
    void closeInput();
    // The next line it writes on its standard output, without its line end; none when it ends its output first, or
    // writes no line for a minute.
    std::optional<QByteArray> readLine();
    // Sends it the signal; false when it could not.
    bool signal(int number) const;
    // Stops it (SIGSTOP) and waits until every thread of it has stopped, as the system reports it; false when it
    // could not be stopped or ended meanwhile.
    [[nodiscard]] bool stop();
    // Lets it go on after a stop; false when it could not.
    bool resume() const;
    // Waits for it to end: its exit code; -1 when it ended by a signal or was not started.
    int wait();

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    QByteArray m_read;
};
