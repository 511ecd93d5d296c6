/*
 * Checks how the archive page paints its lists. The fixture fills a page from the literal archive,
 * then background() and text() call the page's two paint handlers directly for one cell, with a
 * RecordingGraphics in place of a painter, and boil the recorded calls down to a fill, a count of
 * frames and dividers, a text colour and a bold flag. Two selections matter throughout: the row
 * selected in a list colours that row, while the draw selected in the draw list also decides which
 * numbers are framed there and bold in the rankings. The last tests show the page for real, to
 * prove that the lists use these handlers and never re-sort.
 */
#include "archive/contStorico.h"

#include <QHeaderView>
#include <QTest>

#include "platform/ListGrid.h"
#include "platform/RecordingGraphics.h"

#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The size of the cell handed to the handlers. The expected divider and frame are worked out from
// it, so it need not match a real column.
constexpr double kWidth = 35;
constexpr double kHeight = 22;

// The literal archive's draws as the draw list shows them, newest first: numbers, then extra numbers.
const std::array<std::array<qint64, 10>, 5> kDraws = {{
    {1, 11, 20, 40, 55, 5, 6, 7, 8, 9},
    {8, 9, 21, 40, 50, 11, 22, 33, 44, 55},
    {23, 25, 27, 29, 31, 12, 7, 3, 9, 55},
    {5, 12, 23, 34, 45, 7, 18, 29, 40, 51},
    {3, 7, 14, 36, 47, 1, 2, 3, 4, 5},
}};

// What the background handler drew in one cell. The counts let a test notice a frame or divider
// drawn twice, and frame keeps the arguments of the last one.
struct Background {
    quint32 fill = 0;
    int frames = 0;
    int dividers = 0;
    QList<double> frame;
};

struct Text {
    quint32 colour = 0;
    bool bold = false;
};

quint32 rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

// The page as the main window places it, filled from the literal archive.
class PaintTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can count on five
    // draws being in the list.
    void SetUp() override {
        ASSERT_TRUE(archive.isValid());
        // These tests never call open(), so the selection colours are set by hand; the expected
        // tables below repeat the same values.
        page.ColorRowBackSel = 0x1165FD;
        page.ColorRowBackExtSel = 0x158BFD;
        page.ColorTextPosSel = 0xCCCCCC;
        page.RefreshData();
        ASSERT_EQ(page.grdEstrazioni()->rowCount(), 5);
    }

    Background background(const ListGrid& list, int row, int column) const {
        RecordingGraphics g(kWidth, kHeight);
        // True means that the handler has painted the background itself.
        EXPECT_TRUE(page.CellBackgroundPaint(list, g, row, column));
        Background painted;
        const QList<GraphicsCall> fills = g.callsOf("fillRect");
        // The first fill is the cell's background. With no fill at all the value stays 0, which
        // matches none of the expected colours.
        if (!fills.isEmpty())
            painted.fill = rgb(fills.first().state.foreColor);
        for (const GraphicsCall& call : g.callsOf("drawRoundRect")) {
            EXPECT_EQ(rgb(call.state.foreColor), 0xC0C0C0u);
            painted.frame = call.args;
            ++painted.frames;
        }
        for (const GraphicsCall& call : g.callsOf("drawLine")) {
            EXPECT_EQ(rgb(call.state.foreColor), 0xC0C0C0u);
            // A divider is a line down the cell's left edge, so it separates the column from the
            // one before it.
            EXPECT_EQ(call.args, QList<double>({0, 0, 0, kHeight}));
            ++painted.dividers;
        }
        return painted;
    }

    Text text(const ListGrid& list, int row, int column) const {
        RecordingGraphics g(kWidth, kHeight);
        // False leaves the drawing to the list: the handler only sets the colour and weight on the
        // graphics object, and those are read back here.
        EXPECT_FALSE(page.CellTextPaint(list, g, row, column));
        EXPECT_TRUE(g.calls().isEmpty()); // the list draws the text itself
        return {rgb(g.foreColor()), g.bold()};
    }

    // The numbers that the ranking list shows in bold.
    std::set<qint64> boldNumbers(const ListGrid& ranking) const {
        std::set<qint64> numbers;
        for (int row = 0; row < ranking.rowCount(); ++row) {
            for (int column = 0; column < ranking.columnCount(); ++column) {
                if (text(ranking, row, column).bold) {
                    // Bold is allowed only in the number column. A position or a count that
                    // happens to equal a drawn number must stay plain.
                    EXPECT_EQ(column, 1);
                    numbers.insert(ranking.cell(row, 1).toLongLong());
                }
            }
        }
        return numbers;
    }

    // Declared before the page, so the archive is connected before the page is built and is still
    // connected when the page is destroyed.
    LiteralArchive archive;
    contStorico page;
};

