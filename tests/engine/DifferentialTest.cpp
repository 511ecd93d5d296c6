// The engine against the literal reference: random selections, shuffles and condition sets, every guarantee.
#include "EngineTestSupport.h"
#include "ReferenceEngine.h"

#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Shuffling all of 1..55 and cutting off the first n gives numbers without repeats; n must not
// exceed 55. The final sort is needed because a run refuses a selection that isn't strictly
// ascending.
std::vector<std::int64_t> randomSelection(std::mt19937_64& rng, int n) {
    std::vector<std::int64_t> all = firstNumbers(55);
    std::shuffle(all.begin(), all.end(), rng);
    std::vector<std::int64_t> chosen(all.begin(), all.begin() + n);
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// Both bounds are inclusive and min must not exceed max. The distribution is built afresh for each
// call, so the state that carries on from draw to draw is in rng alone.
std::int64_t draw(std::mt19937_64& rng, std::int64_t min, std::int64_t max) {
    return std::uniform_int_distribution<std::int64_t>(min, max)(rng);
}

bool chance(std::mt19937_64& rng, double p) {
    return std::bernoulli_distribution(p)(rng);
}

std::vector<std::int64_t> randomGroup(std::mt19937_64& rng) {
    std::vector<std::int64_t> group;
    // A size of 0 leaves the group empty. Its count is then 0 for each column, so the group
    // condition passes only with bounds that admit 0.
    const std::int64_t size = draw(rng, 0, 14);
    for (std::int64_t i = 0; i < size; ++i) {
        group.push_back(draw(rng, 1, 55));
    }
    // Mostly each number once, as the group dialog stores them; sometimes with repeats.
    if (!chance(rng, 0.2)) {
        // std::unique drops only equal neighbours, so the sort has to come first.
        std::sort(group.begin(), group.end());
        group.erase(std::unique(group.begin(), group.end()), group.end());
    }
    return group;
}

// Roughly 10% of the values are 0.5, which no column can hold, 72% are selected numbers (0.9 ×
// 0.8), and the other 18% come from 1..55 whether selected or not. numeri must not be empty, or
// the index range would end at -1.
double randomFixedValue(std::mt19937_64& rng, const std::vector<std::int64_t>& numeri) {
    if (chance(rng, 0.1)) {
        return 0.5;
    }
    if (chance(rng, 0.8)) {
        return static_cast<double>(numeri[static_cast<std::size_t>(draw(rng, 0, std::ssize(numeri) - 1))]);
    }
    return static_cast<double>(draw(rng, 1, 55));
}

// About one crossed pair in ten stays crossed. With min 3 and max 1 no count fits, so the
// condition rejects each column and the empty system gets compared too.
void randomBounds(std::mt19937_64& rng, std::int64_t& min, std::int64_t& max, std::int64_t low, std::int64_t high) {
    min = draw(rng, low, high);
    max = draw(rng, low, high);
    if (min > max && chance(rng, 0.9)) {
        std::swap(min, max);
    }
}

// A random condition set, and whether any of the twelve condition boxes is on (what makes a run conditioned).
RunConditions randomConditions(std::mt19937_64& rng, const std::vector<std::int64_t>& numeri, bool& conditioned) {
    RunConditions r;
    const double p = 0.2;
    r.setFissa1(chance(rng, p), randomFixedValue(rng, numeri));
    r.setFissa2(chance(rng, p * 0.5), randomFixedValue(rng, numeri));
    // The values of a condition are drawn even when its box is off, so disabled conditions carry
    // random settings that must not affect the result.
    r.bGrpNum1 = chance(rng, p);
    r.bGrpNum2 = chance(rng, p * 0.5);
    r.bGrpNum3 = chance(rng, p * 0.5);
    r.GrpNums1 = randomGroup(rng);
    r.GrpNums2 = randomGroup(rng);
    r.GrpNums3 = randomGroup(rng);
    randomBounds(rng, r.GrpNum1Min, r.GrpNum1Max, 0, 3);
    randomBounds(rng, r.GrpNum2Min, r.GrpNum2Max, 0, 3);
    randomBounds(rng, r.GrpNum3Min, r.GrpNum3Max, 0, 3);
    // Five times the mean of the selection, multiplied before dividing so that less is lost to
    // truncation: for 1..10 it is 5 * 55 / 10 = 27. The sum limits are placed around it so that
    // they cut through the real sums.
    const std::int64_t averageSum =
        5 * std::accumulate(numeri.begin(), numeri.end(), std::int64_t{0}) / std::ssize(numeri);
    r.bUsaSomme = chance(rng, p);
    r.iSommaMin = averageSum - draw(rng, 0, 60);
    // The upper limit may fall below the lower one: from 27, offsets of 5 and -10 give a minimum
    // of 22 and a maximum of 17, which no sum meets.
    r.iSommaMax = averageSum + draw(rng, -10, 60);
    r.bUsaPariDispari = chance(rng, p);
    r.bUsaPariDisp05 = chance(rng, 0.5);
    r.bUsaPariDisp14 = chance(rng, 0.5);
    r.bUsaPariDisp23 = chance(rng, 0.7);
    r.bUsaPariDisp32 = chance(rng, 0.7);
    r.bUsaPariDisp41 = chance(rng, 0.5);
    r.bUsaPariDisp50 = chance(rng, 0.5);
    r.bUsaDistMin = chance(rng, p);
    // A minimum distance of 1 rejects nothing, since neighbours in an ascending column of distinct
    // numbers differ by at least 1.
    r.iDistanzaMin = draw(rng, 1, 3);
    r.bUsaDistMax = chance(rng, p);
    r.iDistanzaMax = draw(rng, 8, 40);
    // Pointers into r let one loop fill the five pairs of bounds. They are used up before r is
    // returned.
    std::int64_t* bounds[5][2] = {{&r.iGrp01_11_Min, &r.iGrp01_11_Max},
                                  {&r.iGrp12_22_Min, &r.iGrp12_22_Max},
                                  {&r.iGrp23_33_Min, &r.iGrp23_33_Max},
                                  {&r.iGrp34_44_Min, &r.iGrp34_44_Max},
                                  {&r.iGrp45_55_Min, &r.iGrp45_55_Max}};
    for (auto& [min, max] : bounds) {
        randomBounds(rng, *min, *max, 0, 3);
    }
    r.bGrp01_11 = chance(rng, p * 0.5);
    r.bGrp12_22 = chance(rng, p * 0.5);
    r.bGrp23_33 = chance(rng, p * 0.5);
    r.bGrp34_44 = chance(rng, p * 0.5);
    r.bGrp45_55 = chance(rng, p * 0.5);
    r.bGemelli = chance(rng, p * 0.5);
    randomBounds(rng, r.iGemelliMin, r.iGemelliMax, 0, 3);
    // The three number groups are left out on purpose of the flag's meaning: a run with only
    // bGrpNum1 on filters its columns but still counts as unconditioned, and so still gets seeds
    // below guarantee 5.
    conditioned = r.bUsaFissa1 || r.bUsaFissa2 || r.bUsaSomme || r.bUsaPariDispari || r.bUsaDistMin || r.bUsaDistMax ||
                  r.bGrp01_11 || r.bGrp12_22 || r.bGrp23_33 || r.bGrp34_44 || r.bGrp45_55 || r.bGemelli;
    return r;
}

} // namespace

