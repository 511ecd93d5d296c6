// The reduced stage's rules: guarantee levels, seed columns and their thresholds, and who gets seeds.
#include "EngineTestSupport.h"
#include "ReferenceEngine.h"

#include "engine/GuaranteeReduction.h"
#include "engine/RandomSource.h"

#include <gtest/gtest.h>

using GuaranteeReduction::guaranteeLevel;
using GuaranteeReduction::kSeedColumns;
using GuaranteeReduction::seedColumns;

// Rows outside 0..3 map to level 0, which the no-guarantee test below relies on.
TEST(GuaranteeReduction, GuaranteeLevelOfEachPopupRow) {
    const std::vector<std::pair<std::int64_t, int>> rows{{0, 5}, {1, 4}, {2, 3}, {3, 2}, {-1, 0}, {4, 0}};
    for (const auto& [row, k] : rows) {
        EXPECT_EQ(guaranteeLevel(row), k) << "row " << row;
    }
}

TEST(GuaranteeReduction, SeedCountFollowsTheThresholds) {
    const std::vector<std::int64_t> shuffled = identityShuffle(firstNumbers(55));
    // The pairs sit on both sides of each jump. The last one is the steep one: N 24 still has four
    // seeds, N 25 has all twenty.
    const std::vector<std::pair<int, std::size_t>> thresholds{{4, 0},  {5, 1},  {9, 1},  {10, 2},  {14, 2}, {15, 3},
                                                              {19, 3}, {20, 4}, {24, 4}, {25, 20}, {55, 20}};
    for (const auto& [n, seeds] : thresholds) {
        // One element more than n is copied because element zero belongs to no position: for n 10
        // the vector has 11 elements and positions 1..10 are valid.
        std::vector<std::int64_t> firstN(shuffled.begin(), shuffled.begin() + std::min(n, 55) + 1);
        EXPECT_EQ(seedColumns(firstN, n).size(), seeds) << "N " << n;
    }
}

// Checks the engine's table in two ways. A seed's positions may not pass its minimum N, or it
// would read beyond a shorter shuffle. And two seeds may share at most one position, which is
// below the limit of even guarantee 2, so no seed would rule out another.
TEST(GuaranteeReduction, SeedsAreTheSquaresLinesAndShareAtMostOnePosition) {
    for (std::size_t i = 0; i < kSeedColumns.size(); ++i) {
        for (const int position : kSeedColumns[i].positions) {
            EXPECT_LE(position, kSeedColumns[i].minimumN);
        }
        for (std::size_t j = i + 1; j < kSeedColumns.size(); ++j) {
            const auto& a = kSeedColumns[i].positions;
            const auto& b = kSeedColumns[j].positions;
            EXPECT_LE(sharedCount(packColumn(a[0], a[1], a[2], a[3], a[4]), packColumn(b[0], b[1], b[2], b[3], b[4])),
                      1)
                << "seeds " << i + 1 << " and " << j + 1;
        }
    }
}

TEST(GuaranteeReduction, SeedsOpenAnUnconditionedSystemBelowGuaranteeFive) {
    const std::vector<std::int64_t> numeri = firstNumbers(30);
    RandomSource random(11);
    const std::vector<std::int64_t> shuffled = MescolaNumeriSelezionati(identityShuffle(numeri), random, EngineLog{});
    const std::vector<PackedColumn> seeds = seedColumns(shuffled, 30);
    ASSERT_EQ(seeds.size(), 20U);
    // Rows 1 to 3 are levels 4, 3 and 2, the real guarantees that take seeds. The seeds must stand
    // first, in table order, before any candidate.
    for (std::int64_t row = 1; row <= 3; ++row) {
        GenerationRun run;
        runToEnd(run, unconditionedInput(numeri, shuffled, row));
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            EXPECT_EQ(run.Ridotte()[i], seeds[i]) << "row " << row << ", seed " << i + 1;
            // IDs count from 1 while the buffer index counts from 0.
            EXPECT_EQ(run.Ridotte().colonna(i).ID, static_cast<std::int64_t>(i) + 1);
        }
    }
    // At level 5 no seeds are added, and two different columns share at most four numbers, so
    // nothing is rejected and the reduced system equals the conditioned one.
    GenerationRun integral;
    runToEnd(integral, unconditionedInput(numeri, shuffled, 0));
    EXPECT_EQ(records(integral.Ridotte()), records(integral.Condizionate()));
}

