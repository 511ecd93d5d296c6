// Elapsed-time captions and the stage clocks.
#include "EngineTestSupport.h"

#include "engine/ElapsedTime.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(HHMMSS, FormatsHoursMinutesAndSeconds) {
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {0, "00:00:00"},    {59, "00:00:59"},    {60, "00:01:00"},     {3599, "00:59:59"},   {3600, "01:00:00"},
        {3725, "01:02:05"}, {86399, "23:59:59"}, {359999, "99:59:59"}, {360000, "00:00:00"}, {362165, "00:36:05"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(HHMMSS(seconds), text) << seconds << " s";
    }
}

// Each reading of the fake clock moves it on by one second, so each stage's time counts its own readings.
TEST(StageClock, IntegralStageCountsFromTheMatrixStageAndOthersRestart) {
    std::atomic<std::int64_t> seconds{0};
    GenerationRun run(RandomSource(), {}, [&seconds] { return ++seconds * 1'000'000; });
    const std::vector<std::int64_t> numeri = firstNumbers(7);
    EXPECT_EQ(run.elapsedSeconds(GenerationStage::Ridotte), 0);
    runToEnd(run, unconditionedInput(numeri, identityShuffle(numeri), 0));
    // Readings: matrix start 1, matrix end 2, integral end 3, conditioned 4..5, reduced 6..7.
    EXPECT_EQ(run.elapsedSeconds(GenerationStage::Matrice), 1);
    EXPECT_EQ(run.elapsedSeconds(GenerationStage::Integrali), 2);
    EXPECT_EQ(run.elapsedSeconds(GenerationStage::Condizionate), 1);
    EXPECT_EQ(run.elapsedMicroseconds(GenerationStage::Ridotte), 1'000'000);
    // Ended stages are frozen: reading again does not move them.
    EXPECT_EQ(run.elapsedSeconds(GenerationStage::Ridotte), 1);
}
