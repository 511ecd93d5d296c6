// The position matrix, the integral and conditioned stages, the input checks and the reuse of an unchanged run.
#include "EngineTestSupport.h"
#include "ReferenceEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

// Stores the numbers in the order given, without sorting, so expected columns must be written in
// ascending order.
ClsColonna column(std::int64_t id, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, std::int64_t e) {
    ClsColonna r;
    r.ID = id;
    r.Num1 = a;
    r.Num2 = b;
    r.Num3 = c;
    r.Num4 = d;
    r.Num5 = e;
    return r;
}

std::vector<ClsColonna> matrixRecords(const MatrixView& matrix) {
    std::vector<ClsColonna> columns;
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        columns.push_back(matrix.colonna(i));
    }
    return columns;
}

} // namespace

// Five numbers allow a single column, and sorting its numbers hides whatever order the shuffle
// gave them. The IDs still differ: 0 in the matrix, 1 in the later stages.
TEST(GenerationStages, FiveNumbersGiveOneColumnWhateverTheShuffle) {
    GenerationInput input;
    input.numeri = {3, 11, 20, 42, 55};
    GenerationRun run(RandomSource(1));
    runToEnd(run, input);
    EXPECT_EQ(matrixRecords(run.Matrice()), std::vector<ClsColonna>{column(0, 1, 2, 3, 4, 5)});
    EXPECT_EQ(records(run.Integrali()), std::vector<ClsColonna>{column(1, 3, 11, 20, 42, 55)});
    EXPECT_EQ(records(run.Ridotte()), std::vector<ClsColonna>{column(1, 3, 11, 20, 42, 55)});
}

// The last position moves fastest. The reference builds its matrix in this same order, and column
// by column comparison depends on it.
TEST(GenerationStages, SixNumbersMatrixInLexicographicOrder) {
    GenerationRun run;
    runToEnd(run, unconditionedInput(firstNumbers(6), identityShuffle(firstNumbers(6)), 0));
    const std::vector<ClsColonna> expected{column(0, 1, 2, 3, 4, 5), column(1, 1, 2, 3, 4, 6),
                                           column(2, 1, 2, 3, 5, 6), column(3, 1, 2, 4, 5, 6),
                                           column(4, 1, 3, 4, 5, 6), column(5, 2, 3, 4, 5, 6)};
    EXPECT_EQ(matrixRecords(run.Matrice()), expected);
}

// The largest selection: 55 numbers taken five at a time make 3,478,761 columns. Row 0 lets them
// all through the reduction, so the four stages must agree on the count, and the last matrix ID is
// one below it.
TEST(GenerationStages, FiftyFiveNumbersMakeEveryColumn) {
    const std::vector<std::int64_t> numeri = firstNumbers(55);
    GenerationRun run(RandomSource(9));
    runToEnd(run, unconditionedInput(numeri, {}, 0));
    const MatrixView matrix = run.Matrice();
    ASSERT_EQ(matrix.size(), 3'478'761U);
    EXPECT_EQ(matrix.colonna(matrix.size() - 1), column(3'478'760, 51, 52, 53, 54, 55));
    ASSERT_EQ(run.count(GenerationStage::Integrali), 3'478'761);
    EXPECT_EQ(run.Integrali().colonna(3'478'760).ID, 3'478'761);
    EXPECT_EQ(run.count(GenerationStage::Condizionate), 3'478'761);
    EXPECT_EQ(run.count(GenerationStage::Ridotte), 3'478'761);
}

TEST(GenerationStages, IntegralColumnComesFromTheMatrixColumnBeforeIt) {
    // In this hand-made shuffle element zero repeats 30, which also stands at position 4, as a
    // drawn shuffle may do. Matrix column 1, 2, 3, 4, 5 reads 44, 2, 52, 30, 9 and becomes 2, 9,
    // 30, 44, 52 with ID 1; reading from index 0 would give other numbers.
    const std::vector<std::int64_t> numeri{2, 9, 17, 23, 30, 41, 44, 52};
    const std::vector<std::int64_t> shuffled{30, 44, 2, 52, 30, 9, 41, 23, 17};
    GenerationRun run;
    runToEnd(run, unconditionedInput(numeri, shuffled, 0));
    const MatrixView matrix = run.Matrice();
    ASSERT_EQ(run.Integrali().size(), matrix.size());
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        const ClsColonna m = matrix.colonna(i);
        std::array<std::int64_t, 5> n{shuffled[m.Num1], shuffled[m.Num2], shuffled[m.Num3], shuffled[m.Num4],
                                      shuffled[m.Num5]};
        std::sort(n.begin(), n.end());
        EXPECT_EQ(run.Integrali().colonna(i), column(m.ID + 1, n[0], n[1], n[2], n[3], n[4]));
    }
    // Eight numbers taken five at a time make 56 columns.
    EXPECT_EQ(run.progress(GenerationStage::Integrali), 56);
}

