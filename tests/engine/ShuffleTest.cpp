// The random source and the shuffle of the chosen numbers.
#include "EngineTestSupport.h"

#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// Comparing the whole set checks two things at once: nothing outside 1..3 was drawn, and both end
// values do occur. Equal bounds must give that one value.
TEST(RandomSource, RandomNumberStaysWithinInclusiveBounds) {
    RandomSource random(1);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(random.RandomNumber(1, 3));
    }
    EXPECT_EQ(seen, (std::set<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(random.RandomNumber(55, 55), 55);
}

TEST(RandomSource, SameSeedSameDraws) {
    RandomSource a(42);
    RandomSource b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.RandomNumber(1, 99), b.RandomNumber(1, 99));
    }
}

TEST(MescolaNumeriSelezionati, KeepsEverySelectedNumberOnce) {
    const std::vector<std::int64_t> numeri{4, 8, 15, 16, 23, 42, 50};
    RandomSource random(7);
    // Element zero may stay 0 or end up holding a copy of a selected number. It is therefore kept
    // out of the permutation check, and the 200 rounds must show the copy at least once.
    bool sawCopyInElementZero = false;
    for (int i = 0; i < 200; ++i) {
        LogRecorder log;
        const std::vector<std::int64_t> shuffled =
            MescolaNumeriSelezionati(identityShuffle(numeri), random, log.sink());
        ASSERT_EQ(shuffled.size(), numeri.size() + 1);
        std::vector<std::int64_t> positions(shuffled.begin() + 1, shuffled.end());
        std::sort(positions.begin(), positions.end());
        EXPECT_EQ(positions, numeri);
        if (shuffled[0] != 0) {
            sawCopyInElementZero = true;
            EXPECT_TRUE(std::binary_search(numeri.begin(), numeri.end(), shuffled[0]));
        }
        ASSERT_EQ(log.lines().size(), 1U);
        const std::string line = log.lines()[0];
        ASSERT_TRUE(line.starts_with("iRndNumber: "));
        // The prefix "iRndNumber: " is 12 characters long, so the number starts at index 12.
        const int count = std::stoi(line.substr(12));
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 99);
    }
    EXPECT_TRUE(sawCopyInElementZero);
}

// A lone element zero means that no positions exist, so there is nothing to exchange.
TEST(MescolaNumeriSelezionati, EmptySelectionIsReturnedUnchanged) {
    RandomSource random(3);
    EXPECT_EQ(MescolaNumeriSelezionati({0}, random, EngineLog{}), std::vector<std::int64_t>{0});
}

// The input has no shuffle, so each run draws one. Equal seeds must give equal shuffles and equal
// integral systems; the last check rules out that both merely left the numbers in ascending order.
TEST(MescolaNumeriSelezionati, RunDrawsItsOwnShuffleFromItsSource) {
    const std::vector<std::int64_t> numeri = firstNumbers(10);
    GenerationInput input;
    input.numeri = numeri;
    GenerationRun first(RandomSource(5));
    runToEnd(first, input);
    GenerationRun second(RandomSource(5));
    runToEnd(second, input);
    EXPECT_EQ(first.NumeriMescolati(), second.NumeriMescolati());
    EXPECT_EQ(records(first.Integrali()), records(second.Integrali()));
    EXPECT_NE(first.NumeriMescolati(), identityShuffle(numeri));
}
