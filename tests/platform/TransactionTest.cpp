#include "SqliteTestFile.h"

#include "platform/Database.h"
#include "platform/Transaction.h"

#include <gtest/gtest.h>

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.setDatabaseFile(file.path());
        ASSERT_TRUE(db.connect());
    }

    qint64 rows() { return db.select("select count(*) as C from T")->field("C")->integerValue(); }

    SqliteTestFile file{"create table T (ID INTEGER PRIMARY KEY, N INTEGER);"};
    Database db;
};

TEST_F(TransactionTest, CommittedWorkLasts) {
    {
        Transaction transaction(db);
        ASSERT_TRUE(transaction.isActive());
        ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
        db.commit();
        ASSERT_TRUE(db.execute("insert into T (N) values (2)"));
        EXPECT_TRUE(transaction.commit());
    }
    Database other;
    other.setDatabaseFile(file.path());
    ASSERT_TRUE(other.connect());
    EXPECT_EQ(other.select("select count(*) as C from T")->field("C")->integerValue(), 2);
}

TEST_F(TransactionTest, WorkIsRolledBackWhenAStepFailsAndTheErrorIsKept) {
    {
        Transaction transaction(db);
        ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
        db.commit();
        ASSERT_FALSE(db.execute("insert into NONE values (1)"));
    }
    EXPECT_TRUE(db.error());
    EXPECT_EQ(db.errorMessage(), "no such table: NONE");
    EXPECT_EQ(rows(), 0);
}

TEST_F(TransactionTest, InnerRollbackKeepsTheOuterWork) {
    {
        Transaction outer(db);
        ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
        {
            Transaction inner(db);
            ASSERT_TRUE(inner.isActive());
            ASSERT_TRUE(db.execute("insert into T (N) values (2)"));
        }
        EXPECT_EQ(rows(), 1);
        {
            Transaction inner(db);
            ASSERT_TRUE(db.execute("insert into T (N) values (3)"));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(db.select("select group_concat(N) as G from T")->field("G")->stringValue(), "1,3");
}

TEST_F(TransactionTest, ExplicitRollbackUndoesAtOnce) {
    Transaction transaction(db);
    ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
    transaction.rollback();
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(transaction.commit());
}

TEST_F(TransactionTest, TransactionThatCannotBeginFailsToCommit) {
    Database reader;
    reader.setDatabaseFile(file.path());
    ASSERT_TRUE(reader.connect());
    Transaction writer(db);
    ASSERT_TRUE(writer.isActive());
    ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
    ASSERT_TRUE(reader.execute("pragma busy_timeout = 0"));
    Transaction blocked(reader);
    EXPECT_FALSE(blocked.isActive());
    EXPECT_EQ(reader.errorCode(), 5);
    EXPECT_FALSE(blocked.commit());
    EXPECT_TRUE(writer.commit());
}

TEST_F(TransactionTest, TransactionOutlivingAClosedConnectionLeavesLaterOnesWhole) {
    {
        Transaction stale(db);
        ASSERT_TRUE(stale.isActive());
        db.close();
        ASSERT_TRUE(db.connect());
    }
    {
        Transaction transaction(db);
        ASSERT_TRUE(transaction.isActive());
        ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
        db.commit();
    }
    EXPECT_EQ(rows(), 0) << "the commit inside the transaction must not end it";
}

TEST_F(TransactionTest, CommitAfterTheConnectionWasClosedFails) {
    Transaction transaction(db);
    ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
    db.close();
    ASSERT_TRUE(db.connect());
    EXPECT_FALSE(transaction.commit());
    EXPECT_TRUE(db.error());
    EXPECT_EQ(rows(), 0);
}

} // namespace