TEST_F(PaintTest, DrawListFramesTheCellsThatHoldTheSelectedDrawsNumbersGroupByGroup) {
    const int selected = 3; // 5 12 23 34 45, extra 7 18 29 40 51
    page.grdEstrazioni()->setListIndex(selected);
    const auto& draw = kDraws[selected];
    for (int row = 0; row < 5; ++row) {
        for (int column = 2; column <= 11; ++column) {
            // Column 2 is the first number, so columns 2 to 6 map to indices 0 to 4 and columns 7
            // to 11, the extra numbers, to 5 to 9.
            const qint64 value = kDraws[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 2)];
            // A cell is compared with its own group only: the first five values of the selected
            // draw for a number, the last five for an extra number.
            const auto first = column <= 6 ? draw.begin() : draw.begin() + 5;
            const bool expected = std::find(first, first + 5, value) != first + 5;
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row).arg(column).toStdString());
            EXPECT_EQ(background(*page.grdEstrazioni(), row, column).frames, expected ? 1 : 0);
        }
    }
    // 7 is framed among the extra numbers only, 12 among the numbers only.
    EXPECT_EQ(background(*page.grdEstrazioni(), 2, 8).frames, 1); // extra 7
    // The same value 7, but here it is a main number of the oldest draw, and the selected draw has
    // 7 only among its extras.
    EXPECT_EQ(background(*page.grdEstrazioni(), 4, 3).frames, 0); // number 7
    // The reverse case: 12 is a main number of the selected draw, so an extra 12 gets no frame.
    EXPECT_EQ(background(*page.grdEstrazioni(), 2, 7).frames, 0); // extra 12
    // The frame is inset by 2 on every side, giving 35 - 4 = 31 by 22 - 4 = 18, with corners of 4.
    EXPECT_EQ(background(*page.grdEstrazioni(), selected, 2).frame,
              QList<double>({2, 2, kWidth - 4, kHeight - 4, 4, 4}));
    // Date, time and statistics are never framed, even on the selected row itself.
    for (int column : {0, 1, 12, 20, 23})
        EXPECT_EQ(background(*page.grdEstrazioni(), selected, column).frames, 0);
}

// The 24 columns checked fall into four groups: date and time in 0 and 1, numbers in 2 to 6, extra
// numbers in 7 to 11, statistics from 12 on. Each has a selected, an even and an odd background.
TEST_F(PaintTest, DrawListColoursItsFourColumnGroupsByRowAndSelection) {
    page.grdEstrazioni()->setListIndex(3);
    struct Case {
        int row;
        quint32 date, numbers, extra, statistics; // backgrounds
        quint32 text, statisticsText;
    };
    // Row 3 is odd, yet the selection colours win over the banding. Row 6 lies below the five
    // draws and is still banded by its parity.
    const Case cases[] = {
        {3, 0x808080, 0x1165FD, 0x158BFD, 0xCCCCCC, 0xE9E9E9, 0x222222}, // selected
        {0, 0xEEEEEE, 0xFFFFFF, 0xF9F9F9, 0xFEFEFE, 0x333333, 0x222222}, // even
        {1, 0xDDDDDD, 0xFFFBEC, 0xFEEDEA, 0xEDEDED, 0x333333, 0x222222}, // odd
        {6, 0xEEEEEE, 0xFFFFFF, 0xF9F9F9, 0xFEFEFE, 0x333333, 0x222222}, // empty row below the last draw
    };
    const ListGrid& list = *page.grdEstrazioni();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        for (int column = 0; column < 24; ++column) {
            const quint32 fill = column <= 1 ? c.date : column <= 6 ? c.numbers : column <= 11 ? c.extra : c.statistics;
            EXPECT_EQ(background(list, c.row, column).fill, fill) << column;
            EXPECT_EQ(text(list, c.row, column).colour, column <= 11 ? c.text : c.statisticsText) << column;
            EXPECT_FALSE(text(list, c.row, column).bold);
        }
    }
    // A row without a draw has no number to compare, so it gets no frame despite the selection.
    EXPECT_EQ(background(list, 6, 2).frames, 0);
}

