#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sync/ParseWork.h"

struct GumboInternalNode;

// A downloaded page as a browser with scripting on builds it: the tree of Debian's HTML5 parser (gumbo), which
// tokenizes, reads every character reference (a numeric one past U+10FFFF as U+FFFD, which the parser alone would
// wrap around into another character) and builds tables, templates and foreign content as the HTML standard says,
// with the content of <noscript> read as text. The tree's memory is its own and goes back to the system at once when
// the tree goes, however deep the page nests; the C library is then asked to give back what the page's copies left
// in its heaps. Parse and read on one thread at a time; any thread.
class PageTree {
public:
    // How a parse of the page ended.
    enum class Ending {
        // It built the tree.
        Parsed,
        // Its memory would have passed the budget (Memory::kBudget).
        PastBudget,
        // The system refused it a region of memory.
        MappingRefused,
        // It was asked to stop (Memory::stop).
        Stopped,
        // It spent more time than it earned (ParseWork): the page nests its elements too deep.
        PastWork,
        // The content of its <noscript> elements did not settle within kNoscriptParses parses.
        NoscriptUnsettled,
    };

    // Where the parser takes its memory from: blocks cut from large regions mapped for the parse alone, a freed block
    // kept for the next one of its size, so that the tree is given back to the system whole, in one sweep, however
    // many blocks it took and whatever else the process holds. The parser cannot fail nor be stopped on its own: a
    // region or a block asked for past the budget, a block after a stop or past the parse's work (ParseWork), ends the
    // parse at once, everything given back; so does a region that the system refuses to map. The bench reads the
    // counts.
    class Memory {
    public:
        // No archive page needs more: one of 20,000 draws takes 150 to 215 MB, whatever its shape. A page that aims at
        // the parser (a tag every few bytes, thousands of attributes per tag, formatting elements the tree builder
        // copies into every paragraph) is stopped there whatever its size: no limit on its bytes or its tags could
        // tell it beforehand.
        static constexpr std::size_t kBudget = std::size_t(400) * 1024 * 1024;

        // Maps a region of bytes for the parse: the system's own mapping, or a test's. nullptr when it is refused.
        using Mapping = void* (*)(std::size_t bytes);
        static void* SystemMapping(std::size_t bytes);

        // clock: the CPU time that the parse's work is told by (ParseWork::Clock).
        explicit Memory(Mapping mapping = &SystemMapping, ParseWork::Clock clock = &ParseWork::ThreadCpuTime)
            : m_mapping(mapping), m_work(clock) {}
        ~Memory();
        Memory(const Memory&) = delete;
        Memory& operator=(const Memory&) = delete;

        // The bytes mapped for the parse now, and at most since this memory was made.
        std::size_t inUse() const { return m_mapped; }
        std::size_t peak() const { return m_peak; }
        // Gives back every region mapped.
        void release();
        // Ends the parse under way, and any later one, at its next block. Any thread.
        void stop() { m_stop.store(true, std::memory_order_relaxed); }
        bool stopped() const { return m_stop.load(std::memory_order_relaxed); }
        // The account of the parses' work: how far below its bound they stayed.
        const ParseWork& work() const { return m_work; }
        // Runs the parse of a page of pageBytes, which takes its blocks from here, on the calling thread; how it
        // ended: Parsed when the parse ran to its end, else why it was ended, everything given back.
        [[nodiscard]] Ending run(const std::function<void()>& parse, std::size_t pageBytes);

        // Asks the C library to give the system back the free memory it keeps: what a page's copies and its reading
        // left behind, in the heaps of the threads that held them.
        static void trimHeap();

        static void* allocate(void* memory, std::size_t size);
        static void deallocate(void* memory, void* block);

        struct Large;

    private:
        // The sizes that small blocks are rounded up to, each with the freed blocks kept for reuse.
        static constexpr int kSizeClasses = 44;

        void* allocateSmall(int sizeClass);
        void* allocateLarge(std::size_t size);
        // Maps a region of bytes for the parse, or ends it when that would pass the budget or the system refuses it.
        void* map(std::size_t bytes);
        // Ends the parse under way, for the reason given.
        [[noreturn]] void end(Ending ending);

        Mapping m_mapping;
        ParseWork m_work;
        std::vector<void*> m_regions;
        Large* m_large = nullptr;
        char* m_next = nullptr;
        char* m_end = nullptr;
        void* m_freed[kSizeClasses] = {};
        std::size_t m_mapped = 0;
        std::size_t m_peak = 0;
        std::atomic<bool> m_stop{false};
        std::jmp_buf m_escape;
        // Why the parse under way was ended, for run() to tell once it is back there.
        Ending m_ending = Ending::Parsed;
    };

    // How many times at most the page is parsed again to read the content of its <noscript> elements as text: each
    // parse can only find more of it, and a page that still finds more after that many is refused.
    static constexpr int kNoscriptParses = 4;

    // The page (UTF-8) parsed; none when its <noscript> content did not settle within kNoscriptParses parses, or the
    // parse was ended by its memory (past the budget, refused by the system, stopped, or past its work), ending then
    // telling why when given. The memory, when given, must outlive the tree; else the tree keeps its own.
    static std::optional<PageTree> Parse(QByteArray utf8, Memory* memory = nullptr, Ending* ending = nullptr);

    PageTree(PageTree&&) noexcept;
    PageTree& operator=(PageTree&&) noexcept;
    ~PageTree();

    // The <html> element of the tree.
    const GumboInternalNode& root() const;
    // Whether the reading of the tree was asked to stop (Memory::stop).
    bool stopped() const { return m_memory->stopped(); }
    // What the parser's budget leaves beside the tree, for the reading of it.
    std::size_t budgetLeft() const { return Memory::kBudget - std::min(m_memory->inUse(), Memory::kBudget); }
    // Where in the source the page's own end stands: the later of the end tags "</body>" and "</html>" that the tree
    // builder acted on (one inside a template, a select, a table, a noscript or a comment ends nothing, as in a
    // browser); -1 when none did.
    qint64 endOffset() const;

private:
    PageTree(QByteArray source, std::unique_ptr<Memory> own, Memory* memory);
    // Parses the source until its <noscript> content settles; how the parse ended.
    Ending build();

    QByteArray m_source;
    std::unique_ptr<Memory> m_ownMemory;
    Memory* m_memory = nullptr;
    const GumboInternalNode* m_root = nullptr;
};
