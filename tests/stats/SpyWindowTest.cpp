/*
 * Drives the window that lists the stored draws in one grid and, in a second, five companion
 * numbers for each number of the selected draw. The fixture stores a small worked archive before
 * the window opens, so the expected cells can be derived by hand. Selecting a draw recomputes the
 * companions and with them the import caption and the outlines in the draw above; selecting a
 * companion row changes the caption and what the import brings. Paint handlers are called directly
 * with a recording graphics object. Two tests on an empty and a large archive do without the
 * fixture.
 */
#include "SchemaDatabase.h"
#include "StatsTestSupport.h"
#include "data/mDB.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/RecordingGraphics.h"
#include "platform/SingleInstance.h"
#include "stats/CompanionNumbers.h"
#include "stats/wStatsPronNumSpia.h"
#include "ui/CustButton.h"
#include "ui/NumberBoard.h"
#include "ui/Numbers55.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Draw = std::array<int, 5>;

// Stores the draws oldest first, one a day at 20:30, the first firstDay days after 1 January 2024.
QString drawsSql(const std::vector<Draw>& draws, int firstDay = 0) {
    QString sql;
    for (size_t i = 0; i < draws.size(); ++i) {
        const Draw& d = draws[i];
        // The marker %1 stands in two places, the day offset and the counter, and the first arg
        // call replaces both. Date and counter thus rise together, and a caller that adds draws
        // later passes a firstDay past those already stored.
        sql += QStringLiteral("insert into ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_ORA, ES01_NUM1, ES01_NUM2, "
                              "ES01_NUM3, ES01_NUM4, ES01_NUM5, ES01_COUNTER) values (2024, date('2024-01-01', "
                              "'+%1 days'), '20:30:00', %2, %3, %4, %5, %6, %1);\n")
                   .arg(firstDay + static_cast<int>(i))
                   .arg(d[0])
                   .arg(d[1])
                   .arg(d[2])
                   .arg(d[3])
                   .arg(d[4]);
    }
    return sql;
}

// The worked archive. For each x of 1 to 5 the draws P(x) = 5x+1 .. 5x+5 and H(x) = x, 50, 51, 52, 53 come twice,
// P(x) H(x) P(x) H(x), and the newest draw is 1 2 3 4 5. The draws before those holding x are P(x) twice and H(5)
// once, so the companions of x are the five numbers of P(x), with score 10: 25 numbers in all for the newest draw.
// The draws before those holding a number of P(5) are H(4) and H(5): its companions are 50, 51, 52, 53 and then 4,
// the lower of the two numbers counted once.
std::vector<Draw> workedArchive() {
    std::vector<Draw> draws;
    // For x = 1 this gives 6 7 8 9 10, then 1 50 51 52 53, and the same pair again. The five
    // values of x make 20 draws, and the one added after the loop is the 21st, dated 21 January
    // 2024.
    for (int x = 1; x <= 5; ++x) {
        const Draw p = {5 * x + 1, 5 * x + 2, 5 * x + 3, 5 * x + 4, 5 * x + 5};
        const Draw h = {x, 50, 51, 52, 53};
        draws.insert(draws.end(), {p, h, p, h});
    }
    draws.push_back({1, 2, 3, 4, 5});
    return draws;
}

class SpyWindowTest : public ::testing::Test {
protected:
    // The window reads the archive as it opens, so the draws must be stored before a test calls
    // open. If storing them fails, GoogleTest skips the test body.
    void SetUp() override { ASSERT_TRUE(archive.database().run(drawsSql(workedArchive()))); }
    // Deletes the window while the archive, the host and the log capture, which are members, still
    // exist.
    void TearDown() override { delete SingleInstance<wStatsPronNumSpia>::existing(); }

    wStatsPronNumSpia* open() { return SingleInstance<wStatsPronNumSpia>::get(); }

    ArchiveInUse archive;
    TestHost host;
    Log::Capture log;
};