TEST_F(PaintTest, DrawListDividesItsColumnGroupsOnEveryRow) {
    // Each new group starts with a divider, at 2, 7 and 12; the others set the time apart from the
    // date and split up the statistics. count() gives 0 or 1, exactly the number of lines
    // expected.
    const std::set<int> dividers = {1, 2, 7, 12, 17, 19, 20, 21};
    // A filled even row, a filled odd row and an empty one below the draws: dividers do not depend
    // on data.
    for (int row : {0, 3, 9}) {
        for (int column = 0; column < 24; ++column)
            EXPECT_EQ(background(*page.grdEstrazioni(), row, column).dividers, dividers.count(column)) << column;
    }
}

TEST_F(PaintTest, WithoutASelectedDrawNothingIsFramedOrBold) {
    // An index of -1 clears the selection that the refresh made.
    page.grdEstrazioni()->setListIndex(-1);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 24; ++column)
            EXPECT_EQ(background(*page.grdEstrazioni(), row, column).frames, 0);
    }
    EXPECT_TRUE(boldNumbers(*page.grdRitardatari()).empty());
    EXPECT_TRUE(boldNumbers(*page.grdFrequenti()).empty());
    // Losing the selection takes away the marks only; the odd row keeps its banding.
    EXPECT_EQ(background(*page.grdEstrazioni(), 1, 0).fill, 0xDDDDDDu);
}

TEST_F(PaintTest, RankingsShowTheSelectedDrawsNumbersInBoldAndFollowTheSelection) {
    // After the refresh the newest draw is selected.
    const std::set<qint64> newest = {1, 11, 20, 40, 55};
    // Both rankings hold all 55 numbers, so each of the five drawn numbers is found once, whatever
    // the order of the list.
    EXPECT_EQ(boldNumbers(*page.grdRitardatari()), newest);
    EXPECT_EQ(boldNumbers(*page.grdFrequenti()), newest);
    // Only the draw list is touched. The rankings are read again without a refresh, so their
    // handler must look up the selected draw each time it paints.
    page.grdEstrazioni()->setListIndex(3);
    const std::set<qint64> other = {5, 12, 23, 34, 45}; // its extra numbers 7, 18, 29, 40 and 51 are not marked
    EXPECT_EQ(boldNumbers(*page.grdRitardatari()), other);
    EXPECT_EQ(boldNumbers(*page.grdFrequenti()), other);
    EXPECT_FALSE(text(*page.grdRitardatari(), 3, 1).bold); // no mark on the rows below the last
    // The rankings have 55 rows, 0 to 54, so row 60 has no number to mark.
    EXPECT_FALSE(text(*page.grdRitardatari(), 60, 1).bold);
}

// Unlike the draw list, a ranking is coloured by its own selected row, which is row 0 after the
// refresh. Position, number and the remaining detail columns each have their own background and
// text colour.
TEST_F(PaintTest, RankingsColourPositionNumberAndDetailColumns) {
    struct Case {
        int row;
        quint32 position, number, detail;             // backgrounds
        quint32 positionText, numberText, detailText; // texts
    };
    const Case cases[] = {
        {0, 0x808080, 0x1165FD, 0xCCCCCC, 0xCCCCCC, 0xFFFFFF, 0x222222}, // the list's selected row
        {1, 0xDDDDDD, 0xFFFBEC, 0xEDEDED, 0x808080, 0x222222, 0x222222},
        {2, 0xEEEEEE, 0xFFFFFF, 0xFEFEFE, 0x808080, 0x222222, 0x222222},
        {57, 0xDDDDDD, 0xFFFBEC, 0xEDEDED, 0x808080, 0x222222, 0x222222}, // below the last row
    };
    for (const ListGrid* ranking : {page.grdRitardatari(), page.grdFrequenti()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(ranking->objectName().toStdString() + " row " + std::to_string(c.row));
            EXPECT_EQ(background(*ranking, c.row, 0).fill, c.position);
            EXPECT_EQ(background(*ranking, c.row, 1).fill, c.number);
            EXPECT_EQ(background(*ranking, c.row, 2).fill, c.detail);
            EXPECT_EQ(text(*ranking, c.row, 0).colour, c.positionText);
            EXPECT_EQ(text(*ranking, c.row, 1).colour, c.numberText);
            EXPECT_EQ(text(*ranking, c.row, 2).colour, c.detailText);
            // Added together so that one zero rules out both: in a ranking a drawn number is shown
            // by weight, never by a frame.
            EXPECT_EQ(background(*ranking, c.row, 1).dividers + background(*ranking, c.row, 1).frames, 0);
        }
    }
    EXPECT_EQ(background(*page.grdRitardatari(), 1, 3).fill, 0xEDEDEDu);
    // A marked number on the list's selected row is bold white on the selection colour.
    page.grdRitardatari()->setListIndex(53); // number 20, in the newest draw
    EXPECT_EQ(text(*page.grdRitardatari(), 53, 1).colour, 0xFFFFFFu);
    EXPECT_TRUE(text(*page.grdRitardatari(), 53, 1).bold);
    EXPECT_EQ(background(*page.grdRitardatari(), 53, 1).fill, 0x1165FDu);
}

