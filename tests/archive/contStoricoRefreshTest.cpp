/*
 * Checks a full refresh of the archive page: which rows its grids get, where it stops and what it
 * leaves behind. RefreshData starts with the draw list, works through the sum, distance and
 * pattern lists to the totals, and then raises AfterRefreshData. An empty ranking does not stop
 * it, but a draw, sum, distance or pattern list left without rows ends it with no signal. On the
 * way it sets SommaMedia, DistanzaMin and DistanzaMax and writes the sum bounds into the host
 * window, so rows, figures and signal count together tell how far a refresh came.
 */
#include "archive/contStorico.h"

#include <QLineEdit>
#include <QSignalSpy>

#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "ui/contCheckBox.h"

#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Compares with AlignHCenter alone, so a column with a vertical flag added fails. A list without
// columns passes, which is why the callers check the headings as well.
bool allCentred(const ListGrid& list) {
    for (int column = 0; column < list.columnCount(); ++column) {
        if (list.columnAlignment(column) != Qt::AlignHCenter)
            return false;
    }
    return true;
}

class RefreshTest : public ::testing::Test {
protected:
    // ParentWindow leads the page to the host window, whose fields hold the sum bounds and the sum
    // condition.
    void SetUp() override {
        ASSERT_TRUE(archive.isValid());
        page.ParentWindow = &host;
    }

    QLineEdit* sommaMin() { return host.cntCreaSist()->txtSommaMin; }
    QLineEdit* sommaMax() { return host.cntCreaSist()->txtSommaMax; }

    LiteralArchive archive;
    FakeMainWindow host;
    contStorico page;
};

TEST_F(RefreshTest, DrawListShowsTheNewestDrawsWithTheirFiguresAndRecords) {
    page.RefreshData();
    const ListGrid& list = *page.grdEstrazioni();
    EXPECT_EQ(headings(list), QStringList({"Data",  "Ora",  "N.1",  "N.2",    "N.3",    "N.4",    "N.5",    "Ex.1",
                                           "Ex.2",  "Ex.3", "Ex.4", "Ex.5",   "1-11",   "12-22",  "23-33",  "34-44",
                                           "45-55", "Par.", "Dis.", "\u2905", "\u2211", "\u2193", "\u2191", "\u2194"}));
    EXPECT_EQ(list.columnWidths(), "80,60,35,35,35,35,35,35,35,35,35,35,*,*,*,*,*,35,35,40,35,40,40,40");
    EXPECT_TRUE(allCentred(list));
    ASSERT_EQ(list.rowCount(), 5);
    // The draw 1, 11, 20, 40, 55 can be checked by hand: two numbers in 1-11, one each in 12-22,
    // 34-44 and 45-55, two even, three odd, sum 127. The gaps are 10, 9, 20 and 15, so the
    // smallest is 9, the largest 20, and the mean of 13.5 shows as 13.
    EXPECT_EQ(rowCells(list, 0),
              QStringList({"01/03/2024", "13:00:00", "1", "11", "20", "40", "55", "5", "6",   "7", "8",  "9",
                           "2",          "1",        "0", "1",  "1",  "2",  "3",  "0", "127", "9", "20", "13"}));
    // Two draws of one date: the later time first.
    EXPECT_EQ(list.cell(2, 0), "05/01/2024");
    EXPECT_EQ(list.cell(2, 1), "20:00:00");
    EXPECT_EQ(list.cell(3, 0), "05/01/2024");
    EXPECT_EQ(list.cell(3, 1), "13:00:00");
    EXPECT_EQ(list.cell(4, 0), "30/12/2023");
    EXPECT_EQ(list.cell(4, 2), "3");
    EXPECT_EQ(list.listIndex(), 0);

    // The draw without a statistics row: its twelve statistics cells read 0, its record holds them without value.
    EXPECT_EQ(rowCells(list, 1).mid(12), QStringList(12, QStringLiteral("0")));
    const QVariantMap record = list.rowTag(1);
    EXPECT_EQ(record.value("ES01_ANNO").toLongLong(), 2024);
    EXPECT_EQ(record.value("ES01_NUM3").toLongLong(), 21);
    // value() gives a null variant for a missing key too, so contains() is what tells a null
    // column from an absent one.
    ASSERT_TRUE(record.contains("ES04_SOMMA"));
    EXPECT_TRUE(record.value("ES04_SOMMA").isNull());
    EXPECT_EQ(list.rowTag(0).value("ES04_SOMMA").toLongLong(), 127);
}

