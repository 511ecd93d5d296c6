/*
 * Runs Database against a small SQLite file on disk, from connecting and querying to inserting,
 * streaming, interrupting and reporting errors. A fixture gives every test its own three-row table
 * T and an open connection, and some tests open a second connection or change the file behind the
 * first one. Calls report failure by false or null, and the tests then read the SQLite result code
 * that the connection keeps until a later call succeeds. The sqlite3_interrupt defined here stands
 * in front of the library's own and passes each call on to it.
 */
#include "SqliteTestFile.h"

#include "platform/Database.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <dlfcn.h>

#include <atomic>
#include <thread>

// The library's sqlite3_interrupt, which also reads the connection it is given as the library's own safety check
// does. The library itself is not built for the thread sanitizer; this read lets the sanitizer see an interrupt
// that touches a connection while another thread closes and frees it.
extern "C" void sqlite3_interrupt(sqlite3* db) {
    // RTLD_NEXT looks up the definition that follows this one in the search order; a plain lookup
    // by name could find this function again and recurse without end. The static is initialised
    // once, even when several threads interrupt at the same time.
    static const auto library = reinterpret_cast<void (*)(sqlite3*)>(dlsym(RTLD_NEXT, "sqlite3_interrupt"));
    // The value is unused, so volatile is what keeps the compiler from dropping the read. The
    // pointer is dereferenced, so a null one would crash here.
    [[maybe_unused]] const char first = *reinterpret_cast<const volatile char*>(db);
    library(db);
}

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.setDatabaseFile(file.path());
        ASSERT_TRUE(db.connect());
    }

    // Declared before the connection, so it is destroyed after it: the connection closes while the
    // file still exists.
    SqliteTestFile file{"create table T (ID INTEGER PRIMARY KEY, NAME TEXT, N INTEGER);"
                        "insert into T (NAME, N) values ('a', 1), ('b', 2), ('c', 3);"};
    Database db;
};

TEST_F(DatabaseTest, MissingFileIsAnErrorAndIsNeverCreated) {
    Database missing;
    missing.setDatabaseFile(file.path() + ".none");
    EXPECT_FALSE(missing.connect());
    EXPECT_TRUE(missing.error());
    // SQLITE_CANTOPEN.
    EXPECT_EQ(missing.errorCode(), 14);
    EXPECT_FALSE(missing.isConnected());
    EXPECT_FALSE(QFile::exists(file.path() + ".none"));
}

TEST_F(DatabaseTest, SelectStandsOnTheFirstRowOrIsNullOnError) {
    auto rs = db.select("select NAME from T order by ID");
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(db.error());
    EXPECT_EQ(rs->rowCount(), 3);
    // The column was selected as NAME, so this lookup also shows that letter case does not matter.
    EXPECT_EQ(rs->field("name")->stringValue(), "a");

    auto empty = db.select("select NAME from T where ID = -1");
    ASSERT_NE(empty, nullptr);
    // No rows is a successful result, a record set already at its end; null is kept for errors.
    EXPECT_EQ(empty->rowCount(), 0);
    EXPECT_TRUE(empty->eof());

    EXPECT_EQ(db.select("select * from NONE"), nullptr);
    EXPECT_TRUE(db.error());
    EXPECT_EQ(db.errorCode(), 1);
    EXPECT_EQ(db.errorMessage(), "no such table: NONE");

    EXPECT_NE(db.select("select 1"), nullptr);
    EXPECT_FALSE(db.error()) << "a successful call clears the error";
}

TEST_F(DatabaseTest, ExecuteRunsStatementsUntilOneFails) {
    EXPECT_FALSE(db.execute(
        "insert into T (NAME) values ('d'); insert into NONE values (1); insert into T (NAME) values ('e');"));
    EXPECT_TRUE(db.error());
    auto rs = db.select("select count(*) as C from T");
    // The three original rows and 'd': the statement before the failure stays written, and the one
    // after it never runs.
    EXPECT_EQ(rs->field("C")->integerValue(), 4);
}

TEST_F(DatabaseTest, CommitIsANoOpInAutocommitAndKeepsThePreviousError) {
    EXPECT_FALSE(db.execute("update NONE set X = 1"));
    db.commit();
    EXPECT_TRUE(db.error());
    EXPECT_EQ(db.errorMessage(), "no such table: NONE");
    EXPECT_TRUE(db.execute("update T set N = 9 where ID = 1"));
    db.commit();
    EXPECT_FALSE(db.error());
}

