/*
 * Checks the forecast window from its options down to the import of numbers into the host. The
 * window computes its list when it opens and again when another filter or order box is pushed; the
 * grid's selected row then sets the import button's caption and the number it imports. Tests
 * insert their rows, or drop a table, before they first get the window, because opening it already
 * runs the query. It is a single instance that outlives a test body unless deleted, so each test
 * ends by deleting it.
 */
#include "SchemaDatabase.h"
#include "StatsTestSupport.h"
#include "data/mDB.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/RecordingGraphics.h"
#include "platform/SingleInstance.h"
#include "stats/RatingStars.h"
#include "stats/wStatsPronNumRit.h"
#include "ui/CustButton.h"
#include "ui/NumberBoard.h"
#include "ui/contOptionalBox.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using DelayForecast::Filter;
using DelayForecast::Order;

QStringList column(const ListGrid& grid, int c) {
    QStringList cells;
    for (int row = 0; row < grid.rowCount(); ++row) {
        cells.append(grid.cell(row, c));
    }
    return cells;
}

// Five numbers on a small archive whose last stored draw has counter 40 (current delay, break point):
//   3 (12, 12), 5 (35, 22), 7 (10, 9), 8 (2, 3), 9 (0, 40).
class ForecastWindowTest : public ::testing::Test {
protected:
    // Current delays are 40 less the counter of a number's draw: 40 - 5 = 35 for number 5. Its
    // delays 22 and 10 average 16, which only 22 reaches, so its break point is 22.
    void SetUp() override {
        ASSERT_TRUE(archive.database().run(R"sql(
            insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (7, 2), (8, 3), (7, 4), (8, 4), (7, 9),
                (9, 40), (9, 2), (3, 12), (5, 22), (5, 10);
            insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT) values (3, 1), (5, 2), (7, 3), (8, 2), (9, 2);
            insert into ES01_ESTRAZIONI (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5, ES01_COUNTER) values
                (3, 20, 30, 41, 52, 28), (5, 21, 31, 42, 53, 5), (7, 22, 32, 43, 54, 30),
                (8, 23, 33, 44, 55, 38), (9, 24, 34, 45, 50, 40);
            update UP01_SYNC set UP01_LAST_COUNTER = 40;
        )sql"));
    }
    // TearDown runs before the fixture's members are destroyed, so the window goes while the
    // archive and the host still exist. Deleting a null pointer does nothing.
    void TearDown() override { delete SingleInstance<wStatsPronNumRit>::existing(); }

    ArchiveInUse archive;
    TestHost host;
    Log::Capture log;
};

TEST_F(ForecastWindowTest, OpensOrderedByTimesDrawnAndFilteredByTheBreakPoint) {
    wStatsPronNumRit* window = SingleInstance<wStatsPronNumRit>::get();
    EXPECT_EQ(window->size(), QSize(870, 700));
    EXPECT_TRUE(window->orderBox(Order::NumUscite)->Value());
    EXPECT_TRUE(window->filterBox(Filter::Rottura)->Value());
    EXPECT_EQ(window->QueryOrder, "order by NUM_USCITE desc");
    EXPECT_EQ(window->QueryFiltro, "where RIT_ATTUALE >= ROTTURA");
    const ListGrid& grid = *window->grdRis();
    EXPECT_EQ(column(grid, 0), (QStringList{"7", "5", "3"}));
    EXPECT_EQ(column(grid, 4), (QStringList{"9", "22", "12"}));
    // The gap counts in both directions. Number 5 is 13 draws past its break point and earns 3;
    // number 7 is 1 past and number 3 exactly on it, and both earn 5.
    EXPECT_EQ(column(grid, 6), (QStringList{"5", "3", "5"}));
    EXPECT_EQ(grid.listIndex(), 0);
    EXPECT_TRUE(window->cmdImporta()->isEnabled());
    EXPECT_TRUE(window->cmdImportaTutto()->isEnabled());
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa il numero [7] nel sistema");
    EXPECT_TRUE(log.contains("wStatsPronNumRit.Elabora - Filtro: where RIT_ATTUALE >= ROTTURA"));
}

