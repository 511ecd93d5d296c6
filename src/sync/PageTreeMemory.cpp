#include "sync/PageTree.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <iterator>

namespace {

// Regions of small blocks: a page's tree takes hundreds of them.
constexpr std::size_t kRegionBytes = std::size_t(1) << 20;
// Blocks up to this size (header included) are cut from regions; larger ones get a mapping of their own.
constexpr std::size_t kLargestSmall = std::size_t(64) << 10;
// Every block keeps the alignment malloc gives, and says before its payload how it was made.
constexpr std::size_t kAlignment = alignof(std::max_align_t);
constexpr std::size_t kSmallHeader = 16;
constexpr std::size_t kLargeMark = ~std::size_t(0);
static_assert(kSmallHeader % kAlignment == 0 && kSmallHeader >= sizeof(std::size_t));

// The size class of a small block of bytes (header included): 16-byte steps up to 128, then four steps per doubling.
int sizeClassOf(std::size_t bytes) {
    if (bytes <= 128) {
        return int((bytes + 15) / 16) - 1;
    }
    const int exponent = std::bit_width(bytes - 1) - 1;
    const std::size_t power = std::size_t(1) << exponent;
    const std::size_t step = power / 4;
    return 8 + (exponent - 7) * 4 + int((bytes - power + step - 1) / step) - 1;
}

std::size_t sizeOfClass(int sizeClass) {
    if (sizeClass < 8) {
        return std::size_t(sizeClass + 1) * 16;
    }
    const int exponent = 7 + (sizeClass - 8) / 4;
    const std::size_t power = std::size_t(1) << exponent;
    return power + std::size_t((sizeClass - 8) % 4 + 1) * (power / 4);
}

std::size_t& markOf(void* payload) {
    return *reinterpret_cast<std::size_t*>(static_cast<char*>(payload) - sizeof(std::size_t));
}

} // namespace

// A block with a mapping of its own, on the list of such blocks.
struct PageTree::Memory::Large {
    Large* previous;
    Large* next;
    std::size_t bytes;
};

namespace {

constexpr std::size_t kLargeHeader =
    (sizeof(PageTree::Memory::Large) + sizeof(std::size_t) + kAlignment - 1) / kAlignment * kAlignment;

} // namespace

void* PageTree::Memory::SystemMapping(std::size_t bytes) {
    void* region = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return region == MAP_FAILED ? nullptr : region;
}

PageTree::Memory::~Memory() {
    release();
}

void PageTree::Memory::trimHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void PageTree::Memory::release() {
    for (void* region : m_regions) {
        munmap(region, kRegionBytes);
    }
    m_regions.clear();
    while (m_large != nullptr) {
        Large* next = m_large->next;
        munmap(m_large, m_large->bytes);
        m_large = next;
    }
    m_next = m_end = nullptr;
    std::fill(std::begin(m_freed), std::end(m_freed), nullptr);
    m_mapped = 0;
}

PageTree::Ending PageTree::Memory::run(const std::function<void()>& parse, std::size_t pageBytes) {
    m_work.start(pageBytes);
    // Only the parser's C frames lie between here and a block refused, and none of them holds anything but the
    // blocks, which release() gives back.
    if (setjmp(m_escape) != 0) {
        release();
        return m_ending;
    }
    parse();
    return Ending::Parsed;
}

void PageTree::Memory::end(Ending ending) {
    m_ending = ending;
    std::longjmp(m_escape, 1);
}

void* PageTree::Memory::map(std::size_t bytes) {
    if (m_mapped + bytes > kBudget) {
        end(Ending::PastBudget);
    }
    void* region = m_mapping(bytes);
    if (region == nullptr) {
        // The parser has no way to go on without memory, nor to fail: the parse ends here, as past the budget.
        end(Ending::MappingRefused);
    }
    m_mapped += bytes;
    m_peak = std::max(m_peak, m_mapped);
    return region;
}

void* PageTree::Memory::allocateSmall(int sizeClass) {
    if (void* freed = m_freed[sizeClass]) {
        m_freed[sizeClass] = *static_cast<void**>(freed);
        return freed;
    }
    const std::size_t bytes = sizeOfClass(sizeClass);
    if (std::size_t(m_end - m_next) < bytes) {
        m_regions.reserve(m_regions.size() + 1);
        m_next = static_cast<char*>(map(kRegionBytes));
        m_regions.push_back(m_next);
        m_end = m_next + kRegionBytes;
    }
    void* payload = m_next + kSmallHeader;
    m_next += bytes;
    markOf(payload) = std::size_t(sizeClass);
    return payload;
}

void* PageTree::Memory::allocateLarge(std::size_t size) {
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = (kLargeHeader + size + page - 1) / page * page;
    auto* large = static_cast<Large*>(map(bytes));
    *large = Large{nullptr, m_large, bytes};
    if (m_large != nullptr) {
        m_large->previous = large;
    }
    m_large = large;
    void* payload = reinterpret_cast<char*>(large) + kLargeHeader;
    markOf(payload) = kLargeMark;
    return payload;
}

void* PageTree::Memory::allocate(void* memory, std::size_t size) {
    auto* self = static_cast<Memory*>(memory);
    if (self->m_stop.load(std::memory_order_relaxed)) {
        self->end(Ending::Stopped);
    }
    // A block past the budget could never be given; refused here, its size with a header cannot wrap around either.
    if (size > kBudget) {
        self->end(Ending::PastBudget);
    }
    if (!self->m_work.block()) {
        self->end(Ending::PastWork);
    }
    const std::size_t bytes = kSmallHeader + std::max<std::size_t>(size, 1);
    return bytes <= kLargestSmall ? self->allocateSmall(sizeClassOf(bytes)) : self->allocateLarge(size);
}

void PageTree::Memory::deallocate(void* memory, void* payload) {
    if (payload == nullptr) {
        return;
    }
    auto* self = static_cast<Memory*>(memory);
    const std::size_t mark = markOf(payload);
    if (mark != kLargeMark) {
        *static_cast<void**>(payload) = self->m_freed[mark];
        self->m_freed[mark] = payload;
        return;
    }
    auto* large = reinterpret_cast<Large*>(static_cast<char*>(payload) - kLargeHeader);
    (large->previous != nullptr ? large->previous->next : self->m_large) = large->next;
    if (large->next != nullptr) {
        large->next->previous = large->previous;
    }
    self->m_mapped -= large->bytes;
    munmap(large, large->bytes);
}
