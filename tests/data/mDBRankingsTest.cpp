/*
 * Checks the rankings of numbers by delay and by frequency, the ranges cut out of them, and the
 * numbers of the last draws. mDBRankingsTest fills ST03_NUMBERS with five numbers;
 * mDBLastDrawsTest builds on it with three draws and their stored ranks. The rank functions read
 * ranks from ES04_STATS and resolve them through the current ranking in ST03_NUMBERS, so both
 * tables must be filled for a result. Rankings come either as record sets, null when empty, or as
 * plain lists of numbers, empty when there is nothing.
 */
#include "StatisticsFixture.h"

#include "data/mDBStatistics.h"

#include <set>

namespace {

using Numbers = std::vector<qint64>;

class mDBRankingsTest : public StatisticsTest {
protected:
    // Delay order 41, 5, 12, 30, 9 (30 and 9 share a date, 30 at the earlier time);
    // frequency order 9, 30, 5, 41, 12.
    void SetUp() override {
        // The counts 7, 5, 3, 2, 1 are all different, so the frequency order has no ties. The only
        // tie is the date shared by 9 and 30, which their times resolve.
        run("insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT, ST03_LAST, ST03_LAST_ANNO, ST03_LAST_DATA, "
            "ST03_LAST_ORA) values "
            "(5, 3, '2024-01-01', 2024, '2024-01-01', '20:00:00'), (9, 7, '2024-01-03', 2024, '2024-01-03', "
            "'09:00:00'), (12, 1, '2024-01-02', 2024, '2024-01-02', '20:00:00'), (30, 5, '2024-01-03', 2024, "
            "'2024-01-03', '08:00:00'), (41, 2, '2023-12-31', 2023, '2023-12-31', '20:00:00');");
    }
};

TEST_F(mDBRankingsTest, RecordSetRankingsHaveTheirColumnsInOrderAndCount) {
    struct Case {
        qint64 n;
        Numbers delayOrder;
        Numbers frequencyOrder;
    };
    // A limit of 0 or below means no limit, the same result as 999 with five rows; only 2 really
    // cuts the list.
    const Case cases[] = {
        {999, {41, 5, 12, 30, 9}, {9, 30, 5, 41, 12}},
        {0, {41, 5, 12, 30, 9}, {9, 30, 5, 41, 12}},
        {-3, {41, 5, 12, 30, 9}, {9, 30, 5, 41, 12}},
        {2, {41, 5}, {9, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        auto delay = mDB::GetRs_ST03_Ritardatari(c.n);
        ASSERT_NE(delay, nullptr);
        // The column order matters as well as the names: the loops below take the number from
        // row[0].
        EXPECT_EQ(delay->columnNames(), (QStringList{"ST03_NUMBER", "ST03_LAST", "ST03_LAST_ORA"}));
        Numbers got;
        for (const QVariantList& row : Rows(delay.get())) {
            got.push_back(row[0].toLongLong());
        }
        EXPECT_EQ(got, c.delayOrder);
        auto frequency = mDB::GetRs_ST03_Frequenti(c.n);
        ASSERT_NE(frequency, nullptr);
        EXPECT_EQ(frequency->columnNames(), (QStringList{"ST03_NUMBER", "ST03_COUNT"}));
        got.clear();
        for (const QVariantList& row : Rows(frequency.get())) {
            got.push_back(row[0].toLongLong());
        }
        EXPECT_EQ(got, c.frequencyOrder);
    }
    auto first = mDB::GetRs_ST03_Ritardatari(1);
    EXPECT_EQ(first->field("ST03_LAST")->dateValue(), DateTime(2023, 12, 31));
    // The lower-case name is deliberate: field lookup must not depend on case.
    EXPECT_EQ(first->field("st03_last_ora")->stringValue(), QStringLiteral("20:00:00"));
}

TEST_F(mDBRankingsTest, RangesFollowSqliteLimitAtTheEdges) {
    struct Case {
        qint64 a;
        qint64 b;
        Numbers frequency;
    };
    // The range acts as a limit of b - a + 1 and an offset of a - 1. SQLite reads a negative limit
    // as none and a negative offset as 0. So 4..1 gives limit -2 and offset 3, everything from the
    // fourth number on: 41 and 12. 3..2 gives limit 0 and therefore nothing. For the last case b -
    // a + 1 does not fit a qint64, and the whole ranking is still expected.
    const Case cases[] = {
        {1, 2, {9, 30}},
        {2, 2, {30}},
        {3, 2, {}},
        {4, 1, {41, 12}},
        {0, 1, {9, 30}},
        {5, 99, {12}},
        {6, 9, {}},
        {1, 5, {9, 30, 5, 41, 12}},
        {-7, -20, {9, 30, 5, 41, 12}},
        {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), {9, 30, 5, 41, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(c.a).arg(c.b).toStdString());
        EXPECT_EQ(mDB::GetRs_ST03_FrequentiDaA(c.a, c.b), c.frequency);
    }
    EXPECT_EQ(mDB::GetRs_ST03_RitardatariDaA(1, 3), (Numbers{41, 5, 12}));
    // By the date alone 30 and 9 are tied: both come, in either order.
    const Numbers tied = mDB::GetRs_ST03_RitardatariDaA(4, 5);
    EXPECT_EQ(std::set<qint64>(tied.begin(), tied.end()), (std::set<qint64>{30, 9}));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBRankingsTest, EmptyTableGivesNothingAndFailureIsLogged) {
    run("delete from ST03_NUMBERS;");
    // The record set functions answer an empty table with null, the range functions with an empty
    // list; neither logs anything.
    EXPECT_EQ(mDB::GetRs_ST03_Ritardatari(999), nullptr);
    EXPECT_EQ(mDB::GetRs_ST03_Frequenti(0), nullptr);
    EXPECT_TRUE(mDB::GetRs_ST03_RitardatariDaA(1, 10).empty());
    EXPECT_TRUE(mDB::GetRs_ST03_FrequentiDaA(1, 10).empty());
    EXPECT_TRUE(log.lines().isEmpty());

    run("drop table ST03_NUMBERS;");
    EXPECT_EQ(mDB::GetRs_ST03_Frequenti(999), nullptr);
    EXPECT_TRUE(mDB::GetRs_ST03_RitardatariDaA(1, 10).empty());
    // The same line twice, one from each of the two calls made after the drop. The results look
    // just like those of an empty table, so the log is the only way to tell a failure.
    EXPECT_EQ(log.lines(), QStringList(2, QStringLiteral("1 - no such table: ST03_NUMBERS")));
}

TEST_F(mDBRankingsTest, LastDrawsOfAnArchiveWithoutDrawsGiveNothing) {
    // The table of numbers is filled here, so the empty results come from the missing draws. 30..1
    // is an inverted range with a negative limit and must stay empty too.
    EXPECT_TRUE(mDB::GetRs_UltimeEstrazioniDaA(1, 10).empty());
    EXPECT_TRUE(mDB::GetRs_UltimeEstrazioniPosRitardoDaA(1, 10).empty());
    EXPECT_TRUE(mDB::GetRs_UltimeEstrazioniPosFrequenzaDaA(30, 1).empty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBRankingsTest, ExplicitConnectionReadsTheSameRanking) {
    const auto readOnly = archive.database().connect(Database::OpenMode::ReadOnly);
    // The temporary record sets live until the end of the full expression, so the raw pointers
    // handed to Rows stay valid.
    EXPECT_EQ(Rows(mDB::GetRs_ST03_Frequenti(999, *readOnly).get()), Rows(mDB::GetRs_ST03_Frequenti(999).get()));
    EXPECT_EQ(Rows(mDB::GetRs_ST03_Ritardatari(3, *readOnly).get()), Rows(mDB::GetRs_ST03_Ritardatari(3).get()));
}

// Three draws on three dates, newest last, with the ranks stored for the newest and the middle one.
class mDBLastDrawsTest : public mDBRankingsTest {
protected:
    void SetUp() override {
        // The base set-up has to run too: without its rows in ST03_NUMBERS the ranks stored below
        // would resolve to no number.
        mDBRankingsTest::SetUp();
        addDraws({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {3, 11, 12, 13, 14}});
        // The columns alternate delay and frequency rank, so the first row reads as the pairs 3/2,
        // 0/2, 1/5, 3/0 and 9/1.
        run("insert into ES04_STATS (ES04_ANNO, ES04_DATA, ES04_ORA, ES04_NUM1_RIT_POS, ES04_NUM1_FREQ_POS, "
            "ES04_NUM2_RIT_POS, ES04_NUM2_FREQ_POS, ES04_NUM3_RIT_POS, ES04_NUM3_FREQ_POS, ES04_NUM4_RIT_POS, "
            "ES04_NUM4_FREQ_POS, ES04_NUM5_RIT_POS, ES04_NUM5_FREQ_POS) values "
            "(2024, '2024-01-03', '20:00:00', 3, 2, 0, 2, 1, 5, 3, 0, 9, 1), "
            "(2024, '2024-01-02', '20:00:00', 2, 4, 2, 4, 2, 4, 2, 4, 2, 4);");
    }
};

TEST_F(mDBLastDrawsTest, LastDrawsGiveFiveNumbersPerDrawNewestFirst) {
    struct Case {
        qint64 a;
        qint64 b;
        Numbers numbers;
    };
    // Range positions count draws, not numbers: 1..3 returns 15 numbers. The limit rules are those
    // of the rankings: 2..1 has limit 0 and is empty, 3..1 has limit -1 and offset 2 and gives the
    // oldest draw.
    const Case cases[] = {
        {1, 1, {3, 11, 12, 13, 14}},
        {1, 3, {3, 11, 12, 13, 14, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5}},
        {2, 1, {}},
        {3, 1, {1, 2, 3, 4, 5}},
        {0, 1, {3, 11, 12, 13, 14, 6, 7, 8, 9, 10}},
        {4, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(c.a).arg(c.b).toStdString());
        EXPECT_EQ(mDB::GetRs_UltimeEstrazioniDaA(c.a, c.b), c.numbers);
    }
}

TEST_F(mDBLastDrawsTest, StoredRanksBecomeTodaysNumbersOnceInRankOrder) {
    // Newest draw: delay ranks 3, 0, 1, 3, 9 -> ranks 1 and 3 exist today: 41 and 12.
    EXPECT_EQ(mDB::GetRs_UltimeEstrazioniPosRitardoDaA(1, 1), (Numbers{41, 12}));
    // Frequency ranks 2, 2, 5, 0, 1 -> 9 (rank 1), 30 (rank 2), 12 (rank 5).
    EXPECT_EQ(mDB::GetRs_UltimeEstrazioniPosFrequenzaDaA(1, 1), (Numbers{9, 30, 12}));
    // The second draw adds delay rank 2 five times. Merged with 3, 0, 1, 3, 9 this leaves ranks 1,
    // 2 and 3, each once: 41, 5 and 12. The 0 and the 9 match no place in a ranking of five.
    EXPECT_EQ(mDB::GetRs_UltimeEstrazioniPosRitardoDaA(1, 2), (Numbers{41, 5, 12}));
    // The middle draw alone has frequency rank 4 five times, which is the single number 41.
    EXPECT_EQ(mDB::GetRs_UltimeEstrazioniPosFrequenzaDaA(2, 2), (Numbers{41}));
    // The oldest draw has no statistics row: the rank functions count draws in ES04_STATS only.
    EXPECT_TRUE(mDB::GetRs_UltimeEstrazioniPosRitardoDaA(3, 3).empty());
    EXPECT_TRUE(mDB::GetRs_UltimeEstrazioniPosRitardoDaA(2, 1).empty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBLastDrawsTest, RanksWithoutTodaysRankingGiveNothing) {
    run("delete from ST03_NUMBERS;");
    EXPECT_TRUE(mDB::GetRs_UltimeEstrazioniPosRitardoDaA(1, 3).empty());
    EXPECT_TRUE(mDB::GetRs_UltimeEstrazioniPosFrequenzaDaA(1, 3).empty());
    run("drop table ES04_STATS;");
    EXPECT_TRUE(mDB::GetRs_UltimeEstrazioniPosFrequenzaDaA(1, 3).empty());
    // Only the dropped table left a line, so the two calls on the emptied ranking were silent.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("1 - no such table: ES04_STATS")});
}

} // namespace
