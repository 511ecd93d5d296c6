// Times a full refresh of the archive page, as shown on screen, on a synthetic archive of 20,000 draws.
#include "SyntheticArchive.h"

#include <QApplication>

#include "archive/contStorico.h"
#include "data/DbSQLite.h"
#include "data/mDB.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Makes the synthetic archive of that many draws the module connection.
void UseArchive(qint64 draws) {
    QString error;
    if (!SyntheticArchive::UseCachedArchive(QStringLiteral(DORVANE_SYNTHETIC_DIR), {draws, 1}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
}

// Every list refilled: 3,000 draws with their records, both rankings, the summaries and the block lists.
void BM_RefreshData(benchmark::State& state) {
    UseArchive(state.range(0));
    contStorico page;
    page.resize(1260, 719);
    page.show();
    for (auto _ : state)
        page.RefreshData();
    state.counters["draws"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RefreshData)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same refresh followed by painting the whole page once, as the user then sees it.
void BM_RefreshDataAndPaint(benchmark::State& state) {
    UseArchive(state.range(0));
    contStorico page;
    page.resize(1260, 719);
    page.show();
    for (auto _ : state) {
        page.RefreshData();
        benchmark::DoNotOptimize(page.grab());
    }
    state.counters["draws"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RefreshDataAndPaint)->Arg(20000)->Unit(benchmark::kMillisecond);

// The sync asks for both ranks of each of a new draw's five numbers, refilling the list before each lookup.
void BM_RankLookupsOfOneDraw(benchmark::State& state) {
    UseArchive(state.range(0));
    contStorico page;
    for (auto _ : state) {
        qint64 sum = 0;
        for (const qint64 number : {3, 17, 29, 41, 55}) {
            sum += page.RefreshRitardatari() ? page.GetPosRitardo(number) : 0;
            sum += page.RefreshFrequenti() ? page.GetPosFrequenza(number) : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RankLookupsOfOneDraw)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mDB::DB.reset();
    return 0;
}
