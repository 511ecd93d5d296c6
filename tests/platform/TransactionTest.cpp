/*
 * Checks that work done inside a Transaction reaches the file only through its commit(), and that
 * a failure part-way leaves the file as it was. The Transaction objects live in inner blocks,
 * because leaving the block without a commit is what rolls the work back, and the checks follow
 * after the brace. The first group uses one small table and the fixture's connection, with a
 * second connection where locking or lasting data matters. The last test runs several kinds of
 * write against a disk that fills up and compares the file before and after.
 */
#include "FullDisk.h"
#include "SqliteTestFile.h"

#include "platform/Database.h"
#include "platform/Transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <span>

#include <gtest/gtest.h>

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.setDatabaseFile(file.path());
        ASSERT_TRUE(db.connect());
    }

    // Counts through the fixture's own connection, which sees its uncommitted rows too. It
    // therefore shows what an open transaction holds, not what is in the file for others.
    qint64 rows() { return db.select("select count(*) as C from T")->field("C")->integerValue(); }

    SqliteTestFile file{"create table T (ID INTEGER PRIMARY KEY, N INTEGER);"};
    Database db;
};

TEST_F(TransactionTest, CommittedWorkLasts) {
    {
        Transaction transaction(db);
        ASSERT_TRUE(transaction.isActive());
        ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
        // A commit on the connection while a Transaction is open must not get in the way: the next
        // insert and the transaction's own commit still succeed.
        db.commit();
        ASSERT_TRUE(db.execute("insert into T (N) values (2)"));
        EXPECT_TRUE(transaction.commit());
    }
    // A second connection sees only what was really committed to the file.
    Database other;
    other.setDatabaseFile(file.path());
    ASSERT_TRUE(other.connect());
    EXPECT_EQ(other.select("select count(*) as C from T")->field("C")->integerValue(), 2);
}

TEST_F(TransactionTest, WorkIsRolledBackWhenAStepFailsAndTheErrorIsKept) {
    {
        Transaction transaction(db);
        ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
        // If this commit made the first insert permanent, the final count would be 1 and not 0.
        db.commit();
        ASSERT_FALSE(db.execute("insert into NONE values (1)"));
    }
    // The error is checked after the rollback, which must not overwrite it, and before rows(),
    // which runs another statement on the same connection.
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
        // The inner transaction ended without a commit, so its row 2 is gone, while row 1 of the
        // outer one, still open, remains.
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
    // Once rolled back, a transaction has nothing left to commit and must say so.
    EXPECT_FALSE(transaction.commit());
}

TEST_F(TransactionTest, TransactionThatCannotBeginFailsToCommit) {
    Database reader;
    reader.setDatabaseFile(file.path());
    ASSERT_TRUE(reader.connect());
    Transaction writer(db);
    ASSERT_TRUE(writer.isActive());
    ASSERT_TRUE(db.execute("insert into T (N) values (1)"));
    // Makes SQLite report the lock at once and not wait for it. The writer is open on the same
    // thread, so waiting could not help.
    ASSERT_TRUE(reader.execute("pragma busy_timeout = 0"));
    Transaction blocked(reader);
    EXPECT_FALSE(blocked.isActive());
    // 5 is SQLite's code for a busy database: the writer holds the lock.
    EXPECT_EQ(reader.errorCode(), 5);
    EXPECT_FALSE(blocked.commit());
    EXPECT_TRUE(writer.commit());
}

