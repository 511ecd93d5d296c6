/*
 * Checks that the newest living capture receives the lines written, and that lines written by
 * several threads at once all arrive.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(LogTest, CapturesNestAndTheNewestReceivesTheLines) {
    Log::Capture outer;
    Log::write("one");
    {
        Log::Capture inner;
        Log::write("two");
        EXPECT_EQ(inner.lines(), QStringList{"two"});
        EXPECT_TRUE(inner.contains("tw"));
    }
    // With the inner capture gone the outer one receives again; "two" never reached it.
    Log::write("three");
    EXPECT_EQ(outer.lines(), (QStringList{"one", "three"}));
    outer.clear();
    EXPECT_TRUE(outer.lines().isEmpty());
    EXPECT_FALSE(outer.contains("one"));
}

TEST(LogTest, LinesFromSeveralThreadsAreAllKept) {
    Log::Capture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                Log::write(QStringLiteral("%1-%2").arg(t).arg(i));
            }
        });
    }
    // All writers must finish before the count is read: 4 threads of 100 lines give 400.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(log.lines().size(), 400);
    EXPECT_TRUE(log.contains("3-99"));
}

} // namespace
