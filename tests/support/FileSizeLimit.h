#pragma once

#include <csignal>
#include <sys/resource.h>

// While alive, no file this process writes grows past the given bytes: the kernel refuses the write past them with
// EFBIG ("File too large"), as it refuses a write to a full disk, for root too. The signal the kernel sends along is
// ignored meanwhile, or it would end the tests. Create and destroy on one thread; it holds for every thread.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};