// The five block counts use the colours of a number column but are not numbers of a draw. The
// selected draw contains 1 and a block count can be 1 as well, and that must not make it bold.
// Column 5, the outings, takes the detail colours.
TEST_F(PaintTest, BlockPatternsTakeTheNumberColoursAndMarkNothing) {
    const ListGrid& patterns = *page.grdGruppi11();
    for (int column = 0; column <= 4; ++column) {
        EXPECT_EQ(background(patterns, 0, column).fill, 0x1165FDu);
        EXPECT_EQ(text(patterns, 0, column).colour, 0xFFFFFFu);
        EXPECT_EQ(background(patterns, 1, column).fill, 0xFFFBECu);
        EXPECT_EQ(text(patterns, 1, column).colour, 0x222222u);
        EXPECT_FALSE(text(patterns, 0, column).bold);
    }
    EXPECT_EQ(background(patterns, 0, 5).fill, 0xCCCCCCu);
    EXPECT_EQ(text(patterns, 0, 5).colour, 0x222222u);
    EXPECT_EQ(background(patterns, 2, 5).fill, 0xFEFEFEu);
}

// Four rows are painted in each list whether or not it has that many; selection, parity and
// missing data all give the same colours.
TEST_F(PaintTest, SummaryListsAreOneColourWhicheverRowIsSelected) {
    for (const ListGrid* summary :
         {page.grdGruppi11Tot(), page.grdSomma(), page.grdPariDispari(), page.grdDistanze()}) {
        SCOPED_TRACE(summary->objectName().toStdString());
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < summary->columnCount(); ++column) {
                EXPECT_EQ(background(*summary, row, column).fill, 0xEDEDEDu);
                EXPECT_EQ(text(*summary, row, column).colour, 0x222222u);
            }
        }
    }
}

// On screen every list paints through the page's handlers: the corner of a cell shows the page's colours.
TEST_F(PaintTest, ListsOnScreenPaintThroughThePagesHandlers) {
    page.resize(1260, 719);
    page.show();
    struct Case {
        ListGrid* list;
        int row;
        int column;
        quint32 fill;
    };
    const Case cases[] = {
        {page.grdEstrazioni(), 0, 0, 0x808080},  // selected draw, date group
        {page.grdEstrazioni(), 1, 13, 0xEDEDED}, // odd row, statistics group
        {page.grdRitardatari(), 0, 1, 0x1165FD}, // selected row, number column
        {page.grdFrequenti(), 2, 0, 0xEEEEEE},   // even row, position column
        {page.grdGruppi11(), 1, 5, 0xEDEDED},    // odd row, outings column
        {page.grdSomma(), 0, 1, 0xEDEDED},       // summary, selected row alike
        {page.grdGruppi11Tot(), 0, 0, 0xEDEDED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        // The viewport is grabbed without the headings, so its pixels share the coordinates that
        // visualRect() returns.
        const QImage shown = c.list->viewport()->grab().toImage();
        const QRect cell = c.list->visualRect(c.list->model()->index(c.row, c.column));
        ASSERT_TRUE(cell.isValid());
        // One pixel in from the corner clears a divider at x = 0 and still lies outside the frame,
        // which starts at 2, so the pixel shows the plain background.
        EXPECT_EQ(shown.pixel(cell.topLeft() + QPoint(1, 1)) & 0xFFFFFF, c.fill);
    }
}

// The lists keep the order of their refill whatever heading is clicked.
TEST_F(PaintTest, ClickingAHeadingNeverSortsAList) {
    page.resize(1260, 719);
    page.show();
    for (ListGrid* list : page.findChildren<ListGrid*>()) {
        SCOPED_TRACE(list->objectName().toStdString());
        // The texts of column 1 stand for the order of the rows; any sort that moved them would
        // change this list.
        const QStringList before = columnCells(*list, 1);
        QHeaderView* header = list->horizontalHeader();
        for (int column = 0; column < list->columnCount(); ++column) {
            // The middle of the section keeps the click off its borders, where a header starts a
            // resize instead. Positions are relative to the header's viewport, which is also where
            // the click is sent.
            const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
            // A second click, because a sortable header turns the direction round on it, and a
            // list already in ascending order would not change on the first.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
        }
        const QStringList after = columnCells(*list, 1);
        EXPECT_EQ(after, before);
    }
}

} // namespace
