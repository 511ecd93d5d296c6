// Unconditioned systems: how many columns each guarantee keeps depends only on N, never on the shuffle.
#include "EngineTestSupport.h"

#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct CountsCase {
    int n;
    // The number of ways to pick 5 numbers out of n, for example 56 for n = 8.
    std::int64_t integral;
    // Indexed by guarantee row, so row 0 is guarantee 5 and row 3 is guarantee 2.
    std::array<std::int64_t, 4> reduced; // guarantees 5, 4, 3, 2
};

// In each entry the guarantee 5 count equals the integral one: nothing can be dropped when all
// five numbers must be covered.
constexpr std::array<CountsCase, 12> kCounts{{
    {5, 1, {1, 1, 1, 1}},
    {6, 6, {6, 1, 1, 1}},
    {7, 21, {21, 3, 1, 1}},
    {8, 56, {56, 7, 2, 1}},
    {9, 126, {126, 14, 3, 2}},
    {10, 252, {252, 18, 2, 2}},
    {11, 462, {462, 32, 7, 2}},
    {12, 792, {792, 53, 11, 2}},
    {13, 1287, {1287, 84, 13, 3}},
    {14, 2002, {2002, 130, 17, 3}},
    {15, 3003, {3003, 194, 22, 3}},
    {16, 4368, {4368, 264, 31, 3}},
}};

} // namespace

TEST(UnconditionedCounts, IntegralAndReducedCountsForEveryGuarantee) {
    RandomSource random(5);
    for (const CountsCase& expected : kCounts) {
        const std::vector<std::int64_t> numeri = firstNumbers(expected.n);
        // The ascending order and a random shuffle must give the same counts.
        const std::array<std::vector<std::int64_t>, 2> shuffles{
            identityShuffle(numeri), MescolaNumeriSelezionati(identityShuffle(numeri), random, EngineLog{})};
        for (const std::vector<std::int64_t>& shuffled : shuffles) {
            for (std::int64_t row = 0; row < 4; ++row) {
                SCOPED_TRACE("N " + std::to_string(expected.n) + ", guarantee row " + std::to_string(row));
                // A new run for each combination of size, shuffle and row, so counts never add up
                // across them.
                GenerationRun run;
                runToEnd(run, unconditionedInput(numeri, shuffled, row));
                EXPECT_EQ(run.count(GenerationStage::Matrice), expected.integral);
                EXPECT_EQ(run.count(GenerationStage::Integrali), expected.integral);
                // Without conditions no column is filtered out, so this stage keeps the full
                // integral count.
                EXPECT_EQ(run.count(GenerationStage::Condizionate), expected.integral);
                // Only this count varies with the row: for N = 9, row 1 keeps 14 of the 126
                // columns.
                EXPECT_EQ(run.count(GenerationStage::Ridotte), expected.reduced[static_cast<std::size_t>(row)]);
            }
        }
    }
}