TEST_F(ForecastWindowTest, AClickOnAnotherBoxRecomputesAndOnTheChosenOneDoesNothing) {
    wStatsPronNumRit* window = SingleInstance<wStatsPronNumRit>::get();
    // The selection serves as a marker: a new computation puts it back on row 0, so an index still
    // at 2 shows that the push on the chosen box ran none.
    window->grdRis()->setListIndex(2);
    window->orderBox(Order::NumUscite)->Push();
    EXPECT_TRUE(window->orderBox(Order::NumUscite)->Value());
    EXPECT_EQ(window->grdRis()->listIndex(), 2);

    window->orderBox(Order::Numero)->Push();
    EXPECT_TRUE(window->orderBox(Order::Numero)->Value());
    EXPECT_FALSE(window->orderBox(Order::NumUscite)->Value());
    // The two groups are independent: choosing an order leaves the filter as it was.
    EXPECT_TRUE(window->filterBox(Filter::Rottura)->Value());
    EXPECT_EQ(column(*window->grdRis(), 0), (QStringList{"3", "5", "7"}));
    EXPECT_EQ(window->grdRis()->listIndex(), 0);

    window->filterBox(Filter::Nessuno)->Push();
    EXPECT_FALSE(window->filterBox(Filter::Rottura)->Value());
    EXPECT_EQ(column(*window->grdRis(), 0), (QStringList{"3", "5", "7", "8", "9"}));
}

TEST_F(ForecastWindowTest, ImportsTakeTheSelectedNumberOrEveryListedOne) {
    wStatsPronNumRit* window = SingleInstance<wStatsPronNumRit>::get();
    window->grdRis()->setListIndex(1);
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa il numero [5] nel sistema");
    window->cmdImporta()->Push();
    EXPECT_EQ(host.selectedNumbers(), (std::vector<int>{5}));
    EXPECT_TRUE(host.cntCreaSist()->bSistemaDaRiElaborare);

    // Number 5 is already selected on the host; importing the whole list keeps it selected and
    // adds 3 and 7.
    window->cmdImportaTutto()->Push();
    EXPECT_EQ(host.selectedNumbers(), (std::vector<int>{3, 5, 7}));

    // Without a selected row the caption shows 0 and neither button imports. Number 3 is freed
    // first because it is still listed, so an import of the whole list would bring it back.
    window->grdRis()->setListIndex(-1);
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa il numero [0] nel sistema");
    host.setState(3, NumberBoard::kFree);
    window->cmdImporta()->Push();
    window->cmdImportaTutto()->Push();
    EXPECT_EQ(host.selectedNumbers(), (std::vector<int>{5, 7}));
}

TEST_F(ForecastWindowTest, AFilterThatKeepsNoNumberLeavesTheImportsDisabledAndSaysWhy) {
    wStatsPronNumRit* window = SingleInstance<wStatsPronNumRit>::get();
    window->filterBox(Filter::Massimo)->Push();
    // A delay equal to the maximum passes the filter: 3 has 12 against 12, while 8 with 2 against
    // 4 and 9 with 0 against 40 drop out.
    EXPECT_EQ(column(*window->grdRis(), 0), (QStringList{"7", "5", "3"}));
    // With the last counter at 0 no current delay reaches its average. The draws stay in the
    // archive, so the message has to name the filter as the reason.
    ASSERT_TRUE(archive.database().run("update UP01_SYNC set UP01_LAST_COUNTER = 0;"));
    window->filterBox(Filter::Medio)->Push();
    EXPECT_EQ(window->grdRis()->rowCount(), 0);
    EXPECT_FALSE(window->cmdImporta()->isEnabled());
    EXPECT_FALSE(window->cmdImportaTutto()->isEnabled());
    EXPECT_EQ(window->grdRis()->listIndex(), -1);
    EXPECT_EQ(window->findChild<QLabel*>("lblStato")->text(), "Nessun numero soddisfa il filtro scelto.");
}

TEST_F(ForecastWindowTest, AFailedQuerySaysSoAndShowsNoRow) {
    // The table goes before the window is first asked for, so the query run on opening is the one
    // that fails.
    ASSERT_TRUE(archive.database().run("drop table ST05_NUM_RITARDI;"));
    wStatsPronNumRit* window = SingleInstance<wStatsPronNumRit>::get();
    EXPECT_EQ(window->grdRis()->rowCount(), 0);
    EXPECT_FALSE(window->cmdImporta()->isEnabled());
    EXPECT_EQ(window->findChild<QLabel*>("lblStato")->text(),
              "Impossibile calcolare il pronostico: errore nella lettura dell'archivio.");
}

