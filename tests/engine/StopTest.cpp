// Stopping a run: the worker ends before its next column, nothing keeps running, and every result is a consistent
// prefix of what the complete run makes.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::array<GenerationStage, 4> kStages{GenerationStage::Matrice, GenerationStage::Integrali,
                                                 GenerationStage::Condizionate, GenerationStage::Ridotte};

constexpr std::array<const char*, 4> kThreadNames{"thrMatrice", "thrIntegrali", "thrCondizionate", "thrRidotte"};

GenerationInput fullInput(int n) {
    const std::vector<std::int64_t> numeri = firstNumbers(n);
    std::vector<std::int64_t> shuffled = identityShuffle(numeri);
    std::reverse(shuffled.begin() + 1, shuffled.end());
    return unconditionedInput(numeri, shuffled, 1);
}

bool isPrefix(const ColumnBuffer& part, const ColumnBuffer& whole) {
    if (part.size() > whole.size()) {
        return false;
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] != whole[i]) {
            return false;
        }
    }
    return true;
}

const ColumnBuffer* buffer(const GenerationRun& run, GenerationStage stage) {
    switch (stage) {
    case GenerationStage::Integrali:
        return &run.Integrali();
    case GenerationStage::Condizionate:
        return &run.Condizionate();
    case GenerationStage::Ridotte:
        return &run.Ridotte();
    default:
        return nullptr;
    }
}

} // namespace

// The stop arrives as each stage's worker begins: that stage makes only what comes before its first stop test.
TEST(GenerationStop, AtTheStartOfEachStage) {
    const std::array<std::array<std::int64_t, 4>, 4> expectedCounts{{
        {1, 0, 0, 0},                    // the first matrix column comes before the first test
        {142'506, 0, 0, 0},              //
        {142'506, 142'506, 0, 0},        //
        {142'506, 142'506, 142'506, 20}, // the seed columns come before the first test
    }};
    for (std::size_t s = 0; s < kStages.size(); ++s) {
        SCOPED_TRACE(kThreadNames[s]);
        GenerationRun* target = nullptr;
        GenerationRun run(RandomSource(), [&target, s](const std::string& line) {
            if (line == kThreadNames[s]) {
                target->stop();
            }
        });
        target = &run;
        runToEnd(run, fullInput(30));
        EXPECT_FALSE(run.isRunning());
        EXPECT_TRUE(run.bFerma());
        for (std::size_t t = 0; t < kStages.size(); ++t) {
            EXPECT_EQ(run.isDone(kStages[t]), t < s);
            EXPECT_EQ(run.count(kStages[t]), expectedCounts[s][t]);
        }
        EXPECT_EQ(run.progress(kStages[s]), s == 0 ? 1 : 0);
    }
}

// The stop arrives while a stage is under way; where exactly depends on timing, so only the invariants are checked.
TEST(GenerationStop, DuringEachStageLeavesConsistentPrefixes) {
    GenerationRun complete;
    runToEnd(complete, fullInput(55));
    for (const GenerationStage stage : kStages) {
        SCOPED_TRACE(kThreadNames[static_cast<std::size_t>(stage)]);
        GenerationRun run;
        ASSERT_EQ(run.start(fullInput(55)), StartResult::Started);
        while (run.isRunning() && run.progress(stage) == 0 && !run.isDone(stage)) {
            std::this_thread::yield();
        }
        run.stop();
        run.join();
        EXPECT_FALSE(run.isRunning());
        bool stoppedEarlier = false;
        for (const GenerationStage t : kStages) {
            const bool done = run.isDone(t);
            const ColumnBuffer* part = buffer(run, t);
            if (stoppedEarlier) {
                EXPECT_FALSE(done);
                EXPECT_EQ(run.count(t), 0);
            } else if (done) {
                EXPECT_EQ(run.count(t), complete.count(t));
            } else {
                EXPECT_GE(static_cast<int>(t), static_cast<int>(stage));
                EXPECT_LE(run.count(t), complete.count(t));
                stoppedEarlier = true;
            }
            if (part != nullptr) {
                EXPECT_TRUE(isPrefix(*part, *buffer(complete, t)));
            }
        }
    }
}

// A stop that comes while a kept stage ends: that stage is done, and the next one does not begin at all.
TEST(GenerationStop, BetweenStagesTheNextStageDoesNotBegin) {
    LogRecorder log;
    GenerationRun* target = nullptr;
    bool stopAtIntegrali = false;
    const EngineLog record = log.sink();
    GenerationRun run(RandomSource(), [&](const std::string& line) {
        record(line);
        if (stopAtIntegrali && line == "thrIntegrali") {
            target->stop();
        }
    });
    target = &run;
    runToEnd(run, fullInput(12));
    const std::int64_t conditioned = run.count(GenerationStage::Condizionate);

    stopAtIntegrali = true;
    GenerationInput unchanged = fullInput(12);
    unchanged.bSistemaDaRiElaborare = false;
    runToEnd(run, unchanged);
    EXPECT_TRUE(run.isDone(GenerationStage::Matrice));
    EXPECT_TRUE(run.isDone(GenerationStage::Integrali));
    EXPECT_FALSE(run.isDone(GenerationStage::Condizionate));
    EXPECT_FALSE(run.isDone(GenerationStage::Ridotte));
    EXPECT_EQ(log.countStartingWith("thrCondizionate"), 1);
    EXPECT_EQ(run.count(GenerationStage::Condizionate), conditioned);
    EXPECT_EQ(run.count(GenerationStage::Ridotte), 0);
}

TEST(GenerationStop, DestroyingARunningRunStopsAndJoinsIt) {
    auto run = std::make_unique<GenerationRun>();
    ASSERT_EQ(run->start(fullInput(55)), StartResult::Started);
    run.reset();
    SUCCEED();
}

TEST(GenerationStop, StopAfterTheEndChangesNoResult) {
    GenerationRun run;
    runToEnd(run, fullInput(12));
    const std::int64_t reduced = run.count(GenerationStage::Ridotte);
    run.stop();
    run.join();
    EXPECT_TRUE(run.bFerma());
    EXPECT_TRUE(run.isDone(GenerationStage::Ridotte));
    EXPECT_EQ(run.count(GenerationStage::Ridotte), reduced);
}