TEST_F(TransactionTest, TransactionOutlivingAClosedConnectionLeavesLaterOnesWhole) {
    {
        // This one is still alive when the connection is closed and opened again, so its
        // destructor runs on a connection that no longer has its transaction. It must not upset
        // the nesting of those that follow.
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
    // Closing drops the uncommitted insert. The same Database object is then connected again, so
    // commit() must notice that its transaction is gone and not report success for lost work.
    db.close();
    ASSERT_TRUE(db.connect());
    EXPECT_FALSE(transaction.commit());
    EXPECT_TRUE(db.error());
    EXPECT_EQ(rows(), 0);
}

// A write that the disk refuses part-way, whichever way it is written and whether a statement or the commit meets
// the full disk, leaves the file as it was and no journal beside it, with the refusal as the connection's error.
TEST(FullDiskWrite, LeavesTheFileAsItWasAndNoJournal) {
    const QString manyRows =
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
                       "insert into T (N, B) select i, randomblob(4000) from n");
    // Stops at the first step that fails. The transaction is then destroyed without a commit as
    // the lambda returns, which rolls the write back.
    const auto inTransaction = [](Database& db, const std::function<bool()>& write) {
        Transaction transaction(db);
        return transaction.isActive() && write() && transaction.commit();
    };
    const auto oneRowUpdated = [](Database& db) {
        const auto rs = db.select("select ID, B from T where ID = 1");
        rs->edit();
        rs->field("B")->setValue(QByteArray(400 * 1024, 'x'));
        return rs->update();
    };
    // The callback fills one row at a time, and N is the only column, so there is just values[0]
    // to set.
    const auto integerRows = [](Database& db) {
        return db.insertIntegerRows("T", {"N"}, 100000, [](qint64 row, std::span<qint64> values) { values[0] = row; });
    };
    const struct {
        const char* name;
        // SQLite's page cache decides which step meets the full disk. With 2000 pages the 100
        // blobs of 4000 bytes stay in memory until the commit; with 5 they overflow it, and the
        // statement itself has to write to the file.
        int cachePages;
        std::function<bool(Database&)> write;
    } cases[] = {
        {"the commit meets the full disk", 2000,
         [&](Database& db) { return inTransaction(db, [&] { return db.execute(manyRows); }); }},
        {"a statement in a transaction meets the full disk", 5,
         [&](Database& db) { return inTransaction(db, [&] { return db.execute(manyRows); }); }},
        {"a statement outside a transaction", 5, [&](Database& db) { return db.execute(manyRows); }},
        {"rows of integers in a transaction", 5,
         [&](Database& db) { return inTransaction(db, [&] { return integerRows(db); }); }},
        {"an edited row written back", 5, oneRowUpdated},
        {"a row updated by a query that returns it", 5,
         [](Database& db) {
             // With its returning clause the update yields rows and so goes through select(),
             // where failure shows as a null record set.
             return db.select("update T set B = zeroblob(400 * 1024) where ID = 1 returning ID") != nullptr;
         }},
        {"a row inserted by its values", 5,
         [](Database& db) {
             return db.insertRecord("T", {{"N", 1}, {"B", QByteArray(400 * 1024, 'x')}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteTestFile file("create table T (ID INTEGER PRIMARY KEY, N INTEGER, B BLOB);"
                            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) "
                            "insert into T (N, B) select i, randomblob(1000) from n;");
        // Reads every ID and blob through a connection of its own, closed again on return, so it
        // holds no lock during the write under test. The hash keeps a failure message short.
        const auto contents = [&file] {
            Database reader;
            reader.setDatabaseFile(file.path());
            const auto rs =
                reader.connect() ? reader.select("select group_concat(ID || ':' || hex(B)) as C from T") : nullptr;
            return rs ? QCryptographicHash::hash(rs->field("C")->stringValue().toUtf8(), QCryptographicHash::Sha256)
                            .toHex()
                      : QByteArray("<unreadable>");
        };
        const QByteArray earlier = contents();
        const qint64 earlierSize = QFileInfo(file.path()).size();
        {
            // Declared before the connection, so it is destroyed after it: the connection closes
            // while the disk is still full. The final comparison runs once both are gone.
            FullDisk disk(QFileInfo(file.path()).absolutePath(), 64 * 1024);
            Database db;
            db.setDatabaseFile(file.path());
            ASSERT_TRUE(db.connect());
            // The cache size belongs to the connection and not to the file, so it is set here,
            // after connect().
            ASSERT_TRUE(db.execute(QStringLiteral("pragma cache_size = %1").arg(c.cachePages)));
            EXPECT_FALSE(c.write(db));
            EXPECT_EQ(db.errorCode(), 13);
            EXPECT_EQ(db.errorMessage(), "database or disk is full");
            // Checked while the connection is still open, so it is the failed write that must
            // clean up, not the closing.
            EXPECT_FALSE(QFile::exists(file.path() + "-journal"));
            EXPECT_EQ(QFileInfo(file.path()).size(), earlierSize);
        }
        EXPECT_EQ(contents(), earlier);
    }
}

} // namespace