// From 25 numbers on all twenty seeds take part; a number group (which does not make the run conditioned) keeps the
// candidates few enough for the quadratic reference.
TEST(GuaranteeReduction, MatchesTheReferenceWithAllTwentySeeds) {
    RandomSource random(3);
    for (const int n : {25, 27, 31}) {
        const std::vector<std::int64_t> numeri = firstNumbers(n);
        const std::vector<std::int64_t> shuffled =
            MescolaNumeriSelezionati(identityShuffle(numeri), random, EngineLog{});
        RunConditions conditions;
        conditions.bGrpNum1 = true;
        // At N 25 this group leaves 7616 + 1190 + 56 = 8862 of the 53130 columns: those with
        // three, four or five numbers from 1..8.
        conditions.GrpNums1 = {1, 2, 3, 4, 5, 6, 7, 8};
        conditions.GrpNum1Min = 3;
        conditions.GrpNum1Max = 5;
        // Every row that takes seeds (guarantee 5 takes none).
        for (const std::int64_t row : {-1, 1, 2, 3}) {
            SCOPED_TRACE("N " + std::to_string(n) + ", guarantee row " + std::to_string(row));
            GenerationRun run;
            GenerationInput input = unconditionedInput(numeri, shuffled, row);
            input.conditions = conditions;
            runToEnd(run, input);
            // The candidates are taken from the engine's own conditioned system, so a mismatch
            // below points at the reduction and not at an earlier stage.
            const std::vector<ClsColonna> candidates = records(run.Condizionate());
            EXPECT_EQ(records(run.Ridotte()), referenceReduction(candidates, shuffled, false, row));
        }
    }
}

// The flag is set while no condition is on, so the filter rejects nothing and yet the run counts
// as conditioned. The first candidate meets no kept column that could reject it, so it must open
// the reduced system.
TEST(GuaranteeReduction, ConditionedRunGetsNoSeeds) {
    const std::vector<std::int64_t> numeri = firstNumbers(12);
    GenerationInput input = unconditionedInput(numeri, identityShuffle(numeri), 3);
    input.bIsCondizionato = true;
    GenerationRun run;
    runToEnd(run, input);
    ASSERT_FALSE(run.Ridotte().empty());
    EXPECT_EQ(run.Ridotte()[0], run.Condizionate()[0]);
}

// At level 0 a candidate is rejected as soon as any column is kept, since sharing zero numbers is
// already enough. Unconditioned, the two seeds that N 12 allows are kept and block all candidates;
// conditioned, the list starts empty, so the first candidate goes in and blocks the rest.
TEST(GuaranteeReduction, NoGuaranteeRowKeepsOnlyTheSeedsOrTheFirstCandidate) {
    const std::vector<std::int64_t> numeri = firstNumbers(12);
    GenerationRun unconditioned;
    runToEnd(unconditioned, unconditionedInput(numeri, identityShuffle(numeri), -1));
    EXPECT_EQ(records(unconditioned.Ridotte()).size(), 2U);
    // With the identity shuffle position and number are equal, so the second seed is the square's
    // second row, 6 to 10.
    EXPECT_EQ(unconditioned.Ridotte()[1], packColumn(6, 7, 8, 9, 10));

    GenerationInput input = unconditionedInput(numeri, identityShuffle(numeri), -1);
    input.bIsCondizionato = true;
    GenerationRun conditioned;
    runToEnd(conditioned, input);
    ASSERT_EQ(conditioned.Ridotte().size(), 1U);
    EXPECT_EQ(conditioned.Ridotte()[0], conditioned.Condizionate()[0]);
}

TEST(GuaranteeReduction, EmptyConditionedSystemCompletesWithNoColumn) {
    const std::vector<std::int64_t> numeri = firstNumbers(10);
    GenerationInput input = unconditionedInput(numeri, identityShuffle(numeri), 1);
    // No number equals 0.5, so this condition rejects all 252 columns. The conditioned flag has to
    // be on as well: without it N 10 would still receive two seeds, although there are no
    // candidates.
    input.conditions.setFissa1(true, 0.5);
    input.bIsCondizionato = true;
    GenerationRun run;
    runToEnd(run, input);
    EXPECT_EQ(run.count(GenerationStage::Integrali), 252);
    EXPECT_EQ(run.count(GenerationStage::Condizionate), 0);
    // Progress counts the columns examined, not those kept, so it reaches 252 while the count
    // stays 0.
    EXPECT_EQ(run.progress(GenerationStage::Condizionate), 252);
    EXPECT_TRUE(run.isDone(GenerationStage::Ridotte));
    EXPECT_EQ(run.count(GenerationStage::Ridotte), 0);
}

// The shared pointer keeps the first result alive, and the second start must not empty or refill
// that same buffer. Row 0 keeps all 252 columns and row 3 keeps fewer, so a buffer written over by
// the second run would show.
TEST(GuaranteeReduction, AReducedSystemKeptBeyondTheNextStartStaysIntact) {
    const std::vector<std::int64_t> numeri = firstNumbers(10);
    GenerationRun run;
    runToEnd(run, unconditionedInput(numeri, identityShuffle(numeri), 0));
    const std::shared_ptr<const ColumnBuffer> kept = run.sharedRidotte();
    const std::vector<ClsColonna> before = records(*kept);
    runToEnd(run, unconditionedInput(numeri, identityShuffle(numeri), 3));
    EXPECT_EQ(records(*kept), before);
    EXPECT_EQ(before.size(), 252U);
    // Confirms that the second run made a different system; otherwise the unchanged contents of
    // kept would prove nothing.
    EXPECT_NE(run.count(GenerationStage::Ridotte), 252);
}
