// Whole generation runs, all four stages, as the creation panel starts them.
#include "engine/GenerationRun.h"
#include "engine/RandomSource.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

// A fixed shuffle, so that every iteration does the same work.
GenerationInput inputFor(std::vector<std::int64_t> numeri, std::int64_t iGaranziaRidotto) {
    RandomSource random(2024);
    GenerationInput input;
    input.NumeriMescolati = MescolaNumeriSelezionati(boardSelection(numeri), random, EngineLog{});
    input.numeri = std::move(numeri);
    input.iGaranziaRidotto = iGaranziaRidotto;
    return input;
}

std::vector<std::int64_t> allNumbers() {
    std::vector<std::int64_t> numeri(55);
    std::iota(numeri.begin(), numeri.end(), 1);
    return numeri;
}

// Forty numbers with the conditions a player typically sets: sums around the average, two or three even numbers,
// no gap above 30, at most three numbers per block and at most two twins.
GenerationInput typicalConditionedInput(std::int64_t iGaranziaRidotto) {
    std::vector<std::int64_t> numeri;
    for (std::int64_t n = 1; n <= 55; ++n) {
        if (n % 4 != 0 || n > 44) {
            numeri.push_back(n);
        }
    }
    numeri.resize(40);
    GenerationInput input = inputFor(numeri, iGaranziaRidotto);
    RunConditions& c = input.conditions;
    c.bUsaSomme = true;
    c.iSommaMin = 90;
    c.iSommaMax = 190;
    c.bUsaPariDispari = true;
    c.bUsaPariDisp23 = true;
    c.bUsaPariDisp32 = true;
    c.bUsaDistMax = true;
    c.iDistanzaMax = 30;
    c.bGrp01_11 = c.bGrp12_22 = c.bGrp23_33 = c.bGrp34_44 = c.bGrp45_55 = true;
    c.iGrp01_11_Max = c.iGrp12_22_Max = c.iGrp23_33_Max = c.iGrp34_44_Max = c.iGrp45_55_Max = 3;
    c.bGemelli = true;
    c.iGemelliMax = 2;
    input.bIsCondizionato = true;
    return input;
}

void runWhole(benchmark::State& state, const GenerationInput& input) {
    std::int64_t reduced = 0;
    std::int64_t conditioned = 0;
    for (auto _ : state) {
        GenerationRun run;
        if (run.start(input) != StartResult::Started) {
            state.SkipWithError("the run was refused");
            return;
        }
        run.join();
        conditioned = run.count(GenerationStage::Condizionate);
        reduced = run.count(GenerationStage::Ridotte);
        benchmark::DoNotOptimize(reduced);
    }
    state.counters["conditioned"] = static_cast<double>(conditioned);
    state.counters["reduced"] = static_cast<double>(reduced);
}

// Argument: the reduction pop-up's row (0..3 for guarantees 5, 4, 3, 2).
void BM_WholeRun55(benchmark::State& state) {
    runWhole(state, inputFor(allNumbers(), state.range(0)));
}

void BM_WholeRun40Conditioned(benchmark::State& state) {
    runWhole(state, typicalConditionedInput(state.range(0)));
}

} // namespace

BENCHMARK(BM_WholeRun55)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRun40Conditioned)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