TEST_F(RefreshTest, DrawListHoldsTheNewest3000Draws) {
    // x runs from 1 to 2996, one draw a day from 02/01/2015 to 16/03/2023. With the archive's own
    // five, which are all newer, that makes 3001 draws, one over the limit.
    ASSERT_TRUE(archive.run(R"sql(
        WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2996)
        INSERT INTO ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_ORA, ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4,
            ES01_NUM5, ES01_COUNTER)
        SELECT cast(strftime('%Y', date('2015-01-01', '+' || x || ' days')) as integer),
               date('2015-01-01', '+' || x || ' days'), '13:00:00', 1, 2, 3, 4, 5, 0
        FROM n;)sql"));
    page.RefreshData();
    const ListGrid& list = *page.grdEstrazioni();
    ASSERT_EQ(list.rowCount(), 3000);
    EXPECT_EQ(list.cell(0, 0), "01/03/2024");
    EXPECT_EQ(list.listIndex(), 0);
    EXPECT_EQ(list.cell(2999, 0), "03/01/2015"); // 02/01/2015, the oldest of 3001, is left out
}

TEST_F(RefreshTest, DrawWithoutADateShowsAnEmptyDateCell) {
    // The year column still says 2023, so this hits just the oldest draw. SQLite sorts NULL below
    // other values, so in newest-first order the row stays last.
    ASSERT_TRUE(archive.run("UPDATE ES01_ESTRAZIONI SET ES01_DATA = NULL WHERE ES01_ANNO = 2023"));
    page.RefreshData();
    const ListGrid& list = *page.grdEstrazioni();
    ASSERT_EQ(list.rowCount(), 5);
    EXPECT_EQ(list.cell(4, 0), "");
    EXPECT_EQ(list.cell(4, 1), "20:00:00");
    EXPECT_EQ(list.cell(4, 2), "3");
}

