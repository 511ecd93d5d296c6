#pragma once

#include <cstddef>
#include <cstdint>

// The bound on the work of one parse of a page: the parse earns CPU time as it goes, and is ended once the time its
// thread has spent passes what it has earned. It earns kPerParse and kPerByte for every byte of the page at the start,
// and kPerBlock for every block of memory it takes.
//
// Why blocks and bytes: the parser builds a node, a list or a text for every few bytes it reads, and takes a block of
// memory for each, so a parse that does what its page asks of it spends a little per byte and a little per block,
// whatever the page's shape (rows after rows, rows nested in the cells of the rows before them, a tag every three
// bytes, thousands of attributes, long texts). A page that nests its elements deep is different: for every element it
// opens, the parser walks its whole stack of open elements and its list of formatting elements (the scope checks,
// the reopening of formatting elements, the adoption of misnested ones), so each element costs as much as the depth
// it stands at, and the page as much as the square of its depth, with still one block per element. Neither the
// parser nor any pass over the page before it can tell that depth (only the parse itself knows which tags nest), and
// the parser cannot be asked to stop walking: what it comes back to us for is its memory, block after block, so the
// account is kept there.
//
// Why a parse that reads its page stays far below the bound: every such shape spends well under a tenth of what it
// earns, its blocks costing a tenth of a microsecond or so and its bytes a fraction of kPerByte, so a slower machine
// or an instrumented build of the program reads the same pages. Why only a deep page passes it: its cost per element
// grows with every level, and some thousands of levels down an element costs more than the blocks it takes earn;
// what it earned at the start carries it a little further, and then the parse is ended. A page refused so has spent
// about what it earned at the start, a twentieth of a second and a fraction of a second per megabyte: as long as a
// page of the same size that nests nothing would take.
//
// Why the CPU time of the parse's own thread: a busy machine lends the parse less of a core, not more work, and must
// not make a page unreadable. The clock is a system call, so it is read once every kBlocksPerReading blocks only;
// the blocks of a deep page come close enough together for that, at any depth, since the parse ends before they
// come far apart. One parse at a time, on the thread that runs it.
class ParseWork {
public:
    // What a parse earns: nanoseconds of CPU time per block it takes, and per byte of its page.
    static constexpr std::int64_t kPerBlock = 2'000;
    static constexpr std::int64_t kPerByte = 100;
    // And once, whatever the page: a small page takes tens of microseconds, but its first blocks may cost a thousand
    // times that once in a while (the faults of memory touched for the first time, a cache emptied by a busy machine),
    // which a few blocks and bytes would not cover.
    static constexpr std::int64_t kPerParse = 50'000'000;
    // How many blocks a parse takes between two readings of the clock.
    static constexpr int kBlocksPerReading = 256;

    // The CPU time that the calling thread has spent, in nanoseconds from a start of its own: the system's clock, or
    // a test's.
    using Clock = std::int64_t (*)();
    static std::int64_t ThreadCpuTime();

    explicit ParseWork(Clock clock = &ThreadCpuTime) : m_clock(clock) {}

    // Opens the account of a parse of a page of bytes, on the thread that is to run it.
    void start(std::size_t bytes);
    // Counts a block that the parse takes; false once the time spent since start() has passed what it has earned.
    [[nodiscard]] bool block();
    // The largest share of its earnings that a parse has spent at a reading of the clock, since this account was
    // made: how far below the bound the parses stayed.
    double peakShare() const { return m_peakShare; }

private:
    Clock m_clock;
    std::int64_t m_start = 0;
    std::int64_t m_earned = 0;
    int m_untilReading = kBlocksPerReading;
    double m_peakShare = 0;
};