TEST(GenerationStages, ShufflesChangeTheOrderNotTheSetOfIntegralColumns) {
    const std::vector<std::int64_t> numeri = firstNumbers(12);
    GenerationRun first(RandomSource(1));
    runToEnd(first, unconditionedInput(numeri, {}, 0));
    GenerationRun second(RandomSource(2));
    runToEnd(second, unconditionedInput(numeri, {}, 0));
    std::vector<PackedColumn> a(first.Integrali().size());
    std::vector<PackedColumn> b(second.Integrali().size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = first.Integrali()[i];
        b[i] = second.Integrali()[i];
    }
    // This must be compared before the sorts, since the order is all that differs between the two
    // runs.
    EXPECT_NE(a, b);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // In a sorted list equal columns would be neighbours, so finding none shows that no column
    // occurs twice.
    EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end());
}

// The guarantee row is 1, yet both lists must match, because the guarantee acts only on the stage
// after the conditioned one. Progress ends at 126, the number of columns from nine numbers.
TEST(GenerationStages, NoConditionCopiesEveryIntegralColumn) {
    const std::vector<std::int64_t> numeri = firstNumbers(9);
    GenerationRun run(RandomSource(4));
    runToEnd(run, unconditionedInput(numeri, {}, 1));
    EXPECT_EQ(records(run.Condizionate()), records(run.Integrali()));
    EXPECT_EQ(run.progress(GenerationStage::Condizionate), 126);
}

// A selection needs at least five numbers, within 1..55 and strictly ascending. A shuffle, when
// given, needs one element more than the selection, each selected number once from position 1 on,
// and a permitted element zero: 9 is refused there, while 3, a copy of a selected number, is
// accepted in the last row.
TEST(GenerationStages, UnusableInputsAreRefused) {
    struct Refusal {
        std::vector<std::int64_t> numeri;
        std::vector<std::int64_t> shuffled;
        StartResult result;
    };
    const std::vector<Refusal> refusals{
        {{}, {}, StartResult::TooFewNumbers},
        {{1, 2, 3, 4}, {}, StartResult::TooFewNumbers},
        {{1, 2, 3, 4, 56}, {}, StartResult::InvalidNumbers},
        {{0, 2, 3, 4, 5}, {}, StartResult::InvalidNumbers},
        {{1, 2, 3, 5, 4}, {}, StartResult::InvalidNumbers},
        {{1, 2, 3, 3, 5}, {}, StartResult::InvalidNumbers},
        {{1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, StartResult::InvalidShuffle},
        {{1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 6}, StartResult::InvalidShuffle},
        {{1, 2, 3, 4, 5}, {9, 1, 2, 3, 4, 5}, StartResult::InvalidShuffle},
        {{1, 2, 3, 4, 5}, {3, 5, 4, 3, 2, 1}, StartResult::Started},
    };
    for (const Refusal& refusal : refusals) {
        GenerationInput input;
        input.numeri = refusal.numeri;
        input.NumeriMescolati = refusal.shuffled;
        GenerationRun run;
        EXPECT_EQ(run.start(input), refusal.result);
        run.join();
        // A refused start must leave the object idle and without any columns.
        if (refusal.result != StartResult::Started) {
            EXPECT_FALSE(run.isRunning());
            EXPECT_EQ(run.count(GenerationStage::Matrice), 0);
        }
    }
}

TEST(GenerationStages, SecondStartWhileRunningIsRefused) {
    // These three are declared before the run so that they still exist while its worker may be
    // using them.
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    // The worker's first trace line waits here until the test has tried a second start.
    GenerationRun run(RandomSource(), [&](const std::string&) {
        // The predicate is tested again on each wake-up, and once open is true the later trace
        // lines pass without waiting.
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return open; });
    });
    const std::vector<std::int64_t> numeri = firstNumbers(7);
    ASSERT_EQ(run.start(unconditionedInput(numeri, identityShuffle(numeri), 0)), StartResult::Started);
    // The worker can't get beyond its first trace line, so the run can't end before the second
    // start is tried, however fast the machine is.
    EXPECT_TRUE(run.isRunning());
    EXPECT_EQ(run.start(unconditionedInput(numeri, identityShuffle(numeri), 1)), StartResult::AlreadyRunning);
    {
        // Setting open under the mutex keeps the change from slipping in between the worker's test
        // of the predicate and its sleep, which would lose the notification.
        const std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    run.join();
    EXPECT_FALSE(run.isRunning());
    // Seven numbers make 21 columns and row 0 keeps them all. Row 1 would keep fewer, so the
    // refused input did not replace the one in progress.
    EXPECT_EQ(run.count(GenerationStage::Ridotte), 21);
}

