/*
 * Pins down the contract of DbStatement: which value each helper returns on success, on no rows
 * and on failure, and exactly what it logs. The fixture opens one connection to an archive
 * database and captures the log, and the tests compare both the returned value and the whole list
 * of lines. Readers fall back to a null result, -1, 0.0 or an empty text, while writers answer
 * true or false. Further tests cover a null or closed connection and writers that run inside a
 * Transaction.
 */
#include "SchemaDatabase.h"

#include "data/DbStatement.h"
#include "platform/Log.h"
#include "platform/Transaction.h"

#include <gtest/gtest.h>

namespace {

class DbStatementTest : public ::testing::Test {
protected:
    // The members are built in this order: the connection needs the archive, and the capture
    // starts last, so the lines it holds come from the test body.
    SchemaDatabase archive{SchemaDatabase::Kind::Archive};
    std::unique_ptr<DbSQLite> db = archive.connect();
    Log::Capture log;
};

TEST_F(DbStatementTest, LinesEndEveryLineWithTheEndOfLine) {
    EXPECT_EQ(DbStatement::Lines({"select *", "from X", ";"}), "select *\nfrom X\n;\n");
    EXPECT_EQ(DbStatement::Lines({}), "");
}

// An empty result is not an error: the fallback values come back, but the log stays empty. Only
// the log tells this case from a failure.
TEST_F(DbStatementTest, ReaderGivesNullAndLogsNothingWhenNoRow) {
    EXPECT_EQ(DbStatement::Select(db.get(), "select * from ES01_ESTRAZIONI"), nullptr);
    EXPECT_EQ(DbStatement::SelectNumber(db.get(), "select ES01_ANNO from ES01_ESTRAZIONI", "ES01_ANNO"), -1);
    EXPECT_EQ(DbStatement::SelectPosition(db.get(), "select ES01_ANNO from ES01_ESTRAZIONI", "ES01_ANNO"), 0.0);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(DbStatementTest, FailedReaderWritesExactlyOneErrorLine) {
    EXPECT_EQ(DbStatement::Select(db.get(), "select * from NO_TABLE"), nullptr);
    EXPECT_EQ(log.lines(), QStringList{"1 - no such table: NO_TABLE"});
    log.clear();
    // The optional last argument is put in front of the error text as it stands, so it must bring
    // its own separator.
    EXPECT_EQ(DbStatement::SelectNumber(db.get(), "select X from NO_TABLE", "X", "mDB.Prefix - "), -1);
    EXPECT_EQ(log.lines(), QStringList{"mDB.Prefix - 1 - no such table: NO_TABLE"});
}

TEST_F(DbStatementTest, NumberAndPositionReadersReadTheFirstRow) {
    ASSERT_TRUE(archive.run("insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (7, 3), (7, 9);"));
    EXPECT_EQ(DbStatement::SelectNumber(db.get(), "select max(ST05_RITARDO) as M from ST05_NUM_RITARDI", "M"), 9);
    // The fraction is cut off, not rounded: 7.9 gives 7.0.
    EXPECT_EQ(DbStatement::SelectPosition(db.get(), "select 7.9 as P", "P"), 7.0);
}

TEST_F(DbStatementTest, WriterCommitsAndLogsItsTag) {
    EXPECT_TRUE(DbStatement::Execute(db.get(), "insert into ST05_NUM_RITARDI (ST05_NUMBER) values (4);", "TAG"));
    EXPECT_EQ(log.lines(), QStringList{"TAG"});
    // A second connection sees the row only if the writer has committed it.
    auto other = archive.connect();
    EXPECT_NE(DbStatement::Select(other.get(), "select * from ST05_NUM_RITARDI"), nullptr);
}

TEST_F(DbStatementTest, WriterThatMatchesNoRowStillSucceeds) {
    // Success means that the statement ran, not that it changed a row.
    EXPECT_TRUE(DbStatement::Execute(db.get(), "delete from ST05_NUM_RITARDI where ST05_ID = -1;", "DELETE"));
    EXPECT_EQ(log.lines(), QStringList{"DELETE"});
}

TEST_F(DbStatementTest, FailedWriterLogsOneLineAndNoTag) {
    EXPECT_FALSE(DbStatement::Execute(db.get(), "insert into NO_TABLE values (1);", "TAG"));
    EXPECT_EQ(log.lines(), QStringList{"1 - no such table: NO_TABLE"});
}

TEST_F(DbStatementTest, MissingConnectionIsAFailureValue) {
    EXPECT_EQ(DbStatement::Select(nullptr, "select 1", "P - "), nullptr);
    EXPECT_EQ(DbStatement::SelectNumber(nullptr, "select 1", "X"), -1);
    EXPECT_EQ(DbStatement::SelectPosition(nullptr, "select 1", "X"), 0.0);
    EXPECT_FALSE(DbStatement::Execute(nullptr, "select 1", "TAG"));
    EXPECT_EQ(DbStatement::SelectText(nullptr, "select 1", "X"), "");
    EXPECT_FALSE(DbStatement::ExecuteThenCheck(nullptr, "select 1", "fn"));
    const QStringList lines = log.lines();
    // Six calls leave five lines, so one of them fails without logging. The last line belongs to
    // ExecuteThenCheck, which has its own wording.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "P - 21 - no database connection");
    EXPECT_EQ(lines[4], "fn - ErrorCode: 21 - ErrorMessage: no database connection");
}

TEST_F(DbStatementTest, ClosedConnectionIsAFailureValue) {
    db->Close();
    EXPECT_EQ(DbStatement::Select(db.get(), "select 1 as X"), nullptr);
    EXPECT_FALSE(DbStatement::Execute(db.get(), "select 1", "TAG"));
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_FALSE(log.contains("TAG"));
}

TEST_F(DbStatementTest, CommitAfterAFailedStatementKeepsItsError) {
    EXPECT_FALSE(db->execute("insert into NO_TABLE values (1);"));
    // The commit must not replace the earlier error, or a caller that commits first and asks
    // afterwards would miss the failure.
    db->commit();
    EXPECT_TRUE(db->error());
    EXPECT_EQ(db->errorCode(), 1);
    EXPECT_EQ(db->errorMessage(), "no such table: NO_TABLE");
}

TEST_F(DbStatementTest, WritersInsideATransactionRollBackTogether) {
    {
        // The inner braces end the transaction without a commit, which rolls back the first insert
        // too. Its tag A stays in the log although its row is gone.
        Transaction transaction(*db);
        ASSERT_TRUE(transaction.isActive());
        EXPECT_TRUE(DbStatement::Execute(db.get(), "insert into ST05_NUM_RITARDI (ST05_NUMBER) values (4);", "A"));
        EXPECT_FALSE(DbStatement::Execute(db.get(), "insert into NO_TABLE values (1);", "B"));
    }
    EXPECT_EQ(DbStatement::Select(db.get(), "select * from ST05_NUM_RITARDI"), nullptr);
    EXPECT_EQ(log.lines(), (QStringList{"A", "1 - no such table: NO_TABLE"}));
}

TEST_F(DbStatementTest, ExecuteThenCheckCommitsBeforeReadingTheOutcome) {
    EXPECT_TRUE(DbStatement::ExecuteThenCheck(db.get(), "update IM01_SETTINGS set IM01_VERSION = '9.99';", "fn"));
    EXPECT_EQ(DbStatement::SelectText(db.get(), "select IM01_VERSION from IM01_SETTINGS", "IM01_VERSION"), "9.99");
    EXPECT_FALSE(DbStatement::ExecuteThenCheck(db.get(), "update NO_TABLE set X = 1;", "fn"));
    // The successful update above left no line: ExecuteThenCheck logs failures only, unlike
    // Execute, which logs its tag.
    EXPECT_EQ(log.lines(), QStringList{"fn - ErrorCode: 1 - ErrorMessage: no such table: NO_TABLE"});
}

} // namespace
