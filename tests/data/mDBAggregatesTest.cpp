/*
 * Checks the aggregate queries of mDB against small archives whose answers can be worked out by
 * hand. The tests write draws and statistics rows through the shared fixture, call a query and
 * compare the rows it returns: Rows() and Labelled() where the order matters, SortedRows() where
 * ties leave it open. Several queries return null both when they find nothing and when they fail,
 * so the fixture's log capture tells the two apart: it stays empty in the first case and holds the
 * SQLite error in the second.
 */
#include "StatisticsFixture.h"

#include "data/mDBStatistics.h"

namespace {

using mDBAggregatesTest = StatisticsTest;

// Labelled rows as (label, value) in the order returned, the value as text so that NULL shows as "".
std::vector<std::pair<QString, QVariant>> Labelled(RecordSet* rs) {
    std::vector<std::pair<QString, QVariant>> rows;
    for (const QVariantList& row : Rows(rs)) {
        // Only the first two columns are read, so a record set passed here must have at least two.
        // The value stays a QVariant, and a NULL is compared with QVariant().
        rows.emplace_back(row[0].toString(), row[1]);
    }
    return rows;
}

TEST_F(mDBAggregatesTest, BlockPatternsAndTotalsCountEachDrawWithItsOwnStatisticsRow) {
    // The first two draws share a date and differ only in time, so matching by date alone would
    // pair each with both statistics rows and double the counts. The third draw has no statistics
    // row and the 2023 statistics row has no draw; neither may count.
    run(DrawInsert(2024, "2024-03-01", "09:00:00", {1, 12, 23, 34, 45}, 1) +
        DrawInsert(2024, "2024-03-01", "20:00:00", {1, 2, 3, 40, 50}, 2) +
        DrawInsert(2024, "2024-03-02", "20:00:00", {5, 6, 7, 8, 9}, 3) +
        "insert into ES04_STATS (ES04_ANNO, ES04_DATA, ES04_ORA, ES04_01_11, ES04_12_22, ES04_23_33, ES04_34_44, "
        "ES04_45_55) values (2024, '2024-03-01', '09:00:00', 1, 1, 1, 1, 1), "
        "(2024, '2024-03-01', '20:00:00', 3, 0, 0, 1, 1), (2023, '2023-03-01', '20:00:00', 5, 0, 0, 0, 0);");
    auto patterns = mDB::GetRs_Gruppi11();
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(patterns->columnNames(),
              (QStringList{"ES04_01_11", "ES04_12_22", "ES04_23_33", "ES04_34_44", "ES04_45_55", "VOLTE"}));
    // Both patterns occur once, so ordering by frequency does not settle which comes first.
    EXPECT_EQ(SortedRows(patterns.get()),
              (std::vector<QVariantList>{{1LL, 1LL, 1LL, 1LL, 1LL, 1LL}, {3LL, 0LL, 0LL, 1LL, 1LL, 1LL}}));
    auto totals = mDB::GetRs_Gruppi11Tot();
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->columnNames(), (QStringList{"GRP1", "GRP2", "GRP3", "GRP4", "GRP5"}));
    // Sums over the two matched rows: 1 + 3, 1 + 0, 1 + 0, 1 + 1, 1 + 1. Counting the 2023 row as
    // well would make the first 9.
    EXPECT_EQ(Rows(totals.get()), (std::vector<QVariantList>{{4LL, 1LL, 1LL, 2LL, 2LL}}));
}

TEST_F(mDBAggregatesTest, PatternsComeMostFrequentFirst) {
    addDraws({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 12, 23, 34, 45}});
    run("insert into ES04_STATS (ES04_ANNO, ES04_DATA, ES04_ORA, ES04_01_11) values "
        "(2024, '2024-01-01', '20:00:00', 5), (2024, '2024-01-02', '20:00:00', 5), (2024, '2024-01-03', '20:00:00', "
        "1);");
    auto patterns = mDB::GetRs_Gruppi11();
    // Order is part of the check here: the pattern starting with 5 occurs twice and comes before
    // the one that occurs once. The block columns left out of the insert read back as 0.
    EXPECT_EQ(Rows(patterns.get()),
              (std::vector<QVariantList>{{5LL, 0LL, 0LL, 0LL, 0LL, 2LL}, {1LL, 0LL, 0LL, 0LL, 0LL, 1LL}}));
}