TEST(GenerationStages, UnchangedInputsRedoOnlyTheReduction) {
    LogRecorder log;
    GenerationRun run(RandomSource(8), log.sink());
    GenerationInput input;
    input.numeri = firstNumbers(11);
    input.iGaranziaRidotto = 1;
    runToEnd(run, input);
    const std::vector<ClsColonna> integral = records(run.Integrali());
    const std::vector<ClsColonna> conditioned = records(run.Condizionate());
    const std::vector<std::int64_t> shuffled = run.NumeriMescolati();
    // One such line appears for each shuffle drawn, so this count tells whether a later start drew
    // a new one.
    ASSERT_EQ(log.countStartingWith("iRndNumber: "), 1);

    GenerationInput unchanged = input;
    // With this flag false the run may keep its first three stages. Only the guarantee changes
    // here, which those stages don't depend on.
    unchanged.bSistemaDaRiElaborare = false;
    unchanged.iGaranziaRidotto = 2;
    runToEnd(run, unchanged);
    EXPECT_EQ(records(run.Integrali()), integral);
    EXPECT_EQ(records(run.Condizionate()), conditioned);
    EXPECT_EQ(run.NumeriMescolati(), shuffled);
    // The expected reduction starts from the columns and shuffle saved after the first run, so it
    // also shows that the second reduction worked on the kept data.
    EXPECT_EQ(records(run.Ridotte()), referenceReduction(conditioned, shuffled, false, 2));
    EXPECT_EQ(log.countStartingWith("iRndNumber: "), 1);
    // Stages that were reused must also report done, not just the one that ran again.
    for (int stage = 0; stage < kGenerationStageCount; ++stage) {
        EXPECT_TRUE(run.isDone(static_cast<GenerationStage>(stage)));
    }
}

// The flag alone isn't enough for reuse. A fresh object has nothing to keep, and going from 8 to 9
// numbers makes the old 56 columns useless, so 126 are built. The new shuffle has ten elements:
// nine positions and element zero.
TEST(GenerationStages, ReuseNeedsACompleteRunOnTheSameNumbers) {
    GenerationInput input;
    input.numeri = firstNumbers(8);
    input.bSistemaDaRiElaborare = false;
    GenerationRun run(RandomSource(2));
    // Nothing was made yet: the stages run all the same.
    runToEnd(run, input);
    EXPECT_EQ(run.count(GenerationStage::Integrali), 56);

    input.numeri = firstNumbers(9);
    runToEnd(run, input);
    EXPECT_EQ(run.count(GenerationStage::Integrali), 126);
    EXPECT_EQ(run.NumeriMescolati().size(), 10U);
}

