/*
 * Starts a child program with its standard input and output joined to the test, and exchanges
 * lines with it. The constructor makes both channels and spawns the child; write and readLine then
 * use the test's ends, with bytes past the current line kept in m_read for the next call. A
 * positive m_pid means a child that has not been waited for yet. Both wait and stop set it back to
 * -1 once the child's end is collected, so that no later signal goes to a process number the
 * system may have given away again.
 */
#include "ChildProcess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long readLine waits for a line before it gives up: a guard against a child that hangs, never a measure.
constexpr int kLineWaitMs = 60 * 1000;

// The test's environment with the variables given put in, each in place of one of the same name.
std::vector<QByteArray> environmentWith(const QStringList& added) {
    std::vector<QByteArray> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const QByteArray text(*variable);
        // The name keeps its equals sign, so that "PATH=" matches "PATH=/bin" but not
        // "PATHS=/bin".
        const QByteArray name = text.left(text.indexOf('=') + 1);
        bool replaced = false;
        for (const QString& other : added)
            replaced = replaced || other.toLocal8Bit().startsWith(name);
        if (!replaced)
            variables.push_back(text);
    }
    for (const QString& other : added)
        variables.push_back(other.toLocal8Bit());
    return variables;
}

// The pointers lead into the texts' own buffers: the vector must stay alive and unchanged while
// they are used. The null at the end marks where argv and envp stop.
std::vector<char*> pointersTo(std::vector<QByteArray>& texts) {
    std::vector<char*> pointers;
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Setting the descriptor to -1 makes a second close harmless, where the number might by then
// belong to another file.
void closeDescriptor(int& descriptor) {
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

} // namespace

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, const QStringList& environment) {
    // The input is a socket, which a write after the child's end refuses without the signal that a pipe raises.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        for (int descriptor : {input[0], input[1], output[0], output[1]})
            closeDescriptor(descriptor);
        return;
    }
    std::vector<QByteArray> argumentTexts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argumentTexts.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> variables = environmentWith(environment);
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<char*> envp = pointersTo(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made here stay open in the child, while the originals, marked close-on-exec,
    // vanish there. So the child holds no copy of the test's end of its input, and closeInput lets
    // it read the end.
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        m_pid = pid;
    // The test gives up the child's ends too: while it held the writing end of the output,
    // readLine would never see that output end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    m_input = input[1];
    m_output = output[0];
}

ChildProcess::~ChildProcess() {
    closeInput();
    closeDescriptor(m_output);
    if (started()) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
}

bool ChildProcess::write(const QByteArray& bytes) {
    qsizetype done = 0;
    while (m_input >= 0 && done < bytes.size()) {
        const ssize_t wrote =
            ::send(m_input, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (wrote < 0 && errno != EINTR)
            return false;
        // An interrupted send counts as nothing written and is tried again; a partial one goes on
        // from where it stopped.
        done += wrote > 0 ? wrote : 0;
    }
    return m_input >= 0;
}

void ChildProcess::closeInput() {
    closeDescriptor(m_input);
}

std::optional<QByteArray> ChildProcess::readLine() {
    for (;;) {
        if (const qsizetype end = m_read.indexOf('\n'); end >= 0) {
            const QByteArray line = m_read.left(end);
            m_read.remove(0, end + 1);
            return line;
        }
        pollfd ready{m_output, POLLIN, 0};
        // The wait starts anew for each piece that arrives; a closed output counts as a wait that
        // ran out.
        const int polled = m_output >= 0 ? ::poll(&ready, 1, kLineWaitMs) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t got = ::read(m_output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        m_read.append(buffer, got);
    }
}

bool ChildProcess::signal(int number) const {
    return started() && ::kill(m_pid, number) == 0;
}

bool ChildProcess::stop() {
    if (!signal(SIGSTOP))
        return false;
    int status = 0;
    pid_t changed = -1;
    do {
        // WUNTRACED makes waitpid return for a stop as well as for an end.
        changed = ::waitpid(m_pid, &status, WUNTRACED);
    } while (changed < 0 && errno == EINTR);
    if (changed == m_pid && WIFSTOPPED(status))
        return true;
    // It ended meanwhile, and was waited for.
    if (changed == m_pid)
        m_pid = -1;
    return false;
}

bool ChildProcess::resume() const {
    return signal(SIGCONT);
}

int ChildProcess::wait() {
    if (!started())
        return -1;
    int status = 0;
    pid_t ended = -1;
    do {
        ended = ::waitpid(m_pid, &status, 0);
    } while (ended < 0 && errno == EINTR);
    m_pid = -1;
    // An exit with code 3 gives 3; an end by SIGKILL gives -1.
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
