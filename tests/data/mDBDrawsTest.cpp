/*
 * Checks that draws and their statistics are stored as given and come back joined in one row. The
 * two are inserted by separate calls that share year, date and time, and the readers return null
 * when nothing matches. The tests cover the order and limits of the readers, null dates and
 * missing statistics, and then failures: a bad clause, a dropped table, a transaction that is not
 * committed and no connection at all. The captured log shows which calls reported something.
 */
#include "SchemaDatabase.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "platform/Log.h"
#include "platform/Transaction.h"

#include <gtest/gtest.h>

namespace {

class mDBDrawsTest : public ::testing::Test {
protected:
    // Stores a draw and its statistics row; the statistics carry the sum so that rows can be told apart.
    void store(qint64 anno, const DateTime& data, const QString& ora, std::array<qint64, 5> n, qint64 counter,
               bool withStats = true) {
        // A failed assertion leaves only this helper, not the calling test, but still marks the
        // test as failed.
        ASSERT_TRUE(mDB::Insert_ES01(anno, data, ora, n[0], n[1], n[2], n[3], n[4], 1, 2, 3, 4, 5, counter));
        if (withStats) {
            mDB::ES04Values values;
            // For 1, 2, 3, 4, 7 the sum is 17, while the other statistics keep their defaults.
            values.somma = n[0] + n[1] + n[2] + n[3] + n[4];
            ASSERT_TRUE(mDB::Insert_ES04(anno, data, ora, values));
        }
    }

    // The value of one column of every row, in the record set's order.
    static QStringList column(std::unique_ptr<RecordSet> rs, const QString& name) {
        QStringList values;
        // A null record set gives an empty list, so a reader that found nothing shows up as a
        // failed comparison and not as a crash.
        for (; rs && !rs->eof(); rs->moveNext()) {
            values.append(rs->field(name)->stringValue());
        }
        return values;
    }

    // Members are built in this order, so the archive is ready before the capture starts.
    ArchiveInUse archive;
    Log::Capture log;
};

TEST_F(mDBDrawsTest, StoredDrawReadsBackWithItsStatistics) {
    // The sum is given as 143 although the numbers of the draw add up to 137: the insert stores
    // what it gets and works nothing out.
    mDB::ES04Values values{1, 1, 1, 1, 1, 2, 3, 1, 143, 4, 20, 12, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 14}};
    ASSERT_TRUE(mDB::Insert_ES01(2024, DateTime(2024, 3, 5), "20:30:00", 7, 11, 23, 41, 55, 9, 8, 7, 6, 5, 1));
    ASSERT_TRUE(mDB::Insert_ES04(2024, DateTime(2024, 3, 5), "20:30:00", values));
    // A successful insert logs one line as well, so tests that store draws must expect those
    // lines.
    EXPECT_EQ(log.lines(), (QStringList{"INSERT INTO ES01_ESTRAZIONI", "INSERT INTO ES04_STATS"}));

    auto rs = mDB::GetRs_ESXXbyDateTime(DateTime(2024, 3, 5), "20:30:00");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->rowCount(), 1);
    const struct {
        const char* column;
        qint64 value;
    } expected[] = {{"ES01_ANNO", 2024},      {"ES01_NUM1", 7},           {"ES01_NUM5", 55},
                    {"ES01_NUM1_EXT", 9},     {"ES01_NUM5_EXT", 5},       {"ES01_COUNTER", 1},
                    {"ES04_01_11", 1},        {"ES04_PARI", 2},           {"ES04_DISPARI", 3},
                    {"ES04_SOMMA", 143},      {"ES04_DIST_MIN", 4},       {"ES04_DIST_MAX", 20},
                    {"ES04_DIST_MED", 12},    {"ES04_NUM1_RIT_POS", 5},   {"ES04_NUM1_FREQ_POS", 10},
                    {"ES04_NUM5_RIT_POS", 9}, {"ES04_NUM5_FREQ_POS", 14}, {"ES04_CONSECUTIVI", 1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.column);
        // The check stops the test before a missing column is read through a null pointer.
        ASSERT_NE(rs->field(e.column), nullptr);
        EXPECT_EQ(rs->field(e.column)->integerValue(), e.value);
    }
    // The date is kept as text with the year first, which also sorts by date; the Italian form is
    // made only when it is read.
    EXPECT_EQ(rs->field("ES01_DATA")->stringValue(), "2024-03-05");
    EXPECT_EQ(mDB::ItalianLongDate(rs->field("ES01_DATA")), "05/03/2024");
    EXPECT_EQ(rs->field("ES01_ORA")->stringValue(), "20:30:00");
}