TEST_F(mDBAggregatesTest, EvenAndOddAveragesCountEveryDrawOddFirst) {
    // The draws hold 3 and 1 odd numbers, average 2, and 2 and 4 even ones, average 3. No
    // statistics rows are written, so the averages must come from the draws themselves.
    addDraws({{1, 2, 3, 4, 5}, {2, 4, 6, 8, 9}});
    auto parity = mDB::GetRs_PariDispari();
    ASSERT_NE(parity, nullptr);
    EXPECT_EQ(parity->columnNames(), (QStringList{"tipo", "VALORE"}));
    EXPECT_EQ(Labelled(parity.get()), (std::vector<std::pair<QString, QVariant>>{{"Dispari", 2.0}, {"Pari", 3.0}}));
    // Labelled() has left the cursor at the end. The lookup that follows also shows that field
    // names match whatever their case, as the column is called "tipo".
    parity->moveFirst();
    EXPECT_EQ(parity->field("TIPO")->stringValue(), QStringLiteral("Dispari"));
}

TEST_F(mDBAggregatesTest, SumsAndDistancesComeMaxMediaMin) {
    // The six values all differ, so a query that mixed up two columns would show. The insert lists
    // minimum, maximum, average, while the rows come back as maximum, average, minimum.
    run("insert into ST01_TOTAL_STATS (ST01_ID, ST01_SOMMA_MIN, ST01_SOMMA_MAX, ST01_SOMMA_MED, ST01_DIST_MIN_MED, "
        "ST01_DIST_MAX_MED, ST01_DIST_MED) values (1, 40, 240, 140, 3, 25, 11);");
    auto sums = mDB::GetRs_MediaSomme();
    ASSERT_NE(sums, nullptr);
    EXPECT_EQ(sums->columnNames(), (QStringList{"TIPO", "VALORE"}));
    EXPECT_EQ(Labelled(sums.get()),
              (std::vector<std::pair<QString, QVariant>>{{"Max", 240LL}, {"Media", 140LL}, {"Min.", 40LL}}));
    auto distances = mDB::GetRs_Distanze();
    ASSERT_NE(distances, nullptr);
    EXPECT_EQ(Labelled(distances.get()),
              (std::vector<std::pair<QString, QVariant>>{{"Max", 25.0}, {"Media", 11.0}, {"Min.", 3.0}}));
}

TEST_F(mDBAggregatesTest, EmptyArchiveGivesTheNullRowsOrNothing) {
    // With no data these two give null, whereas the queries below still return their fixed rows
    // with NULL values.
    EXPECT_EQ(mDB::GetRs_Gruppi11(), nullptr);
    EXPECT_EQ(mDB::GetRs_MediaSomme(), nullptr);
    auto totals = mDB::GetRs_Gruppi11Tot();
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(Rows(totals.get()),
              (std::vector<QVariantList>{{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}}));
    EXPECT_EQ(Labelled(mDB::GetRs_PariDispari().get()),
              (std::vector<std::pair<QString, QVariant>>{{"Dispari", QVariant()}, {"Pari", QVariant()}}));
    EXPECT_EQ(
        Labelled(mDB::GetRs_Distanze().get()),
        (std::vector<std::pair<QString, QVariant>>{{"Max", QVariant()}, {"Media", QVariant()}, {"Min.", QVariant()}}));
    // Finding nothing is not an error and must not be logged.
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBAggregatesTest, FailuresAreLoggedWithTheirPrefix) {
    run("drop table ES01_ESTRAZIONI; drop table ST01_TOTAL_STATS;");
    EXPECT_EQ(mDB::GetRs_PariDispari(), nullptr);
    EXPECT_EQ(mDB::GetRs_Gruppi11(), nullptr);
    EXPECT_EQ(mDB::GetRs_Distanze(), nullptr);
    // One line per failed call, in call order; only the first carries the function's name, the
    // other two just the error code and message.
    EXPECT_EQ(log.lines(), (QStringList{"GetRs_PariDispari(): 1 - no such table: ES01_ESTRAZIONI",
                                        "1 - no such table: ES01_ESTRAZIONI", "1 - no such table: ST01_TOTAL_STATS"}));
}