TEST_F(SpyWindowTest, OpensOnTheNewestDrawWithTheCompanionsOfItsNumbers) {
    wStatsPronNumSpia* window = open();
    EXPECT_EQ(window->size(), QSize(1060, 700));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const ListGrid& draws = *window->grdEstr();
    ASSERT_EQ(draws.rowCount(), 21);
    // The list runs from the newest draw to the oldest, so row 0 is the 21st stored draw and row
    // 20 the first.
    EXPECT_EQ(rowCells(draws, 0), (QStringList{"21/01/2024", "20:30:00", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(rowCells(draws, 20), (QStringList{"01/01/2024", "20:30:00", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(draws.listIndex(), 0);

    const ListGrid& companions = *window->grdSimp();
    ASSERT_EQ(companions.rowCount(), 5);
    // A row holds its label, the number of the draw, five companions and the score. The score adds
    // up how often the companions occurred: five numbers twice each give 10.
    EXPECT_EQ(rowCells(companions, 0), (QStringList{"N.1", "1", "6", "7", "8", "9", "10", "10"}));
    EXPECT_EQ(rowCells(companions, 2), (QStringList{"N.3", "3", "16", "17", "18", "19", "20", "10"}));
    EXPECT_EQ(rowCells(companions, 4), (QStringList{"N.5", "5", "26", "27", "28", "29", "30", "10"}));
    EXPECT_EQ(companions.listIndex(), 0);
    EXPECT_TRUE(window->cmdImporta()->isEnabled());
    EXPECT_TRUE(window->cmdImportaTutto()->isEnabled());
    // The first companion row is selected on opening, so the caption names the companions of 1.
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa [6-7-8-9-10] nel sistema");
    EXPECT_EQ(window->cmdImportaTutto()->Caption(), "Importa tutti i simpatici nel sistema");
    // The newest draw has no newer draw above it to outline.
    EXPECT_FALSE(window->SimpaticiCaricati);
    // Opening loads the draws once and computes the companions once; selecting the first row must
    // not start a second computation.
    EXPECT_EQ(log.lines().count("wStatsPronNumSpia.Elabora"), 1);
    EXPECT_EQ(log.lines().count("wStatsPronNumSpia.ElaboraSimpatici"), 1);
}

TEST_F(SpyWindowTest, TheGridsHaveTheirHeadingsWidthsAndAlignment) {
    const wStatsPronNumSpia* window = open();
    const ListGrid& draws = *window->grdEstr();
    const ListGrid& companions = *window->grdSimp();
    EXPECT_EQ(draws.columnWidths(), "85,85,*");
    EXPECT_EQ(draws.columnWidth(0), 85);
    EXPECT_EQ(draws.columnWidth(1), 85);
    EXPECT_EQ(companions.columnWidths(), "40,70,64,64,64,64,64,*");
    const QStringList drawHeadings{"Estrazione", "Ora", "N.1", "N.2", "N.3", "N.4", "N.5"};
    const QStringList companionHeadings{"Tipo",   "Numero", "Simp.1", "Simp.2",
                                        "Simp.3", "Simp.4", "Simp.5", "Valutazione"};
    ASSERT_EQ(draws.columnCount(), drawHeadings.size());
    ASSERT_EQ(companions.columnCount(), companionHeadings.size());
    // One loop covers both grids. The companion grid has eight columns and the draw grid seven, so
    // the last pass checks the companion grid alone. The ASSERTs on the column counts keep the
    // list indexes in range.
    for (int column = 0; column < companions.columnCount(); ++column) {
        SCOPED_TRACE(column);
        if (column < draws.columnCount()) {
            EXPECT_EQ(draws.heading(column), drawHeadings[column]);
            EXPECT_EQ(draws.columnAlignment(column), Qt::AlignHCenter);
        }
        EXPECT_EQ(companions.heading(column), companionHeadings[column]);
        EXPECT_EQ(companions.columnAlignment(column), Qt::AlignHCenter);
    }
}

TEST_F(SpyWindowTest, SelectingAnOlderDrawOutlinesItsCompanionsInTheDrawAbove) {
    wStatsPronNumSpia* window = open();
    // Drops the lines logged while opening, so that the counts below come from this one selection.
    log.clear();
    // Row 2 is 26 .. 30, and the draw above it 5 50 51 52 53.
    window->grdEstr()->setListIndex(2);
    // 50, 51, 52 and 53 occur twice and 4 once in the draws before, which makes the score 4 * 2 +
    // 1 = 9.
    EXPECT_EQ(rowCells(*window->grdSimp(), 0), (QStringList{"N.1", "26", "50", "51", "52", "53", "4", "9"}));
    EXPECT_TRUE(window->SimpaticiCaricati);
    // 5 is no companion: it is compared with all 25; 50 is the first companion of the first row.
    EXPECT_EQ(log.lines().count("Check: 5 -> 4"), 5);
    // 4 stands once in each of the five rows, hence the five comparisons with it above. For 50 the
    // comparing stops at the first match, so it is logged once against 50 and not against 51.
    EXPECT_EQ(log.lines().count("Check: 50 -> 50"), 1);
    EXPECT_FALSE(log.contains("Check: 50 -> 51"));

    const auto outlines = [window](int row, int column) {
        RecordingGraphics g(70, 25);
        EXPECT_TRUE(window->grdEstr_CellBackgroundPaint(g, row, column));
        return g.callsOf("drawRoundRect");
    };
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        const QList<GraphicsCall> above = outlines(1, column);
        // Columns 0 and 1 are the date and the time, and column 2 holds 5, which is no companion.
        // The outlines therefore start at column 3 with 50 and run to 53 in column 6.
        if (column >= 3) {
            ASSERT_EQ(above.size(), 1);
            EXPECT_EQ(above[0].args, (QList<double>{6, 3, 58, 21, 4, 4}));
            EXPECT_EQ(above[0].state.foreColor.rgb() & 0xFFFFFF, 0xC0C0C0u);
        } else {
            EXPECT_TRUE(above.isEmpty());
        }
        // Only the row directly above the selected one is outlined. Row 3 holds the same numbers
        // as row 1, 5 50 51 52 53, and stays plain, so the position of the row decides and not its
        // numbers alone.
        EXPECT_TRUE(outlines(0, column).isEmpty());
        EXPECT_TRUE(outlines(2, column).isEmpty());
        EXPECT_TRUE(outlines(3, column).isEmpty());
    }

    // Back on the newest draw nothing is outlined any more.
    window->grdEstr()->setListIndex(0);
    // Row 0 has no row above it, so the flag goes back to false and the outlines of row 1 vanish
    // with it.
    EXPECT_FALSE(window->SimpaticiCaricati);
    EXPECT_TRUE(outlines(1, 3).isEmpty());
}

TEST_F(SpyWindowTest, ClearingTheDrawSelectionKeepsTheCompanions) {
    wStatsPronNumSpia* window = open();
    window->grdEstr()->setListIndex(2);
    log.clear();
    // Index -1 must not start a computation: the log stays empty, and the companions and the
    // outline flag of row 2 remain as they were.
    window->grdEstr()->setListIndex(-1);
    EXPECT_EQ(window->grdSimp()->rowCount(), 5);
    EXPECT_TRUE(window->SimpaticiCaricati);
    EXPECT_TRUE(window->cmdImporta()->isEnabled());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(SpyWindowTest, TheCaptionNamesTheSelectedRowsCompanions) {
    wStatsPronNumSpia* window = open();
    ListGrid& companions = *window->grdSimp();
    companions.setListIndex(3);
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa [21-22-23-24-25] nel sistema");
    // Column 2 is the first companion, so row 1 now holds 11 and four places without a number. The
    // caption is built when a row is selected, which is why the cells are changed before the
    // selection. An empty cell reads as 0 there, and the import passes over the zeros without
    // logging them as out of range.
    companions.setCell(1, 3, "0");
    companions.setCell(1, 4, "");
    companions.setCell(1, 5, "0");
    companions.setCell(1, 6, "0");
    companions.setListIndex(1);
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa [11-0-0-0-0] nel sistema");
    window->cmdImporta()->Push();
    EXPECT_EQ(host.selectedNumbers(), (std::vector<int>{11}));
    EXPECT_TRUE(host.cntCreaSist()->bSistemaDaRiElaborare);
    EXPECT_FALSE(log.contains("fuori intervallo"));

    companions.setListIndex(-1);
    // With no row selected the caption falls back to its general wording, while the one for all
    // rows stays as it is.
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa simpatici nel sistema");
    EXPECT_EQ(window->cmdImportaTutto()->Caption(), "Importa tutti i simpatici nel sistema");
}

TEST_F(SpyWindowTest, ImportsAddTheCompanionsOfARowOrOfEveryRowAndLeaveDisabledNumbersDisabled) {
    wStatsPronNumSpia* window = open();
    // 40 is already selected and 8 is disabled, so importing 6 to 10 must add to the selection and
    // pass over 8. That leaves 6, 7, 9, 10 and 40.
    host.setState(40, NumberBoard::kSelected);
    host.setState(8, NumberBoard::kDisabled);
    window->cmdImporta()->Push();
    EXPECT_EQ(host.selectedNumbers(), (std::vector<int>{6, 7, 9, 10, 40}));
    EXPECT_EQ(host.cntCreaSist()->oNumeri->Numeri[8], NumberBoard::kDisabled);
    EXPECT_TRUE(host.cntCreaSist()->bSistemaDaRiElaborare);

    // 8 is made free again so that the import of all rows can bring it.
    host.setState(8, NumberBoard::kFree);
    // The last row is selected to show that the import of all rows takes every row whichever one
    // is selected, and that it does not move the selection.
    window->grdSimp()->setListIndex(4);
    window->cmdImportaTutto()->Push();
    std::vector<int> expected;
    // The rows hold 6 to 10, 11 to 15 and so on up to 26 to 30, so together they cover this range
    // without a gap.
    for (int n = 6; n <= 30; ++n) {
        expected.push_back(n);
    }
    expected.push_back(40);
    EXPECT_EQ(host.selectedNumbers(), expected);
    // A second press changes nothing.
    window->cmdImportaTutto()->Push();
    EXPECT_EQ(host.selectedNumbers(), expected);
    EXPECT_EQ(window->grdSimp()->listIndex(), 4);
}

TEST_F(SpyWindowTest, WithoutASelectedCompanionRowNeitherImportDoesAnything) {
    wStatsPronNumSpia* window = open();
    // The import of all rows also needs a selected row, even though it does not take its numbers
    // from that row alone.
    window->grdSimp()->setListIndex(-1);
    window->cmdImporta()->Push();
    window->cmdImportaTutto()->Push();
    EXPECT_TRUE(host.selectedNumbers().empty());
    EXPECT_FALSE(host.cntCreaSist()->bSistemaDaRiElaborare);
}

TEST_F(SpyWindowTest, AFailedCompanionQueryShowsAnErrorAndNothingToImport) {
    wStatsPronNumSpia* window = open();
    // Row 2 is selected first so that there are companions, a caption and an outline flag to
    // clear. The draw grid keeps its rows after the table is dropped, so row 3 can still be
    // selected, and the companion query then fails.
    window->grdEstr()->setListIndex(2);
    ASSERT_TRUE(archive.database().run("drop table ES01_ESTRAZIONI;"));
    window->grdEstr()->setListIndex(3);
    EXPECT_EQ(window->grdSimp()->rowCount(), 0);
    EXPECT_FALSE(window->cmdImporta()->isEnabled());
    EXPECT_FALSE(window->cmdImportaTutto()->isEnabled());
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa simpatici nel sistema");
    EXPECT_FALSE(window->SimpaticiCaricati);
    EXPECT_EQ(window->findChild<QLabel*>("lblStato")->text(),
              "Impossibile calcolare i numeri simpatici: errore nella lettura dell'archivio.");
    EXPECT_TRUE(log.contains("mDB.GetNumeriSimpatici - "));
}

// The background handler of the companion grid: the fill of each column group, the frame of the selected row's
// "Numero" cell, the dividers and the stars.
TEST_F(SpyWindowTest, CompanionCellsAreStripedByColumnGroupWithStarsInTheLastColumn) {
    wStatsPronNumSpia* window = open();
    window->grdSimp()->setListIndex(1);
    // Row 1 is the selected one. Row 5 lies past the five companion rows and gets its stripe but
    // no stars.
    struct Case {
        int row;
        int column;
        std::uint32_t fill;
        QList<QList<double>> lines;
        int stars;
    };
    // Each entry gives the two end points of a line in a cell 64 wide and 25 high. This one is the
    // left edge; x 63 is the right edge, and the lines at y 0 and y 24 are the top and bottom of
    // the selected cell's frame.
    const QList<double> left{0, 0, 0, 25};
    const Case cases[] = {
        {0, 0, 0xEEEEEE, {}, 0},
        {1, 0, 0x808080, {}, 0},
        {2, 0, 0xEEEEEE, {}, 0},
        {0, 1, 0xFEFEFE, {left}, 0},
        {1, 1, 0xCCCCCC, {{0, 0, 64, 0}, {0, 24, 64, 24}, left}, 0},
        {3, 1, 0xEDEDED, {left}, 0},
        {0, 2, 0xFFFFFF, {left}, 0},
        {1, 3, 0x0F7FFE, {}, 0},
        {3, 4, 0xFFFBEC, {}, 0},
        {0, 6, 0xFFFFFF, {{63, 0, 63, 25}}, 0},
        {1, 7, 0x0F7FFE, {}, 5},
        {4, 7, 0xFFFFFF, {}, 5},
        {5, 7, 0xFFFBEC, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(c.row).arg(c.column).toStdString());
        RecordingGraphics g(64, 25);
        EXPECT_TRUE(window->grdSimp_CellBackgroundPaint(g, c.row, c.column));
        EXPECT_EQ(g.callsOf("fillRect").value(0).state.foreColor.rgb() & 0xFFFFFF, c.fill);
        QList<QList<double>> lines;
        for (const GraphicsCall& line : g.callsOf("drawLine")) {
            lines.append(line.args);
        }
        EXPECT_EQ(lines, c.lines);
        // Five stars are filled in every companion row whatever its score; a star counts as earned
        // only with an outline as well.
        EXPECT_EQ(g.callsOf("fillPolygon").size(), c.stars);
        // The worked archive's scores of 10 earn no star.
        EXPECT_TRUE(g.callsOf("drawPolygon").isEmpty());
    }
}

TEST_F(SpyWindowTest, TextColoursFollowTheColumnAndTheSelectionAndTheScoreIsNeverWritten) {
    wStatsPronNumSpia* window = open();
    // Row 1 of the draw grid is selected here and row 0 of the companion grid, so the colours of a
    // selected row are expected in different rows of the two grids.
    window->grdEstr()->setListIndex(1);
    struct Case {
        bool companionGrid;
        int row;
        int column;
        std::uint32_t color;
    };
    const Case cases[] = {
        {false, 1, 0, 0xE9E9E9}, {false, 0, 1, 0x333333}, {false, 1, 2, 0xFFFFFF}, {false, 2, 6, 0x222222},
        {true, 0, 0, 0xE9E9E9},  {true, 1, 0, 0x333333},  {true, 0, 1, 0x333333},  {true, 0, 2, 0xFFFFFF},
        {true, 2, 6, 0x222222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(c.row).arg(c.column).toStdString());
        RecordingGraphics g(64, 25);
        const bool drawn = c.companionGrid ? window->grdSimp_CellTextPaint(g, c.row, c.column)
                                           : window->grdEstr_CellTextPaint(g, c.row, c.column);
        // False means that the handler has only set the colour and the text is still to be
        // written. The score column returns true, so the score is not written over the stars.
        EXPECT_FALSE(drawn);
        EXPECT_EQ(g.foreColor().rgb() & 0xFFFFFF, c.color);
    }
    RecordingGraphics g(64, 25);
    EXPECT_TRUE(window->grdSimp_CellTextPaint(g, 0, 7));
    EXPECT_TRUE(window->grdSimp_CellTextPaint(g, 1, 7));
}

TEST_F(SpyWindowTest, DrawRowsAreStripedWithDividersBeforeTheTimeAndTheNumbers) {
    wStatsPronNumSpia* window = open();
    // Row 3 is selected, so it shows the selection fills. Row 30 lies past the 21 draws and is
    // still striped like the other even rows, divider included.
    window->grdEstr()->setListIndex(3);
    struct Case {
        int row;
        int column;
        std::uint32_t fill;
        bool divider;
    };
    const Case cases[] = {
        {0, 0, 0xEEEEEE, false}, {1, 1, 0xDDDDDD, true}, {3, 0, 0x808080, false}, {3, 2, 0x0F7FFE, true},
        {0, 3, 0xFFFFFF, false}, {1, 6, 0xFFFBEC, false}, {30, 2, 0xFFFFFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(c.row).arg(c.column).toStdString());
        RecordingGraphics g(70, 25);
        EXPECT_TRUE(window->grdEstr_CellBackgroundPaint(g, c.row, c.column));
        EXPECT_EQ(g.callsOf("fillRect").value(0).state.foreColor.rgb() & 0xFFFFFF, c.fill);
        const QList<GraphicsCall> lines = g.callsOf("drawLine");
        ASSERT_EQ(lines.size(), c.divider ? 1 : 0);
        if (c.divider) {
            EXPECT_EQ(lines[0].args, (QList<double>{0, 0, 0, 25}));
        }
    }
}

TEST_F(SpyWindowTest, ClosingAndOpeningAgainReadsTheArchiveAfresh) {
    wStatsPronNumSpia* first = open();
    first->grdEstr()->setListIndex(4);
    first->cmdClose()->Push();
    // The closed window is deleted through a DeferredDelete event, which is not handled until it
    // is delivered. The test sends it itself, so that existing() is null before the archive is
    // changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SingleInstance<wStatsPronNumSpia>::existing(), nullptr);
    // Offset 21 dates this draw 22 January 2024, one day after the newest of the worked archive.
    // It must therefore head the list as row 0 and bring it to 22 rows.
    ASSERT_TRUE(archive.database().run(drawsSql({{7, 12, 33, 41, 50}}, 21)));
    wStatsPronNumSpia* second = open();
    EXPECT_EQ(second->grdEstr()->rowCount(), 22);
    EXPECT_EQ(second->grdEstr()->listIndex(), 0);
    EXPECT_EQ(second->grdEstr()->cell(0, 2), "7");
}

// Written without the fixture, whose SetUp would store the worked draws.
TEST(SpyWindowEmptyArchiveTest, AnArchiveWithoutDrawsShowsTwoEmptyGridsAndSaysWhy) {
    ArchiveInUse archive;
    TestHost host;
    Log::Capture log;
    wStatsPronNumSpia* window = SingleInstance<wStatsPronNumSpia>::get();
    EXPECT_EQ(window->grdEstr()->rowCount(), 0);
    EXPECT_EQ(window->grdSimp()->rowCount(), 0);
    EXPECT_EQ(window->grdEstr()->listIndex(), -1);
    EXPECT_FALSE(window->cmdImporta()->isEnabled());
    EXPECT_FALSE(window->cmdImportaTutto()->isEnabled());
    // Without a draw the companion step is not reached, as the log check below shows. The caption
    // therefore differs from the general wording that clearing a companion row gives.
    EXPECT_EQ(window->cmdImporta()->Caption(), "Importa il [0] nel sistema");
    EXPECT_EQ(window->cmdImportaTutto()->Caption(), "Importa tutti i simpatici nel sistema");
    EXPECT_FALSE(window->SimpaticiCaricati);
    EXPECT_EQ(window->findChild<QLabel*>("lblStato")->text(), "L'archivio non contiene estrazioni.");
    EXPECT_TRUE(log.contains("wStatsPronNumSpia.Elabora"));
    EXPECT_FALSE(log.contains("wStatsPronNumSpia.ElaboraSimpatici"));
    // The window goes before the archive, the host and the log capture, which are destroyed when
    // the test returns.
    delete window;
}

// With more draws than the list shows: the newest 3000, and ratings that follow each row's score.
TEST(SpyWindowLargeArchiveTest, ListsTheNewest3000DrawsAndRatesEachRowByItsScore) {
    SyntheticArchiveInUse archive(3100);
    ASSERT_TRUE(archive.isValid());
    TestHost host;
    wStatsPronNumSpia* window = SingleInstance<wStatsPronNumSpia>::get();
    EXPECT_EQ(window->grdEstr()->rowCount(), 3000);
    // Index 2999 is the last listed row, the oldest of the 3000 draws shown.
    window->grdEstr()->setListIndex(2999);
    const ListGrid& companions = *window->grdSimp();
    ASSERT_EQ(companions.rowCount(), 5);
    for (int row = 0; row < companions.rowCount(); ++row) {
        SCOPED_TRACE(row);
        RecordingGraphics g(130, 25);
        window->grdSimp_CellBackgroundPaint(g, row, 7);
        // Earned stars are the outlined ones, so their number must equal the rating worked out
        // from the score text in column 7. The check for a score above 0 keeps rows without a
        // score from passing unnoticed.
        EXPECT_EQ(g.callsOf("drawPolygon").size(), CompanionNumbers::ratingOfScore(companions.cell(row, 7)));
        EXPECT_GT(companions.cell(row, 7).toLongLong(), 0);
    }
    delete window;
}

} // namespace