TEST_F(DatabaseTest, CommitEndsAnImplicitTransaction) {
    ASSERT_TRUE(db.execute("begin; update T set N = 7 where ID = 1;"));
    db.commit();
    EXPECT_FALSE(db.error());
    Database other;
    other.setDatabaseFile(file.path());
    // A second connection sees only committed data, so reading 7 here proves that the transaction
    // really ended.
    ASSERT_TRUE(other.connect());
    EXPECT_EQ(other.select("select N from T where ID = 1")->field("N")->integerValue(), 7);
}

TEST_F(DatabaseTest, InsertRecordBindsItsValues) {
    ASSERT_TRUE(db.insertRecord("T", {{"NAME", QStringLiteral("O'Brien; drop table T")}, {"N", qint64(5)}}));
    const qint64 id = db.lastInsertRowId();
    auto rs = db.select(QStringLiteral("select * from T where ID = %1").arg(id));
    ASSERT_TRUE(rs && rs->rowCount() == 1);
    EXPECT_EQ(rs->field("NAME")->stringValue(), "O'Brien; drop table T");
    EXPECT_EQ(rs->field("N")->value(), QVariant(qint64(5)));
    EXPECT_FALSE(db.insertRecord("NONE", {{"X", 1}}));
    EXPECT_TRUE(db.error());
}

// Rows go in by batches of one prepared statement each, with a shorter last one.
TEST_F(DatabaseTest, InsertIntegerRowsWritesEveryRowInOrder) {
    ASSERT_TRUE(db.execute("create table R (ID INTEGER PRIMARY KEY AUTOINCREMENT, A INTEGER, B INTEGER);"));
    ASSERT_TRUE(db.insertIntegerRows("R", {"A", "B"}, 1000, [](qint64 row, std::span<qint64> values) {
        values[0] = row;
        values[1] = row * row;
    }));
    // Rows count from 0 and IDs from 1, so ID = A + 1 holds for all 1000 rows only if they went in
    // in order. The sum of 0 to 999 is 499500, and the last column counts the rows whose B is the
    // square of A.
    auto rs = db.select("select count(*), sum(A), sum(B = A * A) from R where ID = A + 1");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->idxField(1)->integerValue(), 1000);
    EXPECT_EQ(rs->idxField(2)->integerValue(), 499500);
    EXPECT_EQ(rs->idxField(3)->integerValue(), 1000);
    // With no rows to fill, the empty callback is never called.
    EXPECT_TRUE(db.insertIntegerRows("R", {"A", "B"}, 0, {}));
}

TEST_F(DatabaseTest, InsertIntegerRowsStopsAtAFailingBatchAndReportsIt) {
    ASSERT_TRUE(db.execute("create table U (A INTEGER UNIQUE);"));
    // Row 400 repeats the 3 of row 3 and breaks the UNIQUE rule. Batches hold 256 rows: rows 0 to
    // 255 stay, the batch of rows 256 to 511 is undone whole, and the rest is never tried.
    EXPECT_FALSE(db.insertIntegerRows("U", {"A"}, 600,
                                      [](qint64 row, std::span<qint64> values) { values[0] = row == 400 ? 3 : row; }));
    EXPECT_TRUE(db.error());
    // The low byte is the primary code, here SQLITE_CONSTRAINT, whatever extended code comes with
    // it.
    EXPECT_EQ(db.errorCode() & 0xFF, 19);
    auto rs = db.select("select count(*) from U");
    EXPECT_EQ(rs->idxField(1)->integerValue(), 256);
    EXPECT_FALSE(db.insertIntegerRows("NoTable", {"A"}, 1, [](qint64, std::span<qint64> values) { values[0] = 1; }));
}

TEST_F(DatabaseTest, StreamHandsRowsOverUntilTheHandlerStops) {
    QStringList names;
    EXPECT_TRUE(db.stream("select NAME, N from T order by ID", [&](const StreamRow& row) {
        names.append(row.text(0));
        // Row 'b' is appended before 2 < 2 stops the stream, so 'c' never arrives. Stopping this
        // way is still a success. Columns count from 0 here, but from 1 in idxField.
        return row.integer(1) < 2;
    }));
    EXPECT_EQ(names, (QStringList{"a", "b"}));
    EXPECT_FALSE(db.stream("select * from NONE", [](const StreamRow&) { return true; }));
    EXPECT_TRUE(db.error());
}