TEST(EngineDifferential, ReducedSystemEqualsTheReferenceColumnForColumn) {
    // Fixed seeds repeat the same cases on the same toolchain. The standard leaves the algorithms
    // of std::shuffle and the distributions to the library, so another one may produce other
    // cases.
    std::mt19937_64 rng(20240517);
    RandomSource shuffles(77);
    constexpr int kCasesPerN = 6;
    // Fourteen sizes, six cases and five rows make 420 engine runs. At N 18 there are 8568
    // integral columns, still manageable for a reduction that compares each candidate with the
    // kept columns.
    for (int n = 5; n <= 18; ++n) {
        for (int caseIndex = 0; caseIndex < kCasesPerN; ++caseIndex) {
            const std::vector<std::int64_t> numeri = randomSelection(rng, n);
            // The shuffle is drawn once and given to both sides, because it decides the order of
            // the integral columns and with it what the greedy reduction keeps.
            const std::vector<std::int64_t> shuffled =
                MescolaNumeriSelezionati(identityShuffle(numeri), shuffles, EngineLog{});
            bool conditioned = false;
            // The first case of each N keeps every condition off.
            RunConditions conditions = caseIndex == 0 ? RunConditions{} : randomConditions(rng, numeri, conditioned);
            // The guarantee affects only the reduced stage, so one reference run at row 0 serves
            // all five rows; the other rows redo just the reduction below.
            const ReferenceSystem reference = referenceRun(shuffled, conditions, conditioned, 0);
            for (std::int64_t guarantee = -1; guarantee <= 3; ++guarantee) {
                SCOPED_TRACE("N " + std::to_string(n) + ", case " + std::to_string(caseIndex) + ", guarantee row " +
                             std::to_string(guarantee));
                GenerationRun run;
                GenerationInput input = unconditionedInput(numeri, shuffled, guarantee);
                input.conditions = conditions;
                input.bIsCondizionato = conditioned;
                runToEnd(run, input);
                // An ASSERT that fails inside runToEnd leaves only that helper, so this check
                // keeps the test from comparing the buffers of a run that never finished.
                ASSERT_TRUE(run.isDone(GenerationStage::Ridotte));
                ASSERT_EQ(records(run.Integrali()), reference.Integrali);
                ASSERT_EQ(records(run.Condizionate()), reference.Condizionate);
                const std::vector<ClsColonna> expected =
                    guarantee == 0 ? reference.Ridotte
                                   : referenceReduction(reference.Condizionate, shuffled, conditioned, guarantee);
                ASSERT_EQ(records(run.Ridotte()), expected);
            }
        }
    }
}
