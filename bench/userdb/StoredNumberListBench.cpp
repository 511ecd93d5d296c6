// Reading a saved header's number list as a damaged header may hold it: 20,000 to 320,000 entries. The read keeps
// at most 55 numbers and must cost time linear in the entries, both when the board's numbers come over and over
// (the read stops looking at pieces once it has all 55) and when one number is repeated (every piece is read).
#include "data/StoredNumberList.h"

#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

enum Shape { WholeBoardAgainAndAgain, OneNumberAgainAndAgain };

QString oversizedList(qint64 entries, Shape shape) {
    QStringList pieces;
    pieces.reserve(entries);
    for (qint64 k = 0; k < entries; ++k)
        pieces << QString::number(shape == WholeBoardAgainAndAgain ? 55 - k % 56 : 7);
    return pieces.join(u',');
}

void BM_ReadOversizedStoredNumberList(benchmark::State& state) {
    const QString stored = oversizedList(state.range(0), static_cast<Shape>(state.range(1)));
    // The read's one log line per run is part of its cost, but thousands of them on the console are not.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    qsizetype kept = 0;
    for (auto _ : state) {
        const QList<int> numbers = StoredNumberList::read(stored);
        kept = numbers.size();
        benchmark::DoNotOptimize(numbers.data());
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadOversizedStoredNumberList)
    ->ArgsProduct({{20000, 40000, 80000, 160000, 200000, 320000}, {WholeBoardAgainAndAgain}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOversizedStoredNumberList)
    ->ArgsProduct({{20000, 40000, 80000, 160000, 200000, 320000}, {OneNumberAgainAndAgain}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