TEST_F(mDBDrawsTest, DrawWithoutStatisticsComesBackWithNullStatistics) {
    store(2024, DateTime(2024, 3, 5), "20:30:00", {1, 2, 3, 4, 5}, 1, false);
    // The draw must survive the join even with no statistics row, which leaves the ES04 columns
    // null.
    auto rs = mDB::GetRs_ESXX(0);
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->field("ES04_SOMMA")->isNull());
    EXPECT_TRUE(rs->field("ES04_ANNO")->isNull());
}

TEST_F(mDBDrawsTest, AbsentDateIsStoredAsNullAndMatchesNothing) {
    ASSERT_TRUE(mDB::Insert_ES01(2024, std::nullopt, "20:30:00", 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1));
    ASSERT_TRUE(mDB::Insert_ES04(2024, std::nullopt, "20:30:00", {}));
    auto rs = mDB::GetRs_ES01("");
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->field("ES01_DATA")->isNull());
    // In SQL, NULL equals nothing, so a search with an absent date does not even find the row
    // stored with one.
    EXPECT_EQ(mDB::GetRs_ESXXbyDateTime(std::nullopt, "20:30:00"), nullptr);
}

TEST_F(mDBDrawsTest, TimeTextWithAQuoteIsStoredAsGiven) {
    // Pasted unescaped into a statement, the quote would end the text early. The sum of 15 read
    // back shows that the statistics matched on this time too.
    store(2024, DateTime(2024, 3, 5), "20'30", {1, 2, 3, 4, 5}, 1);
    auto rs = mDB::GetRs_ESXXbyDateTime(DateTime(2024, 3, 5), "20'30");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->field("ES01_ORA")->stringValue(), "20'30");
    EXPECT_EQ(rs->field("ES04_SOMMA")->integerValue(), 15);
}

TEST_F(mDBDrawsTest, TimeMustMatchExactly) {
    store(2024, DateTime(2024, 3, 5), "20:30:00", {1, 2, 3, 4, 5}, 1);
    EXPECT_EQ(mDB::GetRs_ESXXbyDateTime(DateTime(2024, 3, 5), "20:30"), nullptr);
    EXPECT_EQ(mDB::GetRs_ESXXbyDateTime(DateTime(2024, 3, 5), " 20:30:00"), nullptr);
    // The two lines come from the inserts; a search without a match logs nothing.
    EXPECT_TRUE(log.lines().size() == 2);
}

TEST_F(mDBDrawsTest, NewestDrawsComeFirstAndCountLimitsThem) {
    store(2023, DateTime(2023, 12, 31), "21:00:00", {1, 2, 3, 4, 5}, 1);
    store(2024, DateTime(2024, 1, 2), "13:00:00", {1, 2, 3, 4, 6}, 2);
    store(2024, DateTime(2024, 1, 2), "20:30:00", {1, 2, 3, 4, 7}, 3);
    store(2024, DateTime(2024, 1, 3), "13:00:00", {1, 2, 3, 4, 8}, 4);
    const QStringList all = {"4", "3", "2", "1"};
    EXPECT_EQ(column(mDB::GetRs_ESXX(0), "ES01_COUNTER"), all);
    // Zero and negative counts mean no limit, and a count above the number of draws simply returns
    // them all.
    EXPECT_EQ(column(mDB::GetRs_ESXX(-1), "ES01_COUNTER"), all);
    EXPECT_EQ(column(mDB::GetRs_ESXX(99), "ES01_COUNTER"), all);
    EXPECT_EQ(column(mDB::GetRs_ESXX(2), "ES01_COUNTER"), (QStringList{"4", "3"}));
}

TEST_F(mDBDrawsTest, DrawsOfAYearInEitherDateOrder) {
    store(2023, DateTime(2023, 12, 31), "21:00:00", {1, 2, 3, 4, 5}, 1);
    store(2024, DateTime(2024, 1, 2), "13:00:00", {1, 2, 3, 4, 6}, 2);
    store(2024, DateTime(2024, 1, 2), "20:30:00", {1, 2, 3, 4, 7}, 3);
    store(2024, DateTime(2024, 1, 3), "13:00:00", {1, 2, 3, 4, 8}, 4);
    EXPECT_EQ(column(mDB::GetRs_ESXX_Anno(2024, true), "ES01_COUNTER"), (QStringList{"4", "3", "2"}));
    // Only the dates turn round: within 2 January the later time still comes first, so counter 3
    // precedes 2 and then 4 follows.
    EXPECT_EQ(column(mDB::GetRs_ESXX_Anno(2024, false), "ES01_COUNTER"), (QStringList{"3", "2", "4"}));
    EXPECT_EQ(mDB::GetRs_ESXX_Anno(2019, true), nullptr);
}

