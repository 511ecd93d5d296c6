/*
 * Follows the statistics tables through their life: insert a row, recompute its aggregates from
 * the draws, read it, edit it through the record set. Update_ST01_SOMME and Update_ST02_SOMME take
 * their figures from the ES04 rows that storeStats() writes, the first over the whole archive and
 * the second over one year. Neither creates its target row, so Insert_ST01 or Insert_ST02 must
 * come first for the figures to be kept. Unlike reads, successful inserts and updates of these
 * tables are logged.
 */
#include "SchemaDatabase.h"

#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "data/mDBTotals.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

class mDBTotalsTest : public ::testing::Test {
protected:
    // The draw falls in January of the given year at a fixed time, so tests pass a different day
    // for each draw. The middle distance uses integer division: 1 and 20 give 10. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    void storeStats(qint64 anno, int day, qint64 somma, qint64 distMin, qint64 distMax) {
        mDB::ES04Values values;
        values.somma = somma;
        values.distMin = distMin;
        values.distMax = distMax;
        values.distMed = (distMin + distMax) / 2;
        ASSERT_TRUE(mDB::Insert_ES04(anno, DateTime(int(anno), 1, day), "13:00:00", values));
    }

    ArchiveInUse archive;
    Log::Capture log;
};

TEST_F(mDBTotalsTest, InsertsCreateRowsThatReadBackWithZeroCounters) {
    EXPECT_EQ(mDB::GetRs_ST01(), nullptr);
    EXPECT_EQ(mDB::GetRs_ST02(2024), nullptr);
    EXPECT_EQ(mDB::GetRs_ST03(7), nullptr);
    EXPECT_EQ(mDB::GetRs_ST04(2024, 7), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());

    EXPECT_TRUE(mDB::Insert_ST01());
    EXPECT_TRUE(mDB::Insert_ST02(2024));
    EXPECT_TRUE(mDB::Insert_ST03(7, 0));
    EXPECT_TRUE(mDB::Insert_ST04(2024, 7, 0));
    // One line per successful insert, in call order; the two tables of numbers also name the
    // number.
    EXPECT_EQ(log.lines(),
              (QStringList{"INSERT INTO ST01_TOTAL_STATS", "INSERT INTO ST02_YEAR_STATS",
                           "INSERT INTO ST03_NUMBERS -> Num: 7", "INSERT INTO ST04_YEAR_NUMBERS -> Num: 7"}));

    auto st01 = mDB::GetRs_ST01();
    ASSERT_NE(st01, nullptr);
    EXPECT_EQ(st01->field("ST01_ID")->integerValue(), 1);
    EXPECT_EQ(st01->field("ST01_PARI")->integerValue(), 0);
    // Checks that the zero is really stored, since the counters must start at 0 and not as null.
    EXPECT_FALSE(st01->field("ST01_PARI")->isNull());
    auto st04 = mDB::GetRs_ST04(2024, 7);
    ASSERT_NE(st04, nullptr);
    EXPECT_EQ(st04->field("ST04_COUNT")->integerValue(), 0);
    // Year and number together select an ST04 row: the right number in another year finds nothing.
    EXPECT_EQ(mDB::GetRs_ST04(2023, 7), nullptr);
    EXPECT_EQ(mDB::GetRs_ST02(2023), nullptr);
}

TEST_F(mDBTotalsTest, SecondInsertOfTheSameKeyFails) {
    ASSERT_TRUE(mDB::Insert_ST03(7, 0));
    // Drops the success line of the first insert, so the one line counted below belongs to the
    // refused one.
    log.clear();
    EXPECT_FALSE(mDB::Insert_ST03(7, 0));
    ASSERT_EQ(log.lines().size(), 1);
    // 19 is SQLite's code for a violated constraint, here the key already taken by number 7.
    EXPECT_TRUE(log.lines().first().startsWith("19 - "));
}

