/*
 * Checks the overdue and frequent rankings of the archive page against a small test database. A
 * Refresh call queries ST03_NUMBERS and fills a grid; the GetPos lookups then read that grid and
 * not the table, so a position can be expected only after a refresh. The tests alter the table
 * through the archive, call the page through its RankLookup interface and look at the grids that
 * result. Archive and page are made anew for each test, so a dropped table does not reach the next
 * one.
 */
#include "archive/contStorico.h"

#include "platform/ListGrid.h"

#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

namespace {

class RankingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(archive.isValid()); }

    // Declared before the page and so destroyed after it.
    LiteralArchive archive;
    contStorico page;
    // The sync reaches the rankings through this interface only.
    RankLookup& ranks = page;
};

TEST_F(RankingsTest, OverdueListRanksTheNumbersByTheirLastOutingOldestFirst) {
    ASSERT_TRUE(ranks.RefreshRitardatari());
    const ListGrid& list = *page.grdRitardatari();
    EXPECT_EQ(list.columnCount(), 4);
    EXPECT_EQ(list.heading(0), "Pos.");
    EXPECT_EQ(list.heading(1), "N.");
    EXPECT_EQ(list.heading(2), "Data");
    EXPECT_EQ(list.heading(3), "Ora");
    EXPECT_EQ(list.columnWidths(), "40,40,*,45");
    ASSERT_EQ(list.rowCount(), 55);
    EXPECT_EQ(list.listIndex(), 0);
    // A number never dated heads the list; then the oldest outing.
    EXPECT_EQ(rowCells(list, 0), QStringList({"1°", "7", "", ""}));
    EXPECT_EQ(rowCells(list, 1), QStringList({"2°", "55", "06/01/2024", "13:00"}));
    // Two numbers of the same draw take consecutive positions.
    EXPECT_EQ(rowCells(list, 53), QStringList({"54°", "20", "01/03/2024", "09:30"}));
    EXPECT_EQ(rowCells(list, 54), QStringList({"55°", "40", "01/03/2024", "09:30"}));
    // A time of three characters leaves nothing to show.
    EXPECT_EQ(rowCells(list, 52), QStringList({"53°", "1", "29/02/2024", "13:00"}));
    EXPECT_EQ(rowCells(list, 51), QStringList({"52°", "2", "28/02/2024", ""}));
    // A QMap gives its keys in sorted order, so this checks which columns the row's record holds,
    // not the order in which the query names them.
    EXPECT_EQ(list.rowTag(1).keys(), QStringList({"ST03_LAST", "ST03_LAST_ORA", "ST03_NUMBER"}));
}

TEST_F(RankingsTest, FrequentListRanksTheNumbersByTheirOutingsMostFirst) {
    ASSERT_TRUE(ranks.RefreshFrequenti());
    const ListGrid& list = *page.grdFrequenti();
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.heading(0), "Pos.");
    EXPECT_EQ(list.heading(1), "N.");
    EXPECT_EQ(list.heading(2), "Uscite");
    EXPECT_EQ(list.columnWidths(), "40,40,*");
    ASSERT_EQ(list.rowCount(), 55);
    EXPECT_EQ(list.listIndex(), 0);
    EXPECT_EQ(rowCells(list, 0), QStringList({"1°", "55", "55"}));
    EXPECT_EQ(rowCells(list, 54), QStringList({"55°", "1", "1"}));
    EXPECT_EQ(list.rowTag(0).keys(), QStringList({"ST03_COUNT", "ST03_NUMBER"}));
}

