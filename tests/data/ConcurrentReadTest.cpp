/*
 * Reads one archive of 40 draws from four threads at once, first through the shared connection
 * mDB::DB and then through a connection per thread. The fixture fills the archive before the
 * threads start. The threads count their outcomes in atomics, and the main thread compares the
 * totals after joining them.
 */
#include "SchemaDatabase.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kDraws = 40;
constexpr int kThreads = 4;
constexpr int kRounds = 50;

class ConcurrentReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= kDraws; ++i) {
            // The dates run from 2 January to 10 February 2024, and the last argument from 1 to
            // 40. A failed insert ends SetUp, and the test body is then not run.
            ASSERT_TRUE(mDB::Insert_ES01(2024, DateTime(QDate(2024, 1, 1).addDays(i)), "13:00:00", 1, 2, 3, 4, 5, 1, 2,
                                         3, 4, 5, i));
        }
    }

    ArchiveInUse archive;
};

// Four threads share the one archive connection, as the statistics windows do. Each of them must get its own
// outcome: full results for good queries, and a failure only for its own bad query.
TEST_F(ConcurrentReadTest, FourThreadsReadTheSharedArchiveAtOnce) {
    Log::Capture log;
    std::atomic<int> wrongResults{0};
    std::atomic<int> failedBadQueries{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Shifting by t mixes bad and good queries across the threads at any moment.
                // Threads 0, 2 and 3 have 17 bad rounds and thread 1 has 16, so 67 of the 200
                // queries must fail.
                if ((round + t) % 3 == 0) {
                    failedBadQueries += DbStatement::Select(mDB::DB.get(), "select * from NO_TABLE") == nullptr;
                    continue;
                }
                const std::unique_ptr<RecordSet> rs = mDB::GetRs_ESXX(0);
                if (!rs || rs->rowCount() != kDraws || rs->field("ES01_COUNTER")->integerValue() != kDraws) {
                    ++wrongResults;
                }
            }
        });
    }
    // Joining comes before the totals are read, and before the locals captured by reference go out
    // of scope.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrongResults.load(), 0);
    int badQueries = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int round = 0; round < kRounds; ++round) {
            badQueries += (round + t) % 3 == 0;
        }
    }
    EXPECT_EQ(failedBadQueries.load(), badQueries);
    // One line for each bad query and none for the good ones, so 67 lines.
    EXPECT_EQ(log.lines().size(), badQueries);
}

// Each thread may also open its own read-only connection on the same file.
TEST_F(ConcurrentReadTest, FourReadOnlyConnectionsReadTogether) {
    std::atomic<int> wrongResults{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // Opened, used and destroyed within its own thread, so no connection is shared here.
            DbSQLite connection;
            connection.setDatabaseFile(archive.database().path());
            if (!connection.Connect(Database::OpenMode::ReadOnly)) {
                // A thread that can't connect counts as one wrong result, so the test can't pass
                // with fewer readers.
                ++wrongResults;
                return;
            }
            for (int round = 0; round < kRounds; ++round) {
                const auto rs = DbStatement::Select(&connection, "select count(*) as N from ES01_ESTRAZIONI");
                if (!rs || rs->field("N")->integerValue() != kDraws) {
                    ++wrongResults;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrongResults.load(), 0);
}

} // namespace