TEST_F(mDBAggregatesTest, OutingsPerMonthCountTheDrawsThatHoldTheNumber) {
    // Number 7 is in all three March draws of 2024 and in the May one. April has no 7, and the
    // 2023 draw belongs to another year.
    run(DrawInsert(2024, "2024-03-01", "09:00:00", {7, 8, 9, 10, 11}, 1) +
        DrawInsert(2024, "2024-03-01", "20:00:00", {1, 2, 3, 7, 50}, 2) +
        DrawInsert(2024, "2024-03-30", "20:00:00", {5, 6, 7, 8, 9}, 3) +
        DrawInsert(2024, "2024-04-02", "20:00:00", {1, 2, 3, 4, 5}, 4) +
        DrawInsert(2024, "2024-05-02", "20:00:00", {3, 7, 20, 30, 40}, 5) +
        DrawInsert(2023, "2023-05-02", "20:00:00", {3, 7, 20, 30, 40}, 6) +
        "update ES01_ESTRAZIONI set ES01_NUM5_EXT = 9 where ES01_COUNTER = 4;");
    auto months = mDB::GetRs_ESXX_SumAnnoMesi(2024, 7);
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->columnNames(), (QStringList{"ANNO", "MESE", "TOTALI"}));
    EXPECT_EQ(Rows(months.get()), (std::vector<QVariantList>{{2024LL, "03", 3LL}, {2024LL, "05", 1LL}}));
    // Among the extra numbers only, in April: no row.
    EXPECT_EQ(Rows(mDB::GetRs_ESXX_SumAnnoMesi(2024, 9).get()), (std::vector<QVariantList>{{2024LL, "03", 2LL}}));
    EXPECT_EQ(mDB::GetRs_ESXX_SumAnnoMesi(2024, 44), nullptr);
    EXPECT_EQ(mDB::GetRs_ESXX_SumAnnoMesi(2022, 7), nullptr);
    // DrawInsert() fills the extra columns with 0, so a query that looked at them would find rows
    // here.
    EXPECT_EQ(mDB::GetRs_ESXX_SumAnnoMesi(2024, 0), nullptr);

    // Without a date the May draw still counts for 2024, as the year has its own column, but its
    // month is NULL. SQLite sorts NULL before text, so that row comes first.
    run("update ES01_ESTRAZIONI set ES01_DATA = NULL where ES01_COUNTER = 5;");
    EXPECT_EQ(Rows(mDB::GetRs_ESXX_SumAnnoMesi(2024, 7).get()),
              (std::vector<QVariantList>{{2024LL, QVariant(), 1LL}, {2024LL, "03", 3LL}}));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBAggregatesTest, OutingsInEveryMonthGiveTwelveRows) {
    QString sql;
    for (int month = 1; month <= 12; ++month) {
        // Padded to two digits, so month 3 gives 2024-03-15. The months come back as text, and
        // without the zero "10" would sort before "2".
        sql += DrawInsert(2024, QStringLiteral("2024-%1-15").arg(month, 2, 10, QLatin1Char('0')), "20:00:00",
                          {4, 8, 15, 16, 23}, month);
    }
    run(sql);
    const auto rows = Rows(mDB::GetRs_ESXX_SumAnnoMesi(2024, 15).get());
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.front()[1], QVariant("01"));
    EXPECT_EQ(rows.back()[1], QVariant("12"));
}

} // namespace
