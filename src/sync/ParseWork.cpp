/*
 * Holds a parse's CPU time to an allowance earned per parse, per page byte and per block; start()
 * must precede block().
 */
#include "sync/ParseWork.h"

#include <time.h>

#include <algorithm>

std::int64_t ParseWork::ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void ParseWork::start(std::size_t bytes) {
    m_earned = kPerParse + std::int64_t(bytes) * kPerByte;
    m_untilReading = kBlocksPerReading;
    m_start = m_clock();
}

bool ParseWork::block() {
    m_earned += kPerBlock;
    // Between clock readings a block passes unchecked, so an overrun shows only at the next
    // reading.
    if (--m_untilReading > 0) {
        return true;
    }
    m_untilReading = kBlocksPerReading;
    const std::int64_t spent = m_clock() - m_start;
    m_peakShare = std::max(m_peakShare, double(spent) / double(m_earned));
    return spent <= m_earned;
}