TEST_F(mDBDrawsTest, RowIdsRiseByOnePerAppendedDraw) {
    store(2024, DateTime(2024, 1, 2), "13:00:00", {1, 2, 3, 4, 6}, 1);
    store(2024, DateTime(2024, 1, 2), "20:30:00", {1, 2, 3, 4, 7}, 2);
    auto ids = DbStatement::Select(mDB::DB.get(), "select rowid as R from ES01_ESTRAZIONI order by ES01_COUNTER");
    ASSERT_NE(ids, nullptr);
    // The value is read before moving on, because the field belongs to the current row.
    const qint64 first = ids->field("R")->integerValue();
    ids->moveNext();
    // The companion lookup finds the draw before by a rowid one lower, so appended draws must not
    // leave gaps.
    EXPECT_EQ(ids->field("R")->integerValue(), first + 1);
}

TEST_F(mDBDrawsTest, GetRs_ES01LogsItsPrefixOnABadClause) {
    EXPECT_EQ(mDB::GetRs_ES01("order by NO_COLUMN"), nullptr);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines().first(), "mDB.GetRs_ES01 - 1 - no such column: NO_COLUMN");
}

TEST_F(mDBDrawsTest, FailedInsertLogsAndTheNextOneStillRuns) {
    ASSERT_TRUE(archive.database().run("drop table ES01_ESTRAZIONI;"));
    EXPECT_FALSE(mDB::Insert_ES01(2024, DateTime(2024, 1, 2), "13:00:00", 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1));
    // The statistics go in without a matching draw, and the failed insert has not left the
    // connection unusable.
    EXPECT_TRUE(mDB::Insert_ES04(2024, DateTime(2024, 1, 2), "13:00:00", {}));
    EXPECT_EQ(log.lines(), (QStringList{"1 - no such table: ES01_ESTRAZIONI", "INSERT INTO ES04_STATS"}));
    // Called after the log check, because a failing reader may add a line of its own.
    EXPECT_EQ(mDB::GetRs_ESXX(0), nullptr);
}

TEST_F(mDBDrawsTest, ADrawStoredInATransactionIsRolledBackWhenAStepFails) {
    // Without this table the second insert fails after the first has succeeded.
    ASSERT_TRUE(archive.database().run("drop table ES04_STATS;"));
    {
        // Nothing commits the transaction, so leaving the block must undo the stored draw.
        Transaction transaction(*mDB::DB);
        ASSERT_TRUE(mDB::Insert_ES01(2024, DateTime(2024, 1, 2), "13:00:00", 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1));
        ASSERT_FALSE(mDB::Insert_ES04(2024, DateTime(2024, 1, 2), "13:00:00", {}));
    }
    // A second connection sees only committed rows, so null here shows that the draw was never
    // made permanent.
    auto other = archive.database().connect();
    EXPECT_EQ(DbStatement::Select(other.get(), "select * from ES01_ESTRAZIONI"), nullptr);
}

TEST_F(mDBDrawsTest, ReadersWithoutAConnectionFailQuietly) {
    // The calls below must cope with a null connection: inserts return false, readers return null.
    mDB::DB.reset();
    EXPECT_FALSE(mDB::Insert_ES01(2024, DateTime(2024, 1, 2), "13:00:00", 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1));
    EXPECT_FALSE(mDB::Insert_ES04(2024, DateTime(2024, 1, 2), "13:00:00", {}));
    EXPECT_EQ(mDB::GetRs_ESXX(3000), nullptr);
    EXPECT_EQ(mDB::GetRs_ESXX_Anno(2024, true), nullptr);
    EXPECT_EQ(mDB::GetRs_ESXXbyDateTime(DateTime(2024, 1, 2), "13:00:00"), nullptr);
    EXPECT_EQ(mDB::GetRs_ES01(""), nullptr);
    // One line for each of the six calls.
    EXPECT_EQ(log.lines().size(), 6);
}

} // namespace