TEST_F(RefreshTest, SumEvenOddAndDistanceListsShowTheArchiveFigures) {
    page.RefreshData();
    struct Case {
        const ListGrid* list;
        QList<QStringList> rows;
    };
    // 265 is 51+52+53+54+55 and 15 is 1+2+3+4+5, the extremes for five different numbers up to 55.
    // The odd and even averages add up to the five numbers of a draw and show a decimal comma with
    // three places.
    const Case cases[] = {
        {page.grdSomma(), {{"Max", "265"}, {"Media", "139"}, {"Min.", "15"}}},
        {page.grdPariDispari(), {{"Dispari", "3,200"}, {"Pari", "1,800"}}},
        {page.grdDistanze(), {{"Max", "30"}, {"Media", "12"}, {"Min.", "4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        EXPECT_EQ(headings(*c.list), QStringList({"Tipo", "Valore"}));
        EXPECT_EQ(c.list->columnWidths(), "70,*");
        EXPECT_TRUE(allCentred(*c.list));
        ASSERT_EQ(c.list->rowCount(), c.rows.size());
        for (int row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(rowCells(*c.list, row), c.rows[row]);
        EXPECT_EQ(c.list->listIndex(), 0);
    }
    EXPECT_EQ(page.SommaMedia, 139);
    EXPECT_EQ(page.DistanzaMin, 4);
    EXPECT_EQ(page.DistanzaMax, 30);
    EXPECT_EQ(page.grdSomma()->rowTag(1).value("VALORE").toLongLong(), 139);
}

TEST_F(RefreshTest, BlockListsCountThePatternsOfTheDrawsWithStatistics) {
    page.RefreshData();
    const ListGrid& patterns = *page.grdGruppi11();
    EXPECT_EQ(headings(patterns), QStringList({"1-11", "12-22", "23-33", "34-44", "45-55", "Uscite"}));
    EXPECT_EQ(patterns.columnWidths(), "*");
    EXPECT_TRUE(allCentred(patterns));
    ASSERT_EQ(patterns.rowCount(), 3);
    EXPECT_EQ(rowCells(patterns, 0), QStringList({"2", "1", "0", "1", "1", "2"}));
    // Two patterns have one outing each, and the test leaves their order open.
    const QList<QStringList> ties = {rowCells(patterns, 1), rowCells(patterns, 2)};
    EXPECT_TRUE(ties.contains(QStringList({"1", "1", "1", "1", "1", "1"})));
    EXPECT_TRUE(ties.contains(QStringList({"0", "0", "5", "0", "0", "1"})));
    EXPECT_EQ(patterns.listIndex(), 0);
    EXPECT_EQ(patterns.rowTag(0).value("VOLTE").toLongLong(), 2);

    const ListGrid& totals = *page.grdGruppi11Tot();
    EXPECT_EQ(headings(totals), QStringList({"1-11", "12-22", "23-33", "34-44", "45-55"}));
    EXPECT_EQ(totals.columnWidths(), "*");
    ASSERT_EQ(totals.rowCount(), 1);
    // Each column adds up the patterns by their outings: the first is 2+2+1+0 = 5, the third
    // 0+0+1+5 = 6. All five make 20, the numbers of the four draws that have statistics.
    EXPECT_EQ(rowCells(totals, 0), QStringList({"5", "3", "6", "3", "3"}));
    EXPECT_EQ(totals.rowTag(0).keys(), QStringList({"GRP1", "GRP2", "GRP3", "GRP4", "GRP5"}));
}

TEST_F(RefreshTest, CompleteRefreshWritesTheSumBoundsWhileTheConditionIsOffThenRaisesAfterRefreshData) {
    QStringList boundsAtRaise;
    // The handler runs while the signal is being raised and copies the fields as they are then.
    // Reading them after RefreshData would not show whether the bounds were written before or
    // after the signal.
    QObject::connect(&page, &contStorico::AfterRefreshData, &page, [&] {
        boundsAtRaise = {sommaMin()->text(), sommaMax()->text()};
    });
    QSignalSpy raised(&page, &contStorico::AfterRefreshData);
    page.RefreshData();
    EXPECT_EQ(raised.count(), 1);
    // The bounds lie 50 either side of the mean sum, 139.
    EXPECT_EQ(boundsAtRaise, QStringList({"89", "189"}));
}

TEST_F(RefreshTest, SumConditionOnKeepsTheBoundsTheUserTyped) {
    host.cntCreaSist()->chkSomme->setValue(true);
    sommaMin()->setText("100");
    sommaMax()->setText("120");
    QSignalSpy raised(&page, &contStorico::AfterRefreshData);
    page.RefreshData();
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(sommaMin()->text(), "100");
    EXPECT_EQ(sommaMax()->text(), "120");
}

TEST_F(RefreshTest, EmptyArchiveStopsAtTheDrawListAndKeepsEveryOtherList) {
    page.RefreshData();
    // The mean becomes 60 so that a refresh running on past the empty draw list would show:
    // SommaMedia would no longer be 139.
    ASSERT_TRUE(archive.run("DELETE FROM ES01_ESTRAZIONI; UPDATE ST01_TOTAL_STATS SET ST01_SOMMA_MED = 60;"));
    sommaMin()->setText("1");
    QSignalSpy raised(&page, &contStorico::AfterRefreshData);
    page.RefreshData();

    EXPECT_EQ(raised.count(), 0);
    const ListGrid& draws = *page.grdEstrazioni();
    EXPECT_EQ(draws.rowCount(), 0);
    EXPECT_EQ(draws.listIndex(), -1);
    EXPECT_EQ(draws.columnCount(), 24);
    EXPECT_EQ(draws.heading(23), "\u2194");
    for (const ListGrid* kept : {page.grdRitardatari(), page.grdFrequenti(), page.grdSomma(), page.grdPariDispari(),
                                 page.grdDistanze(), page.grdGruppi11(), page.grdGruppi11Tot()}) {
        SCOPED_TRACE(kept->objectName().toStdString());
        EXPECT_GT(kept->rowCount(), 0);
    }
    EXPECT_EQ(page.SommaMedia, 139);
    EXPECT_EQ(sommaMin()->text(), "1");
}

// A list whose query finds nothing or fails stops the refresh there: it stays empty, the lists after it keep
// their rows, the figures that they set keep their values.
TEST(RefreshStop, ListThatFindsNothingOrFailsStopsTheRefreshThere) {
    struct Case {
        const char* fault;
        QString emptied;
        QStringList kept;
        qint64 sommaMedia;
        qint64 distanzaMin;
        // Text that the log must contain; with null the log is not checked.
        const char* logged;
    };
    // The cases show the order sum, distance, patterns, totals. In the third the sum query still
    // works and takes the new mean 150, then the distance query fails on the dropped column. In
    // the last the distance list has already been refilled, so DistanzaMin is 4 again.
    const Case cases[] = {
        {"DELETE FROM ST01_TOTAL_STATS",
         "grdSomma",
         {"grdPariDispari", "grdDistanze", "grdGruppi11"},
         139,
         -1,
         nullptr},
        {"ALTER TABLE ST01_TOTAL_STATS RENAME TO ST01_GONE",
         "grdSomma",
         {"grdDistanze", "grdGruppi11Tot"},
         139,
         -1,
         "no such table"},
        {"UPDATE ST01_TOTAL_STATS SET ST01_SOMMA_MED = 150; ALTER TABLE ST01_TOTAL_STATS DROP COLUMN ST01_DIST_MED",
         "grdDistanze",
         {"grdGruppi11", "grdGruppi11Tot"},
         150,
         -1,
         "ST01_DIST_MED"},
        {"DELETE FROM ES04_STATS", "grdGruppi11", {"grdGruppi11Tot"}, 139, 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case gets its own database and page, since a renamed table or a dropped column
        // would carry over into the next.
        LiteralArchive archive;
        ASSERT_TRUE(archive.isValid());
        FakeMainWindow host;
        contStorico refreshed;
        refreshed.ParentWindow = &host;
        // A first full refresh gives the lists the rows that the stopped one must keep.
        refreshed.RefreshData();
        // A marker: filling the distance list sets it back to 4, so -1 afterwards means that the
        // refresh stopped before setting it.
        refreshed.DistanzaMin = -1;
        ASSERT_TRUE(archive.run(c.fault));
        QSignalSpy raised(&refreshed, &contStorico::AfterRefreshData);
        Log::Capture log;
        refreshed.RefreshData();

        EXPECT_EQ(raised.count(), 0);
        const auto* emptied = refreshed.findChild<ListGrid*>(c.emptied);
        ASSERT_NE(emptied, nullptr);
        EXPECT_EQ(emptied->rowCount(), 0);
        EXPECT_EQ(emptied->heading(0), emptied == refreshed.grdGruppi11() ? "1-11" : "Tipo");
        for (const QString& name : c.kept)
            EXPECT_GT(refreshed.findChild<ListGrid*>(name)->rowCount(), 0) << name.toStdString();
        EXPECT_EQ(refreshed.SommaMedia, c.sommaMedia);
        EXPECT_EQ(refreshed.DistanzaMin, c.distanzaMin);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.contains(c.logged)) << log.lines().join('\n').toStdString();
        }
    }
}

TEST_F(RefreshTest, EmptyRankingsDoNotStopTheRefresh) {
    ASSERT_TRUE(archive.run("DELETE FROM ST03_NUMBERS"));
    QSignalSpy raised(&page, &contStorico::AfterRefreshData);
    page.RefreshData();
    EXPECT_EQ(raised.count(), 1);
    for (const ListGrid* ranking : {page.grdRitardatari(), page.grdFrequenti()}) {
        EXPECT_EQ(ranking->rowCount(), 0);
        EXPECT_EQ(ranking->listIndex(), -1);
        EXPECT_EQ(ranking->heading(0), "Pos.");
    }
    EXPECT_EQ(page.grdSomma()->rowCount(), 3);
    EXPECT_EQ(page.grdGruppi11Tot()->rowCount(), 1);
}

TEST_F(RefreshTest, RefreshingAgainGivesTheSameRowsNotTwiceAsMany) {
    // The second call meets filled grids: adding rows without clearing would give 10 draws and 110
    // ranked numbers.
    page.RefreshData();
    page.RefreshData();
    EXPECT_EQ(page.grdEstrazioni()->rowCount(), 5);
    EXPECT_EQ(page.grdRitardatari()->rowCount(), 55);
    EXPECT_EQ(page.grdFrequenti()->rowCount(), 55);
    EXPECT_EQ(page.grdSomma()->rowCount(), 3);
    EXPECT_EQ(page.grdPariDispari()->rowCount(), 2);
    EXPECT_EQ(page.grdDistanze()->rowCount(), 3);
    EXPECT_EQ(page.grdGruppi11()->rowCount(), 3);
    EXPECT_EQ(page.grdGruppi11Tot()->rowCount(), 1);
}

} // namespace
