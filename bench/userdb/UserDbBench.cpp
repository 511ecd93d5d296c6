// Saving and reading back a large saved system: every five-number column of 30 numbers (142,506 columns), saved
// through userDB in one transaction, and read back through the compact streaming read, as is the largest system,
// every column of 55 numbers (3,478,761 columns).

#include "BenchDatabases.h"
#include "IntegralSystems.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

namespace {

// Bytes held through operator new, and the most held since the last reset: the read's own memory.
std::atomic<long long> g_heapInUse{0};
std::atomic<long long> g_heapPeak{0};

// Lowers the recorded peak to what is held now, so a later peak minus the figure taken just before
// gives only the growth since this call.
void resetPeak() {
    g_heapPeak.store(g_heapInUse.load());
}

// Choosing 5 of 30 gives 30·29·28·27·26 / 120 = 142,506 columns, the figure in the save
// benchmark's name; another value here would make that name wrong.
constexpr int kNumbers = 30;

// Generating the columns and opening the database copy happen before the loop, so only the saves
// are timed. All three passes write to the same copy.
void BM_SaveSystemOf142506Columns(benchmark::State& state) {
    const auto columns = IntegralSystems::columns(kNumbers);
    BenchDatabases::UserDatabaseCopy database;
    if (!database.ready()) {
        state.SkipWithError("cannot open a copy of the user database");
        return;
    }
    for (auto _ : state) {
        const std::optional<qint64> id = IntegralSystems::save(kNumbers, columns);
        if (!id) {
            // SkipWithError only marks the run as failed and does not leave the function, so the
            // return has to follow it.
            state.SkipWithError("the save failed");
            return;
        }
        benchmark::DoNotOptimize(*id);
    }
    state.counters["columns"] = static_cast<double>(columns.size());
}
BENCHMARK(BM_SaveSystemOf142506Columns)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadSystemColumnsStreamed(benchmark::State& state) {
    const auto numbers = static_cast<int>(state.range(0));
    const auto columns = IntegralSystems::columns(numbers);
    BenchDatabases::UserDatabaseCopy database;
    // The save runs only when the copy is ready. A copy that did not open and a save that failed
    // both arrive here as an empty id.
    const std::optional<qint64> id = database.ready() ? IntegralSystems::save(numbers, columns) : std::nullopt;
    if (!id) {
        state.SkipWithError("cannot prepare the saved system");
        return;
    }
    long long peakBytes = 0;
    for (auto _ : state) {
        // The heap baseline is read before the peak is lowered, and both come before the read, so
        // the columns kept for comparison are not charged to it.
        const long long heapBefore = g_heapInUse.load();
        resetPeak();
        // An argument of 1 resets SQLite's own high-water mark to its current use; the call after
        // the read passes 0 and leaves the mark alone.
        sqlite3_memory_highwater(1);
        const long long sqliteBefore = sqlite3_memory_used();
        const auto read = userDB::readSystemColumns(*id);
        // Adds the growth of two separate allocators. A heap going from 40 MB to a peak of 52 and
        // SQLite going from 2 to 5 give 12 + 3 = 15 MB. The two peaks need not fall at the same
        // moment, so the sum can exceed the true joint peak.
        const long long used = (g_heapPeak.load() - heapBefore) + (sqlite3_memory_highwater(0) - sqliteBefore);
        peakBytes = std::max(peakBytes, used);
        if (!read || read->size() != static_cast<qsizetype>(columns.size())) {
            state.SkipWithError("the read did not give every column back");
            return;
        }
        benchmark::DoNotOptimize(read->numbers(read->size() - 1));
    }
    state.counters["columns"] = static_cast<double>(columns.size());
    state.counters["read_peak_MB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadSystemColumnsStreamed)->Arg(kNumbers)->Arg(55)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Counting allocator for the read's memory figure. Sizes are kept in a header in front of each block.
namespace {

// Moving forward by the strictest ordinary alignment keeps the returned pointer aligned: with 16,
// a block at 0x1000 is handed out as 0x1010.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Only the requested size is counted, not the header. A request for zero bytes still yields a
// distinct, non-null pointer, because the header is always allocated.
void* countedAlloc(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    // fetch_add returns the total before the addition, so the size is added once more to get the
    // total after it.
    const long long now = g_heapInUse.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    long long peak = g_heapPeak.load();
    // A failed exchange reloads peak, so the loop ends either when this total is stored or when
    // another thread has recorded one at least as high.
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void countedFree(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    // Steps back to the start of the block, where countedAlloc wrote the size. The size must be
    // read before the block is freed.
    void* block = static_cast<char*>(pointer) - kHeader;
    g_heapInUse.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(block)));
    std::free(block);
}

} // namespace

// These replacements serve the whole program and belong together: every delete below expects the
// header that countedAlloc puts in front of a block.
void* operator new(std::size_t size) {
    return countedAlloc(size);
}
void* operator new[](std::size_t size) {
    return countedAlloc(size);
}
void operator delete(void* pointer) noexcept {
    countedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    countedFree(pointer);
}
// The size passed in is ignored, since the header already holds it.
void operator delete(void* pointer, std::size_t) noexcept {
    countedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    countedFree(pointer);
}

BENCHMARK_MAIN();
