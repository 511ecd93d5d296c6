// Times every statistics query on synthetic archives of 20,000 and 100,000 draws.
#include "BenchDatabases.h"
#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "data/mDBStatistics.h"

#include <benchmark/benchmark.h>

namespace {

// A year in the middle of both archives (they start on 2 January 2000, four draws a day).
constexpr qint64 kYear = 2005;
constexpr qint64 kNumber = 17;

template <typename Query> void Run(benchmark::State& state, Query query) {
    BenchDatabases::useSyntheticArchive(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(query());
    }
    state.counters["draws"] = static_cast<double>(state.range(0));
}

#define STATISTICS_BENCHMARK(name, expression)                                                                         \
    void name(benchmark::State& state) {                                                                               \
        Run(state, [] { return expression; });                                                                         \
    }                                                                                                                  \
    BENCHMARK(name)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)

// The pair and triple windows, the twin window.
STATISTICS_BENCHMARK(BM_PairFrequencies, mDB::GetRs_StatsFreqAmbi());
STATISTICS_BENCHMARK(BM_TripleFrequencies, mDB::GetRs_StatsFreqTerni());
STATISTICS_BENCHMARK(BM_TwinFrequencies, mDB::GetRs_StatsFreqGemelli1());
STATISTICS_BENCHMARK(BM_TwinPairFrequencies, mDB::GetRs_StatsFreqGemelli2());
STATISTICS_BENCHMARK(BM_TwinTripleFrequencies, mDB::GetRs_StatsFreqGemelli3());

// The companion numbers of one number.
STATISTICS_BENCHMARK(BM_CompanionNumbers, mDB::GetNumeriSimpatici(kNumber));

// The delay forecast table with the break point of each of its rows, as the forecast window fills it.
qint64 ForecastWithBreakPoints() {
    qint64 sum = 0;
    auto table = mDB::GetRsPronosticoRitardi(QString(), QStringLiteral("order by NUMERO asc"));
    for (; table && !table->eof(); table->moveNext()) {
        sum += mDB::GetRs_ST05_ValoreMedio(table->field(QStringLiteral("NUMERO"))->integerValue(),
                                           table->field(QStringLiteral("RIT_MEDIO"))->integerValue());
    }
    return sum;
}
STATISTICS_BENCHMARK(BM_ForecastWithBreakPoints, ForecastWithBreakPoints());

// The archive view's list of draws, and its aggregates.
STATISTICS_BENCHMARK(BM_Newest3000Draws, mDB::GetRs_ESXX(3000));
STATISTICS_BENCHMARK(BM_BlockPatterns, mDB::GetRs_Gruppi11());
STATISTICS_BENCHMARK(BM_BlockTotals, mDB::GetRs_Gruppi11Tot());
STATISTICS_BENCHMARK(BM_Sums, mDB::GetRs_MediaSomme());
STATISTICS_BENCHMARK(BM_EvenOdd, mDB::GetRs_PariDispari());
STATISTICS_BENCHMARK(BM_Distances, mDB::GetRs_Distanze());

// The outings chart of one number and year.
STATISTICS_BENCHMARK(BM_OutingsPerMonth, mDB::GetRs_ESXX_SumAnnoMesi(kYear, kNumber));

// The rankings and the algorithm rules.
STATISTICS_BENCHMARK(BM_DelayRanking, mDB::GetRs_ST03_Ritardatari(999));
STATISTICS_BENCHMARK(BM_FrequencyRanking, mDB::GetRs_ST03_Frequenti(999));
STATISTICS_BENCHMARK(BM_DelayRanks1To10, mDB::GetRs_ST03_RitardatariDaA(1, 10));
STATISTICS_BENCHMARK(BM_FrequencyRanks1To10, mDB::GetRs_ST03_FrequentiDaA(1, 10));
STATISTICS_BENCHMARK(BM_LastDraws1To10, mDB::GetRs_UltimeEstrazioniDaA(1, 10));
STATISTICS_BENCHMARK(BM_LastDrawsDelayRanks1To10, mDB::GetRs_UltimeEstrazioniPosRitardoDaA(1, 10));
STATISTICS_BENCHMARK(BM_LastDrawsFrequencyRanks1To10, mDB::GetRs_UltimeEstrazioniPosFrequenzaDaA(1, 10));

// The delay chart of one number.
STATISTICS_BENCHMARK(BM_DelaysOfANumber,
                     mDB::GetRs_ST05(QStringLiteral("where ST05_NUMBER = 17 order by ST05_ID asc")));
STATISTICS_BENCHMARK(BM_OutingCount, mDB::GetRs_ST05_TotUscite(kNumber));
STATISTICS_BENCHMARK(BM_MaximumDelay, mDB::GetRs_ST05_MaxValore(kNumber));
STATISTICS_BENCHMARK(BM_AverageDelay, mDB::GetRs_ST05_ValoreMedio(kNumber, 0));
STATISTICS_BENCHMARK(BM_CurrentDelay, mDB::GetRs_ST05_RitardoAttuale(kNumber));

} // namespace

BENCHMARK_MAIN();
