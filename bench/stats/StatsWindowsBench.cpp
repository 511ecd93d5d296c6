// Times the statistics windows as the user meets them: a pair or triple search from the press of its button to the
// filled grid, the forecast window's list, the selection of a draw in the spy numbers window, the three twin
// searches, the monthly chart's lines and a click of the delay history window, on synthetic archives of 20,000
// and 100,000 draws.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>

#include "SyntheticArchive.h"
#include "data/mDB.h"
#include "platform/ListGrid.h"
#include "stats/MonthlyOutingsChart.h"
#include "stats/wStatsAndamentoRitardi.h"
#include "stats/wStatsFreqAmbi.h"
#include "stats/wStatsFreqGemelli.h"
#include "stats/wStatsFreqTerni.h"
#include "stats/wStatsPronNumRit.h"
#include "stats/wStatsPronNumSpia.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/contOptionalBox.h"

#include <benchmark/benchmark.h>

namespace {

// Makes the synthetic archive of that many draws the module connection.
void UseArchive(qint64 draws) {
    QString error;
    if (!SyntheticArchive::UseCachedArchive(QStringLiteral(DORVANE_SYNTHETIC_DIR), {draws, 1}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
}

// Presses the search button and runs the event loop until the grid is filled: the worker's query, the hand-over
// and the fill of as many rows as the limit at index range(1) lets in.
template <typename Window> void SearchToFilledGrid(benchmark::State& state) {
    UseArchive(state.range(0));
    Window window;
    window.cboMaxRis()->setCurrentIndex(static_cast<int>(state.range(1)));
    QEventLoop loop;
    QObject::connect(&window.search(), &StatsSearch::finished, &loop, &QEventLoop::quit);
    for (auto _ : state) {
        window.cmdElabora()->Push();
        loop.exec();
    }
    if (window.grdRis()->rowCount() == 0)
        state.SkipWithError("the search filled no row");
    state.counters["draws"] = static_cast<double>(state.range(0));
    state.counters["rows"] = window.grdRis()->rowCount();
}

// Pairs and triples, with the first limit (100 rows) and the last (5000).
BENCHMARK_TEMPLATE(SearchToFilledGrid, wStatsFreqAmbi)
    ->ArgsProduct({{20000, 100000}, {0, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(SearchToFilledGrid, wStatsFreqTerni)
    ->ArgsProduct({{20000, 100000}, {0, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One computation of the forecast list with every number listed, as after a click on an option box.
void BM_ForecastFill(benchmark::State& state) {
    UseArchive(state.range(0));
    wStatsPronNumRit window;
    window.filterBox(DelayForecast::Filter::Nessuno)->Push();
    for (auto _ : state) {
        window.Elabora();
    }
    state.counters["draws"] = static_cast<double>(state.range(0));
    state.counters["rows"] = window.grdRis()->rowCount();
}
BENCHMARK(BM_ForecastFill)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The three twin searches from the press of "Ricerca Gemelli" until the last of them has filled its grid.
void BM_TwinSearches(benchmark::State& state) {
    UseArchive(state.range(0));
    wStatsFreqGemelli window;
    QEventLoop loop;
    int ended = 0;
    for (int i = 0; i < wStatsFreqGemelli::kSearches; ++i) {
        QObject::connect(&window.search(i), &StatsSearch::finished, &loop, [&] {
            if (++ended == wStatsFreqGemelli::kSearches)
                loop.quit();
        });
    }
    for (auto _ : state) {
        ended = 0;
        window.cmdElabora()->Push();
        loop.exec();
    }
    state.counters["draws"] = static_cast<double>(state.range(0));
    state.counters["pairs"] = window.grdRis(1)->rowCount();
}
BENCHMARK(BM_TwinSearches)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lines of all 55 numbers for one full year of the archive, as after "Sel. tutti", read on the main thread.
void BM_MonthlyLinesOfAllNumbers(benchmark::State& state) {
    UseArchive(state.range(0));
    std::vector<std::pair<int, std::uint32_t>> numbers;
    for (int n = 1; n <= 55; ++n)
        numbers.emplace_back(n, 0x0F7FFEu);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MonthlyOutingsChart::readLines(2001, numbers));
    }
    state.counters["draws"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MonthlyLinesOfAllNumbers)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A click on a number of the delay history window: the five tiles and every recorded delay of the number.
void BM_DelayHistoryClick(benchmark::State& state) {
    UseArchive(state.range(0));
    wStatsAndamentoRitardi window;
    for (auto _ : state) {
        window.oNum()->Numeri[7] = NumberBoard::kSelected;
        emit window.oNum()->Action(7, NumberBoard::kSelected);
    }
    state.counters["draws"] = static_cast<double>(state.range(0));
    state.counters["outings"] = static_cast<double>(window.chart().data().outings);
}
BENCHMARK(BM_DelayHistoryClick)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One selection of another draw in the spy numbers window: its five companion rows computed and shown.
void BM_SpyDrawSelection(benchmark::State& state) {
    UseArchive(state.range(0));
    wStatsPronNumSpia window;
    int row = 0;
    for (auto _ : state) {
        row = row % 100 + 1;
        window.grdEstr()->setListIndex(row);
    }
    if (window.grdSimp()->rowCount() != 5)
        state.SkipWithError("the selection computed no companion rows");
    state.counters["draws"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SpyDrawSelection)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