TEST(GenerationStages, ReuseNeedsTheFirstThreeStagesCompleted) {
    const std::vector<std::int64_t> numeri = firstNumbers(10);
    // The trace callback has to exist before the run it stops, so it reaches the run through a
    // pointer that is set before the first start.
    GenerationRun* target = nullptr;
    bool stopInIntegrali = false;
    GenerationRun run(RandomSource(6), [&](const std::string& line) {
        // The stop comes from within the run, at the trace line of the integral stage, so the run
        // is cut off at the same point each time and not by timing.
        if (stopInIntegrali && line == "thrIntegrali") {
            target->stop();
        }
    });
    target = &run;
    runToEnd(run, unconditionedInput(numeri, identityShuffle(numeri), 1));
    ASSERT_EQ(run.count(GenerationStage::Integrali), 252);

    // A run on changed inputs empties the results and is stopped before its integral system.
    stopInIntegrali = true;
    // The start itself succeeds and the join returns after the stop, so runToEnd works for an
    // interrupted run too.
    runToEnd(run, unconditionedInput(numeri, identityShuffle(numeri), 1));
    ASSERT_FALSE(run.isDone(GenerationStage::Integrali));
    ASSERT_EQ(run.count(GenerationStage::Integrali), 0);

    // Nothing is left to keep: the stages run again even though nothing changed since.
    stopInIntegrali = false;
    GenerationInput unchanged = unconditionedInput(numeri, identityShuffle(numeri), 1);
    // The flag claims that nothing changed, but the earlier 252 columns are gone. Trusting it
    // would reduce an empty system.
    unchanged.bSistemaDaRiElaborare = false;
    runToEnd(run, unchanged);
    EXPECT_EQ(run.count(GenerationStage::Integrali), 252);
    EXPECT_EQ(run.count(GenerationStage::Condizionate), 252);
    EXPECT_EQ(records(run.Ridotte()),
              referenceReduction(records(run.Condizionate()), identityShuffle(numeri), false, 1));
}

// Changed inputs on the same object: every result starts empty again and the integral order is drawn anew.
TEST(GenerationStages, ChangedInputsRebuildEveryResult) {
    LogRecorder log;
    GenerationRun run(RandomSource(12), log.sink());
    GenerationInput input;
    input.numeri = firstNumbers(10);
    input.iGaranziaRidotto = 1;
    runToEnd(run, input);
    const std::vector<std::int64_t> firstShuffle = run.NumeriMescolati();
    std::vector<PackedColumn> firstIntegral;
    for (std::size_t i = 0; i < run.Integrali().size(); ++i) {
        firstIntegral.push_back(run.Integrali()[i]);
    }

    // Five numbers from 1..10 add up to between 15 and 40, so a window of 20 to 30 removes columns
    // at both ends.
    input.conditions.bUsaSomme = true;
    input.conditions.iSommaMin = 20;
    input.conditions.iSommaMax = 30;
    input.bIsCondizionato = true;
    runToEnd(run, input);
    // The second run had to draw a shuffle of its own, because the input names none and the old
    // one is not carried over.
    EXPECT_EQ(log.countStartingWith("iRndNumber: "), 2);
    EXPECT_NE(run.NumeriMescolati(), firstShuffle);
    EXPECT_EQ(run.count(GenerationStage::Matrice), 252);
    ASSERT_EQ(run.count(GenerationStage::Integrali), 252);
    std::vector<PackedColumn> secondIntegral;
    for (std::size_t i = 0; i < run.Integrali().size(); ++i) {
        secondIntegral.push_back(run.Integrali()[i]);
    }
    // The as-built order is compared first, then the sorted contents. The new shuffle changes the
    // order, while the set of columns depends on the selected numbers alone, so stale or doubled
    // columns would show up in the second comparison.
    EXPECT_NE(secondIntegral, firstIntegral);
    std::sort(firstIntegral.begin(), firstIntegral.end());
    std::sort(secondIntegral.begin(), secondIntegral.end());
    EXPECT_EQ(secondIntegral, firstIntegral);

    // The reference gets the shuffle this run drew, since any other would give the integral
    // columns a different order.
    const ReferenceSystem expected = referenceRun(run.NumeriMescolati(), input.conditions, true, 1);
    EXPECT_EQ(records(run.Integrali()), expected.Integrali);
    EXPECT_EQ(records(run.Condizionate()), expected.Condizionate);
    EXPECT_EQ(records(run.Ridotte()), expected.Ridotte);
    // All 252 columns were examined, although the sum condition kept only some of them.
    EXPECT_EQ(run.progress(GenerationStage::Condizionate), 252);
}

// The whole list is compared, so both the order of the stages and the absence of other lines
// count. The shuffle is supplied because drawing one would add an iRndNumber line.
TEST(GenerationStages, TraceNamesEachStageThread) {
    LogRecorder log;
    GenerationRun run(RandomSource(), log.sink());
    const std::vector<std::int64_t> numeri = firstNumbers(6);
    runToEnd(run, unconditionedInput(numeri, identityShuffle(numeri), 0));
    const std::vector<std::string> expected{"thrMatrice", "thrIntegrali", "thrCondizionate", "thrRidotte"};
    EXPECT_EQ(log.lines(), expected);
}