// The background handler's calls for one cell, and the text colour and whether the text is drawn.
TEST_F(ForecastWindowTest, CellsAreStripedTheSelectedRowFramedAndTheRatingDrawnAsStars) {
    wStatsPronNumRit* window = SingleInstance<wStatsPronNumRit>::get();
    window->filterBox(Filter::Nessuno)->Push();
    window->orderBox(Order::Numero)->Push();
    window->grdRis()->setListIndex(1);
    // Paints one cell's background on a recorder of its own, so that calls from different cells do
    // not mix. The handler must also report that it painted the cell.
    const auto background = [window](int row, int column) {
        auto g = std::make_unique<RecordingGraphics>(130, 25);
        EXPECT_TRUE(window->grdRis_CellBackgroundPaint(*g, row, column));
        return g;
    };
    const auto fill = [](const RecordingGraphics& g) {
        // value(0) gives a default call when nothing was filled, so a missing fill fails the
        // comparison instead of reading past the end of the list.
        return g.callsOf("fillRect").value(0).state.foreColor.rgb() & 0xFFFFFF;
    };

    // With no filter and in number order the rows are 3, 5, 7, 8 and 9, so the selected row 1 is
    // number 5.
    EXPECT_EQ(fill(*background(1, 0)), 0x808080u);
    const auto selectedValue = background(1, 2);
    EXPECT_EQ(fill(*selectedValue), 0xDDDDDDu);
    EXPECT_EQ(selectedValue->callsOf("drawLine").size(), 2);
    EXPECT_EQ(fill(*background(0, 3)), 0xFEFEFEu);
    const auto divider = background(0, 1);
    // A line from (0, 0) to (0, 25) is the cell's left edge over its full height.
    EXPECT_EQ(divider->callsOf("drawLine").value(0).args, (QList<double>{0, 0, 0, 25}));
    EXPECT_EQ(divider->callsOf("drawLine").value(0).state.foreColor.rgb() & 0xFFFFFF, 0xC0C0C0u);

    // Row 1 is number 5: rating 3, on the selected row's blue.
    const auto rating = background(1, 6);
    EXPECT_EQ(fill(*rating), 0x0F7FFEu);
    // Five stars are filled whatever share of them is earned, and only the 3 earned ones get an
    // outline as well.
    EXPECT_EQ(rating->callsOf("fillPolygon").size(), 5);
    EXPECT_EQ(rating->callsOf("drawPolygon").size(), 3);
    EXPECT_EQ(fill(*background(3, 6)), 0xFFFBECu);
    // Row 7 lies below the last of the five rows. The rating column's background goes on there,
    // but without stars.
    const auto below = background(7, 6);
    EXPECT_EQ(fill(*below), 0xFFFBECu);
    EXPECT_TRUE(below->callsOf("fillPolygon").isEmpty());
    EXPECT_EQ(below->callsOf("drawLine").size(), 1);

    RecordingGraphics text(130, 25);
    // True means that the handler has dealt with the cell and its text is not drawn, as the stars
    // take its place. False leaves the drawing to the grid, with the colour and weight set here.
    EXPECT_TRUE(window->grdRis_CellTextPaint(text, 1, 6));
    EXPECT_FALSE(window->grdRis_CellTextPaint(text, 1, 0));
    EXPECT_EQ(text.foreColor().rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_FALSE(text.bold());
    EXPECT_FALSE(window->grdRis_CellTextPaint(text, 0, 0));
    EXPECT_EQ(text.foreColor().rgb() & 0xFFFFFF, 0x222222u);
    // The same recorder serves all these calls, so each colour read is the one set by the call
    // just before it. The bold cell comes last, after the check that the number column is not
    // bold.
    EXPECT_FALSE(window->grdRis_CellTextPaint(text, 1, 2));
    EXPECT_EQ(text.foreColor().rgb() & 0xFFFFFF, 0xCC66FEu);
    EXPECT_TRUE(text.bold());
}

// The window opens on the break-point filter, so a new player's empty archive must not be blamed on the filter.
TEST(ForecastWindowEmptyArchiveTest, AnArchiveWithoutDrawsListsNothingAndSaysSoUnderEveryFilter) {
    ArchiveInUse archive;
    TestHost host;
    wStatsPronNumRit* window = SingleInstance<wStatsPronNumRit>::get();
    for (const Filter filter : {Filter::Rottura, Filter::Medio, Filter::Massimo, Filter::Nessuno}) {
        SCOPED_TRACE(static_cast<int>(filter));
        // The window opens with the break-point box already chosen, and a push on a chosen box
        // computes nothing, so only the other boxes are pushed.
        if (!window->filterBox(filter)->Value()) {
            window->filterBox(filter)->Push();
        }
        EXPECT_TRUE(window->filterBox(filter)->Value());
        EXPECT_EQ(window->grdRis()->rowCount(), 0);
        EXPECT_FALSE(window->cmdImporta()->isEnabled());
        EXPECT_FALSE(window->cmdImportaTutto()->isEnabled());
        EXPECT_EQ(window->findChild<QLabel*>("lblStato")->text(), "L'archivio non contiene estrazioni.");
    }
    // There is no fixture here to delete the window, so it is done by hand before the host and the
    // archive go out of scope.
    delete window;
}

} // namespace