TEST_F(RankingsTest, LookupsGiveThePositionOfANumberFromOneAndZeroWhenNoRowHoldsIt) {
    // With 30 gone, the numbers ranked below it move up by one: among the overdue 20 and 40 go
    // from 54 and 55 to 53 and 54, among the frequent 1 goes from 55 to 54.
    ASSERT_TRUE(archive.run("DELETE FROM ST03_NUMBERS WHERE ST03_NUMBER = 30"));
    ASSERT_TRUE(ranks.RefreshRitardatari());
    ASSERT_TRUE(ranks.RefreshFrequenti());
    struct Case {
        const char* what;
        qint64 (RankLookup::*lookup)(qint64);
        qint64 number;
        qint64 position;
    };
    const Case cases[] = {
        {"first overdue", &RankLookup::GetPosRitardo, 7, 1},
        {"second overdue", &RankLookup::GetPosRitardo, 55, 2},
        {"last overdue", &RankLookup::GetPosRitardo, 40, 54},
        {"same draw as the last", &RankLookup::GetPosRitardo, 20, 53},
        {"first frequent", &RankLookup::GetPosFrequenza, 55, 1},
        {"last frequent", &RankLookup::GetPosFrequenza, 1, 54},
        {"absent from the table", &RankLookup::GetPosRitardo, 30, 0},
        {"absent from the table", &RankLookup::GetPosFrequenza, 30, 0},
        {"zero", &RankLookup::GetPosRitardo, 0, 0},
        {"zero", &RankLookup::GetPosFrequenza, 0, 0},
        {"above 55", &RankLookup::GetPosRitardo, 56, 0},
        {"above 55", &RankLookup::GetPosFrequenza, 56, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The inner parentheses are needed, since a call binds tighter than .* does.
        EXPECT_EQ((ranks.*c.lookup)(c.number), c.position);
    }
}

TEST_F(RankingsTest, LookupsOnEmptyListsGiveZero) {
    // Nothing has filled the list yet, and the lookup does not fill it itself: if it did, number 1
    // would be found at position 53.
    EXPECT_EQ(ranks.GetPosRitardo(1), 0);
    ASSERT_TRUE(archive.run("DELETE FROM ST03_NUMBERS"));
    // An empty table is no failure: the refresh returns true, with no rows and the headings in
    // place.
    ASSERT_TRUE(ranks.RefreshRitardatari());
    ASSERT_TRUE(ranks.RefreshFrequenti());
    EXPECT_EQ(page.grdRitardatari()->rowCount(), 0);
    EXPECT_EQ(page.grdRitardatari()->heading(3), "Ora");
    EXPECT_EQ(ranks.GetPosRitardo(1), 0);
    EXPECT_EQ(ranks.GetPosFrequenza(55), 0);
}

TEST_F(RankingsTest, AFailedRankingIsReportedAndLeavesItsListEmpty) {
    // Fills the list first, so that the failing refresh has 55 rows to clear; number 7 then goes
    // from position 1 to 0.
    ASSERT_TRUE(ranks.RefreshRitardatari());
    ASSERT_TRUE(archive.run("DROP TABLE ST03_NUMBERS"));
    EXPECT_FALSE(ranks.RefreshRitardatari());
    EXPECT_FALSE(ranks.RefreshFrequenti());
    EXPECT_EQ(page.grdRitardatari()->rowCount(), 0);
    EXPECT_EQ(ranks.GetPosRitardo(7), 0);
}

// The sync refills a list before each lookup; a lookup alone answers from the list as it stands.
TEST_F(RankingsTest, LookupsReadTheListAsItStands) {
    ASSERT_TRUE(ranks.RefreshFrequenti());
    // 100 outings beat the leader's 55, so after a refill number 1 goes from position 55 to 1 and
    // pushes number 55 down to 2.
    ASSERT_TRUE(archive.run("UPDATE ST03_NUMBERS SET ST03_COUNT = 100 WHERE ST03_NUMBER = 1"));
    EXPECT_EQ(ranks.GetPosFrequenza(1), 55);
    ASSERT_TRUE(ranks.RefreshFrequenti());
    EXPECT_EQ(ranks.GetPosFrequenza(1), 1);
    EXPECT_EQ(ranks.GetPosFrequenza(55), 2);
    EXPECT_EQ(page.grdFrequenti()->rowCount(), 55);
}

} // namespace