TEST_F(mDBTotalsTest, AggregatesAreRecomputedAndRoundedHalfUp) {
    ASSERT_TRUE(mDB::Insert_ST01());
    ASSERT_TRUE(mDB::Insert_ST02(2024));
    storeStats(2024, 2, 137, 1, 20);
    storeStats(2024, 3, 138, 2, 31);
    // A draw of another year: it must not touch the 2024 figures but does count in the overall
    // totals.
    storeStats(2023, 4, 10, 9, 9);
    ASSERT_TRUE(mDB::Update_ST02_SOMME(2024));
    auto year = mDB::GetRs_ST02(2024);
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->field("ST02_SOMMA_MIN")->value(), QVariant(qint64(137)));
    EXPECT_EQ(year->field("ST02_SOMMA_MAX")->integerValue(), 138);
    EXPECT_EQ(year->field("ST02_SOMMA_MED")->value(), QVariant(qint64(138))) << "137.5 rounds up";
    // The minimum distances 1 and 2 average 1.5, rounded to 2; the maximum distances 20 and 31
    // average 25.5, rounded to 26.
    EXPECT_EQ(year->field("ST02_DIST_MIN_MED")->integerValue(), 2);
    EXPECT_EQ(year->field("ST02_DIST_MAX_MED")->integerValue(), 26);

    ASSERT_TRUE(mDB::Update_ST01_SOMME());
    auto totals = mDB::GetRs_ST01();
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->field("ST01_SOMMA_MIN")->integerValue(), 10);
    // Over all three draws: (137 + 138 + 10) / 3 = 95, and the 2023 draw sets the minimum of 10.
    EXPECT_EQ(totals->field("ST01_SOMMA_MED")->integerValue(), 95);
    EXPECT_TRUE(log.contains("UPDATE ST01_TOTAL_STATS"));
    EXPECT_TRUE(log.contains("UPDATE ST02_YEAR_STATS"));
}

TEST_F(mDBTotalsTest, AggregatesOverNoDrawsAreNull) {
    ASSERT_TRUE(mDB::Insert_ST02(2024));
    storeStats(2023, 4, 10, 9, 9);
    ASSERT_TRUE(mDB::Update_ST02_SOMME(2024));
    auto year = mDB::GetRs_ST02(2024);
    ASSERT_NE(year, nullptr);
    // An aggregate over no rows is null in SQL, and it replaces the previous value rather than
    // leaving a 0 that could pass for a real sum.
    EXPECT_TRUE(year->field("ST02_SOMMA_MIN")->isNull());
    EXPECT_TRUE(year->field("ST02_DIST_MED")->isNull());
}

TEST_F(mDBTotalsTest, UpdatesOfMissingRowsStillSucceed) {
    // An SQL update that matches no row is no error, so true and the log line do not prove that a
    // row was changed.
    EXPECT_TRUE(mDB::Update_ST01_SOMME());
    EXPECT_TRUE(mDB::Update_ST02_SOMME(1999));
    EXPECT_EQ(log.lines(), (QStringList{"UPDATE ST01_TOTAL_STATS", "UPDATE ST02_YEAR_STATS"}));
    EXPECT_EQ(mDB::GetRs_ST02(1999), nullptr);
}

