// A background step's percent: over the total given at its start, or over the total the step tells once it knows it;
// and the notice of its end.
#include "platform/BackgroundStep.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <chrono>
#include <memory>
#include <semaphore>
#include <thread>

namespace {

// Waits for the step's worker to end, at most ten seconds, so that a step that never ends fails the test.
bool endsInTime(const BackgroundStep& step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!step.done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return step.done();
}

// Hands the worker and the test in turn: the worker goes on only when the test lets it, and tells when it has gone
// as far as it was let, so that the test reads the percent between two known points of the work.
struct Turns {
    std::binary_semaphore workerMayGo{0};
    std::binary_semaphore testMayLook{0};

    void pause() {
        testMayLook.release();
        workerMayGo.acquire();
    }
    void next() {
        workerMayGo.release();
        testMayLook.acquire();
    }
};

TEST(BackgroundStepTest, AStepThatCountsItsTotalShowsNothingDoneUntilItHasCounted) {
    Turns turns;
    BackgroundStep step([&turns](const BackgroundStep::Progress& progress, QString&) {
        progress(30);
        turns.pause();
        progress.setTotal(120);
        turns.pause();
        progress(90);
        turns.pause();
        progress(120);
        return true;
    });
    turns.testMayLook.acquire();
    EXPECT_EQ(step.percent(), 0) << "rows done out of a total not yet known are no progress";
    turns.next();
    EXPECT_EQ(step.percent(), 25);
    turns.next();
    EXPECT_EQ(step.percent(), 75);
    turns.workerMayGo.release();
    ASSERT_TRUE(endsInTime(step));
    EXPECT_EQ(step.percent(), 100);
    EXPECT_TRUE(step.succeeded());
}

TEST(BackgroundStepTest, AStepOfAKnownTotalShowsItsShareDoneAndItsFailure) {
    Turns turns;
    BackgroundStep step(8, [&turns](const BackgroundStep::Progress& progress, QString& failure) {
        progress(2);
        turns.pause();
        progress(50);
        turns.pause();
        failure = QStringLiteral("il disco è pieno");
        return false;
    });
    turns.testMayLook.acquire();
    EXPECT_EQ(step.percent(), 25);
    turns.next();
    EXPECT_EQ(step.percent(), 100) << "more than the total is never shown past 100";
    turns.workerMayGo.release();
    ASSERT_TRUE(endsInTime(step));
    EXPECT_FALSE(step.succeeded());
    EXPECT_EQ(step.failure(), "il disco è pieno");
}

// The end of a step is noticed on the main thread, with the step done, once its event loop runs; a step destroyed
// before that keeps its notice from coming.
TEST(BackgroundStepTest, ItsEndIsNoticedOnTheMainThreadUnlessTheStepHasGone) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed before the loop runs" : "kept");
        std::unique_ptr<BackgroundStep> step;
        QStringList heard;
        step = std::make_unique<BackgroundStep>(
            [](const BackgroundStep::Progress&, QString&) { return true; },
            [&] {
                heard << QStringLiteral("%1 %2").arg(
                    QThread::currentThread() == QCoreApplication::instance()->thread() ? "main" : "worker",
                    step && step->done() ? "done" : "not done");
            });
        ASSERT_TRUE(endsInTime(*step));
        EXPECT_TRUE(heard.isEmpty()) << "the notice waits for the main thread's event loop";
        if (destroyed) {
            // Joins the worker, which has posted its notice by then.
            step.reset();
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(heard.isEmpty());
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&heard] { return !heard.isEmpty(); }, 10000));
            EXPECT_EQ(heard, QStringList{"main done"});
        }
    }
}

} // namespace