TEST_F(DatabaseTest, InterruptStopsARunningStatement) {
    const QString endless = "with recursive n(v) as (select 1 union all select v + 1 from n) select v from n";
    // The recursion has no end and the handler always asks for more, so only the interrupt can
    // finish this call, with SQLITE_INTERRUPT.
    EXPECT_FALSE(db.stream(endless, [&](const StreamRow&) {
        db.interrupt();
        return true;
    }));
    EXPECT_EQ(db.errorCode(), 9);
}

TEST_F(DatabaseTest, InterruptIsSafeWhileAnotherThreadClosesTheConnection) {
    // A statistics window interrupts its worker's connection while the worker may be closing it.
    std::atomic<bool> done{false};
    std::thread interrupter([&] {
        while (!done.load()) {
            db.interrupt();
        }
    });
    // Many rounds, so that interrupts land before, during and after a close.
    for (int round = 0; round < 2000; ++round) {
        db.close();
        ASSERT_TRUE(db.connect());
    }
    done = true;
    interrupter.join();
    db.close();
    // The other thread has been joined, so this interrupt surely meets a closed connection and
    // must do nothing.
    db.interrupt();
    EXPECT_FALSE(db.isConnected());
}

TEST_F(DatabaseTest, QuotedIdentifiersNameWhateverTheyHold) {
    const QStringList names = {"plain", "a]b", "say \"hi\"", "[x]", "semi;colon"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString table = Database::quoted(name);
        ASSERT_TRUE(db.execute("create table " + table + " (" + Database::quoted(name + "col") + " TEXT)"))
            << db.errorMessage().toStdString();
        // insertRecord takes the bare names and quotes them itself, unlike the SQL text built
        // above.
        ASSERT_TRUE(db.insertRecord(name, {{name + "col", QStringLiteral("value")}}))
            << db.errorMessage().toStdString();
        const auto rs = db.select("select * from " + table);
        ASSERT_NE(rs, nullptr);
        EXPECT_EQ(rs->field(name + "col")->stringValue(), "value");
        rs->edit();
        rs->field(name + "col")->setStringValue(QStringLiteral("changed"));
        EXPECT_TRUE(rs->update()) << db.errorMessage().toStdString();
        EXPECT_EQ(db.select("select * from " + table)->field(name + "col")->stringValue(), "changed");
    }
    // An inner double quote is doubled; a bracket needs no escape.
    EXPECT_EQ(Database::quoted("a\"b]"), "\"a\"\"b]\"");
}

TEST_F(DatabaseTest, ASelectAfterAnotherConnectionChangedTheTableHasItsNewColumns) {
    // Makes the connection read the old three-column layout first, so that the later select has
    // something outdated to replace.
    ASSERT_EQ(db.select("select * from T")->fieldCount(), 3);
    ASSERT_TRUE(file.run("alter table T drop column N"));
    const auto rs = db.select("select * from T order by ID");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->columnNames(), (QStringList{"ID", "NAME"}));
    EXPECT_EQ(rs->field("N"), nullptr);
    EXPECT_EQ(rs->field("NAME")->stringValue(), "a");
    rs->moveNext();
    EXPECT_EQ(rs->field("NAME")->stringValue(), "b");
}

TEST_F(DatabaseTest, ReadOnlyConnectionRefusesWrites) {
    Database reader;
    reader.setDatabaseFile(file.path());
    ASSERT_TRUE(reader.connect(Database::OpenMode::ReadOnly));
    EXPECT_FALSE(reader.execute("delete from T"));
    EXPECT_EQ(reader.errorCode(), 8);
    EXPECT_EQ(reader.select("select count(*) as C from T")->field("C")->integerValue(), 3);
}

TEST_F(DatabaseTest, DamagedFileFailsOnItsFirstStatement) {
    db.close();
    QFile damaged(file.path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(2048, 'z'));
    damaged.close();
    // SQLite reads the file's header only when a statement needs it, so opening succeeds and the
    // first select fails with SQLITE_NOTADB.
    ASSERT_TRUE(db.connect());
    EXPECT_EQ(db.select("select * from T"), nullptr);
    EXPECT_EQ(db.errorCode(), 26);
}

TEST_F(DatabaseTest, ClosedConnectionFailsAndCanConnectAgain) {
    db.close();
    EXPECT_FALSE(db.isConnected());
    EXPECT_EQ(db.select("select 1"), nullptr);
    EXPECT_FALSE(db.execute("select 1"));
    // SQLITE_MISUSE, reported although there is no connection to ask for an error.
    EXPECT_EQ(db.errorCode(), 21);
    EXPECT_EQ(db.lastInsertRowId(), 0);
    ASSERT_TRUE(db.connect());
    EXPECT_NE(db.select("select 1"), nullptr);
}

} // namespace