TEST_F(mDBTotalsTest, ReaderRowsAreEditedAndWrittenBack) {
    ASSERT_TRUE(mDB::Insert_ST03(7, 0));
    ASSERT_TRUE(mDB::Insert_ST04(2024, 7, 0));
    {
        auto rs = mDB::GetRs_ST03(7);
        ASSERT_NE(rs, nullptr);
        // The sequence is edit(), set the fields, update() to write the row, then commit() on the
        // connection. The block ends the life of the record set before the connection is closed
        // further down.
        rs->edit();
        rs->field("ST03_COUNT")->setIntegerValue(rs->field("ST03_COUNT")->integerValue() + 1);
        rs->field("ST03_LAST")->setDateValue(DateTime(2024, 3, 5));
        rs->field("ST03_LAST_DATA")->setDateValue(DateTime(2024, 3, 5));
        rs->field("ST03_LAST_ANNO")->setIntegerValue(2024);
        rs->field("ST03_LAST_ORA")->setStringValue("20:30:00");
        ASSERT_TRUE(rs->update());
        mDB::DB->commit();
        EXPECT_FALSE(mDB::DB->error());
    }
    {
        auto rs = mDB::GetRs_ST04(2024, 7);
        ASSERT_NE(rs, nullptr);
        rs->edit();
        rs->field("ST04_COUNT")->setIntegerValue(3);
        ASSERT_TRUE(rs->update());
        mDB::DB->commit();
    }
    // Closing and connecting again makes sure the values below come from the stored archive and
    // not from a transaction still open.
    mDB::DB->Close();
    ASSERT_TRUE(mDB::DB->Connect());
    auto st03 = mDB::GetRs_ST03(7);
    ASSERT_NE(st03, nullptr);
    EXPECT_EQ(st03->field("ST03_COUNT")->integerValue(), 1);
    EXPECT_EQ(st03->field("ST03_LAST")->dateValue(), DateTime(2024, 3, 5));
    EXPECT_EQ(mDB::ItalianLongDate(st03->field("ST03_LAST_DATA")), "05/03/2024");
    EXPECT_EQ(st03->field("ST03_LAST_ORA")->stringValue(), "20:30:00");
    EXPECT_EQ(mDB::GetRs_ST04(2024, 7)->field("ST04_COUNT")->integerValue(), 3);
}

TEST_F(mDBTotalsTest, ShippedLastSyncRowIsTheNewestAndEditable) {
    // A new archive already holds one UP01 row, with counter 0 and a date.
    auto shipped = mDB::GetRs_UP01();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->field("UP01_LAST_COUNTER")->integerValue(), 0);
    ASSERT_TRUE(shipped->field("UP01_LAST_DATA")->dateValue().has_value());

    // Two rows share the newest date, so the time decides for counter 8. The 2023 row is inserted
    // last to show that insertion order plays no part.
    ASSERT_TRUE(archive.database().run(
        "insert into UP01_SYNC (UP01_LAST_ANNO, UP01_LAST_DATA, UP01_LAST_ORA, UP01_LAST_COUNTER) values "
        "(2024, '2024-03-05', '13:00:00', 7), (2024, '2024-03-05', '20:30:00', 8), (2023, '2023-12-31', '21:00:00', "
        "6);"));
    auto rs = mDB::GetRs_UP01();
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->field("UP01_LAST_COUNTER")->integerValue(), 8);

    rs->edit();
    // The edited row moves to 6 March and stays the newest although 13:00 is earlier than 20:30,
    // because the date is compared first. The final read therefore finds this same row.
    rs->field("UP01_LAST_DATA")->setStringValue(DateTime(2024, 3, 6).sqlDate());
    rs->field("UP01_LAST_ORA")->setStringValue("13:00:00");
    rs->field("UP01_LAST_COUNTER")->setIntegerValue(9);
    ASSERT_TRUE(rs->update());
    mDB::DB->commit();
    EXPECT_EQ(mDB::GetRs_UP01()->field("UP01_LAST_COUNTER")->integerValue(), 9);
}

TEST_F(mDBTotalsTest, EmptyLastSyncTableGivesNothing) {
    ASSERT_TRUE(archive.database().run("delete from UP01_SYNC;"));
    EXPECT_EQ(mDB::GetRs_UP01(), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBTotalsTest, TextInANumberColumnReadsAsItsLeadingNumber) {
    // SQLite keeps text that is no number even in a number column. Reading it as an integer takes
    // the leading digits: 'abc' gives 0 and '12abc' gives 12.
    ASSERT_TRUE(archive.database().run("insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT) values (9, 'abc');"
                                       "insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT) values (10, '12abc');"));
    EXPECT_EQ(mDB::GetRs_ST03(9)->field("ST03_COUNT")->integerValue(), 0);
    EXPECT_EQ(mDB::GetRs_ST03(10)->field("ST03_COUNT")->integerValue(), 12);
}

} // namespace
