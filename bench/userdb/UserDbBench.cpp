// Saving and reading back a large saved system: every five-number column of 30 numbers (142,506 columns), saved
// through userDB in one transaction and read back through the compact streaming read.

#include "ShippedUserDatabase.h"

#include "data/DbSQLite.h"
#include "data/userDB.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Bytes held through operator new, and the most held since the last reset: the read's own memory.
std::atomic<long long> g_heapInUse{0};
std::atomic<long long> g_heapPeak{0};

void resetPeak() {
    g_heapPeak.store(g_heapInUse.load());
}

constexpr int kNumbers = 30;

// The 142,506 columns, each its five numbers ascending.
std::vector<std::array<qint64, 5>> allColumnsOf30() {
    std::vector<std::array<qint64, 5>> columns;
    for (qint64 a = 1; a <= kNumbers; ++a)
        for (qint64 b = a + 1; b <= kNumbers; ++b)
            for (qint64 c = b + 1; c <= kNumbers; ++c)
                for (qint64 d = c + 1; d <= kNumbers; ++d)
                    for (qint64 e = d + 1; e <= kNumbers; ++e)
                        columns.push_back({a, b, c, d, e});
    return columns;
}

bool save(const std::vector<std::array<qint64, 5>>& columns, qint64& id) {
    SS01_SISTEMI sistema;
    sistema.SS01_NOME = QStringLiteral("Integrale di 30 numeri");
    sistema.SS01_TOT_NUMERI = kNumbers;
    sistema.SS01_IDX_GARANZIA = 0;
    sistema.SS01_GARANZIA_DEL = 5;
    sistema.SS01_GARANZIA_CON = 5;
    sistema.SS01_TOT_COLONNE = static_cast<qint64>(columns.size());
    const bool saved =
        userDB::saveSystem(sistema, static_cast<qint64>(columns.size()), [&](qint64 index, SS02_COLONNE& colonna) {
            const auto& numbers = columns[static_cast<size_t>(index)];
            colonna.SS02_NCOL = index + 1;
            colonna.SS02_NUM1 = numbers[0];
            colonna.SS02_NUM2 = numbers[1];
            colonna.SS02_NUM3 = numbers[2];
            colonna.SS02_NUM4 = numbers[3];
            colonna.SS02_NUM5 = numbers[4];
        });
    id = sistema.SS01_ID;
    return saved;
}

void BM_SaveSystemOf142506Columns(benchmark::State& state) {
    const auto columns = allColumnsOf30();
    ShippedUserDatabase database;
    if (!database.ready()) {
        state.SkipWithError("cannot open a copy of the user database");
        return;
    }
    for (auto _ : state) {
        qint64 id = 0;
        if (!save(columns, id)) {
            state.SkipWithError("the save failed");
            return;
        }
        benchmark::DoNotOptimize(id);
    }
    state.counters["columns"] = static_cast<double>(columns.size());
}
BENCHMARK(BM_SaveSystemOf142506Columns)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadSystemColumnsStreamed(benchmark::State& state) {
    const auto columns = allColumnsOf30();
    ShippedUserDatabase database;
    qint64 id = 0;
    if (!database.ready() || !save(columns, id)) {
        state.SkipWithError("cannot prepare the saved system");
        return;
    }
    long long peakBytes = 0;
    for (auto _ : state) {
        const long long heapBefore = g_heapInUse.load();
        resetPeak();
        sqlite3_memory_highwater(1);
        const long long sqliteBefore = sqlite3_memory_used();
        const auto read = userDB::readSystemColumns(id);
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
BENCHMARK(BM_ReadSystemColumnsStreamed)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Counting allocator for the read's memory figure. Sizes are kept in a header in front of each block.
namespace {

constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAlloc(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    const long long now = g_heapInUse.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    long long peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void countedFree(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    g_heapInUse.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(block)));
    std::free(block);
}

} // namespace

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
void operator delete(void* pointer, std::size_t) noexcept {
    countedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    countedFree(pointer);
}

BENCHMARK_MAIN();
