/*
 * Checks how a single StatsSearch ends: with rows, with none, or failed. The select() helper turns
 * SQL text into the query a search is built from, and runToEnd() starts the search and waits for
 * its finished signal. The tests then compare the outcome with the running flag and the result
 * handed over, and start one search object more than once.
 */
#include "stats/StatsSearch.h"
#include "SchemaDatabase.h"
#include "data/DbSQLite.h"
#include "data/mDB.h"
#include "platform/RecordSet.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Outcome = StatsSearch::Outcome;

// Runs a search to its end; its outcome, or none when it did not end.
std::optional<Outcome> runToEnd(StatsSearch& search) {
    // Connected before start(), so that even a search that ends at once is recorded.
    QSignalSpy ended(&search, &StatsSearch::finished);
    EXPECT_TRUE(search.start());
    if (!ended.wait(10000))
        return std::nullopt;
    return ended.takeFirst().at(0).value<Outcome>();
}

StatsSearch::Query select(const char* sql) {
    return [sql](DbSQLite& db) {
        std::unique_ptr<RecordSet> rs = db.select(QString::fromLatin1(sql));
        // An empty record set becomes null, which is how a select on an empty table ends as
        // NoRows; count(*) gives one row even then, so it ends as Rows.
        return rs && rs->rowCount() > 0 ? std::move(rs) : nullptr;
    };
}

TEST(StatsSearchTest, EverySearchEndsWithItsOutcome) {
    ArchiveInUse archive;
    struct Case {
        const char* sql;
        Outcome outcome;
    };
    const Case cases[] = {
        {"select count(*) from TB02_STATS_DOPPIE", Outcome::Rows},
        {"select * from ES01_ESTRAZIONI", Outcome::NoRows},
        {"select * from NO_SUCH_TABLE", Outcome::Failed},
        // A worker's connection only reads.
        {"insert into ES01_ESTRAZIONI (ES01_NUM1) values (1)", Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        StatsSearch search(select(c.sql));
        EXPECT_EQ(runToEnd(search), c.outcome);
        EXPECT_FALSE(search.isRunning());
        EXPECT_EQ(search.takeResult() != nullptr, c.outcome == Outcome::Rows);
    }
}

TEST(StatsSearchTest, ASearchWithoutAnArchiveFails) {
    StatsSearch search(select("select 1"));
    EXPECT_EQ(runToEnd(search), Outcome::Failed);

    // The same search object runs again, now with a connection whose file cannot be opened.
    mDB::DB = std::make_unique<DbSQLite>();
    mDB::DB->setDatabaseFile(QStringLiteral("/nonexistent/Dorvane.s3db"));
    EXPECT_EQ(runToEnd(search), Outcome::Failed);
    mDB::DB.reset();
}

TEST(StatsSearchTest, OneSearchAtATime) {
    ArchiveInUse archive;
    StatsSearch search(select("select 1"));
    QSignalSpy ended(&search, &StatsSearch::finished);
    EXPECT_TRUE(search.start());
    EXPECT_FALSE(search.start());
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(search.start());
    // The running flag is read straight after stop(), with no wait for a signal.
    search.stop();
    EXPECT_FALSE(search.isRunning());
}

} // namespace
