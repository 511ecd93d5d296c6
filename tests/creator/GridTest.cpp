// The grid of the reduced system: its columns, the cells of a row, and the painting of its cells.
#include "CreatorTestSupport.h"

#include <QLineEdit>

#include "creator/SystemGridSource.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/RecordingGraphics.h"
#include "ui/CustButton.h"
#include "ui/contCheckBox.h"

namespace {

// Builds a reduced system without a run, by way of saved columns. The positions count from 1 in
// the order given, and the numbers are passed on unsorted.
ReducedSystem savedColumns(const std::vector<userDB::SavedColumns::Numbers>& columns) {
    userDB::SavedColumns saved;
    for (std::size_t i = 0; i < columns.size(); ++i)
        saved.append(static_cast<qint64>(i + 1), columns[i]);
    ReducedSystem system;
    system.assignSaved(std::make_shared<const userDB::SavedColumns>(std::move(saved)));
    return system;
}

QStringList rowCells(const ListGridRowSource& source, int row) {
    QStringList cells;
    for (int column = 0; column < SystemGridSource::kColumnCount; ++column)
        cells.append(source.cell(row, column));
    return cells;
}

// The first row worked through: 3 + 11 + 22 + 40 + 55 = 131, then 2 even and 3 odd numbers, and 3
// with equal digits (11, 22, 55). Its gaps are 8, 11, 18 and 15, so 8 and 18 are shown. The last
// five cells count the numbers in each block of eleven: 3 and 11 make 2 in the first, and the
// third has none.
TEST(SystemGrid, ARowHoldsTheColumnsNumbersAndItsFigures) {
    const SystemGridSource source(
        savedColumns({{3, 11, 22, 40, 55}, {1, 2, 3, 4, 5}, {45, 46, 50, 54, 55}, {40, 3, 22, 11, 55}}));
    ASSERT_EQ(source.rowCount(), 4);
    EXPECT_EQ(rowCells(source, 0), QStringList({"1°", "3", "11", "22", "40", "55", "131", "2", "3", "3", "8", "18", "2",
                                                "1", "0", "1", "1"}));
    EXPECT_EQ(rowCells(source, 1),
              QStringList({"2°", "1", "2", "3", "4", "5", "15", "2", "3", "0", "1", "1", "5", "0", "0", "0", "0"}));
    EXPECT_EQ(rowCells(source, 2).mid(6), QStringList({"250", "3", "2", "1", "1", "4", "0", "0", "0", "0", "5"}));
    // Stored out of order: the gaps follow the stored order.
    EXPECT_EQ(rowCells(source, 3).mid(10, 2), QStringList({"-37", "44"}));
    // A row past the last one gives an empty text instead of failing.
    EXPECT_EQ(source.cell(4, 0), "");
}

TEST_F(CreatorPageTest, TheGridHasSeventeenHeadedColumnsAndShowsTheReducedSystemOnDemand) {
    const ListGrid& grid = *page.grdSistema;
    ASSERT_EQ(grid.columnCount(), 17);
    EXPECT_EQ(grid.heading(0), "Col.");
    EXPECT_EQ(grid.heading(6), QString(QChar(0x2211)));
    EXPECT_EQ(grid.heading(9), QString(QChar(0x2161)));
    EXPECT_EQ(grid.heading(10), QString(QChar(0x2193)));
    EXPECT_EQ(grid.heading(12), QStringLiteral("1\u00B711"));
    EXPECT_EQ(grid.heading(16), QStringLiteral("45\u00B755"));
    EXPECT_EQ(grid.columnWidths(), "50,36,36,36,36,36,37,36,36,30,29,29,43,47,47,47,47");
    EXPECT_EQ(grid.columnAlignment(0), Qt::AlignRight);
    EXPECT_EQ(grid.columnAlignment(9), Qt::AlignHCenter);

    page.Ridotte = savedColumns({{3, 11, 22, 40, 55}, {1, 2, 3, 4, 5}});
    // Replacing the page's system doesn't touch the grid, which is filled only when the button is
    // pressed.
    EXPECT_EQ(grid.rowCount(), 0);
    page.cmdVisualRidotto->Push();
    // The second press shows that the rows are replaced: two columns stay two rows instead of
    // becoming four.
    page.cmdVisualRidotto->Push();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 6), "15");
    page.Ridotte.clear();
    // The grid goes on showing its rows after the system is emptied, until the next press.
    EXPECT_EQ(grid.rowCount(), 2);
    page.cmdVisualRidotto->Push();
    EXPECT_EQ(grid.rowCount(), 0);
}

// Calls the page's two painting handlers directly on a recording surface, so that what a cell
// draws can be compared call by call without a screen. The two fixed rows are chosen so that 33
// and 34 share a column and 7 opens the second row.
class GridPaintTest : public CreatorPageTest {
protected:
    GridPaintTest() {
        // Gives the position column its own selected text colour, distinct from the plain
        // 0x808080, so the test can tell that the page's setting is used.
        page.ColorTextPosSel = 0xCCCCCC;
        page.Ridotte = savedColumns({{3, 11, 22, 33, 55}, {7, 14, 21, 34, 45}});
        page.VisualizzaRidotto();
    }
    // What the background handler draws for one cell, 36 pixels wide and 24 high.
    QList<GraphicsCall> background(int row, int column) {
        RecordingGraphics g(36, 24);
        // The handler must return true here, and its first recorded call is the fill, on which
        // fill() and marks() rely.
        EXPECT_TRUE(page.grdSistema_CellBackgroundPaint(g, row, column));
        return g.calls();
    }
    // The calls after the background fill (marks and divider).
    QList<GraphicsCall> marks(int row, int column) { return background(row, column).mid(1); }
    QColor fill(int row, int column) { return background(row, column).first().state.foreColor; }
    QColor text(int row, int column) {
        RecordingGraphics g(36, 24);
        // The text handler returns false, and its effect is the drawing colour it leaves behind,
        // which is read here.
        EXPECT_FALSE(page.grdSistema_CellTextPaint(g, row, column));
        return g.foreColor();
    }
};

QColor rgb(std::uint32_t colour) {
    return Graphics::colorFromInt(colour);
}

GraphicsCall call(const QString& op, QList<double> args, std::uint32_t colour) {
    GraphicsCall c;
    c.op = op;
    c.args = std::move(args);
    c.state.foreColor = rgb(colour);
    return c;
}

// The operations, their arguments and colours of the calls, for comparing.
QStringList summary(const QList<GraphicsCall>& calls) {
    QStringList lines;
    for (const GraphicsCall& c : calls) {
        QStringList args;
        for (double a : c.args)
            args.append(QString::number(a));
        lines.append(c.op + u'(' + args.join(u',') + u')' + u' ' + c.state.foreColor.name());
    }
    return lines;
}

// A line along the cell's left edge over its full height of 24, so it stands between that column
// and the one before.
QList<GraphicsCall> divider() {
    return {call(QStringLiteral("drawLine"), {0, 0, 0, 24}, 0xC0C0C0)};
}

// Both rows are checked twice, before and after row 1 is selected. Row 0 must keep its even
// stripe, and a figure's text keeps its colour even in the selected row.
TEST_F(GridPaintTest, RowsAreStripedByKindOfColumnAndTheSelectedRowStandsOut) {
    struct Case {
        const char* kind;
        int column;
        std::uint32_t even, odd, selected, text, selectedText;
    };
    const Case cases[] = {
        {"position", 0, 0xEEEEEE, 0xDDDDDD, 0x808080, 0x808080, 0xCCCCCC},
        {"number", 2, 0xFFFFFF, 0xFFFBEC, 0x0F7FFE, 0x222222, 0xFFFFFF},
        {"figure", 8, 0xFEFEFE, 0xEDEDED, 0xCCCCCC, 0x222222, 0x222222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(fill(0, c.column), rgb(c.even));
        EXPECT_EQ(fill(1, c.column), rgb(c.odd));
        EXPECT_EQ(text(1, c.column), rgb(c.text));
    }
    page.grdSistema->setListIndex(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(fill(0, c.column), rgb(c.even));
        EXPECT_EQ(fill(1, c.column), rgb(c.selected));
        EXPECT_EQ(text(1, c.column), rgb(c.selectedText));
    }
}

TEST_F(GridPaintTest, DividersSeparateTheGroupsOfColumnsAlsoBelowTheLastRow) {
    for (int column = 0; column < 17; ++column) {
        const bool divided = column == 1 || column == 6 || column == 7 || column == 9 || column == 10 || column == 12;
        EXPECT_EQ(summary(marks(1, column)), summary(divided ? divider() : QList<GraphicsCall>{})) << column;
    }
    // The empty rows below the last one are striped and divided, never marked.
    page.chkGemelli->setValue(true);
    // Only rows 0 and 1 hold columns. Row 5 still takes the odd stripe, and with the twins
    // condition on its cell draws nothing but the divider.
    EXPECT_EQ(fill(5, 1), rgb(0xFFFBEC));
    EXPECT_EQ(summary(marks(5, 1)), summary(divider()));
}

TEST_F(GridPaintTest, TwinsAreMarkedWhileTheirConditionIsOn) {
    const QList<GraphicsCall> twin = {call(QStringLiteral("drawLine"), {6, 6, 9, 3}, 0xC0C0C0),
                                      call(QStringLiteral("drawLine"), {6, 9, 12, 3}, 0xC0C0C0)};
    // The cell holds 33, a twin, yet stays unmarked until the condition is on. The cell below
    // holds 34 and is never marked.
    EXPECT_TRUE(marks(0, 4).isEmpty());
    page.chkGemelli->setValue(true);
    EXPECT_EQ(summary(marks(0, 4)), summary(twin));
    EXPECT_TRUE(marks(1, 4).isEmpty());
    // A figure cell never gets a mark: the first row has 4 odd numbers, as the fixed number reads.
    page.txtFissa1->setText(QStringLiteral("4"));
    page.chkFissa1->setValue(true);
    EXPECT_EQ(page.grdSistema->cell(0, 8), "4");
    EXPECT_TRUE(marks(0, 8).isEmpty());
}

TEST_F(GridPaintTest, EachActiveGroupMarksItsNumbersWithABarInItsColour) {
    // The repeated 55 is deliberate: a group draws one bar for each entry that matches, so the
    // last cell gets the same bar twice.
    page.GrpNums1 = {33, 55, 55};
    page.GrpNums2 = {33};
    page.GrpNums3 = {33, 55};
    for (contCheckBox* box : {page.chkGrpNum1, page.chkGrpNum2, page.chkGrpNum3})
        box->setValue(true);
    EXPECT_EQ(summary(marks(0, 4)), summary({call(QStringLiteral("fillRect"), {7, 20, 8, 2}, 0x0080FF),
                                             call(QStringLiteral("fillRect"), {14, 20, 8, 2}, 0xFF8040),
                                             call(QStringLiteral("fillRect"), {22, 20, 7, 2}, 0x00FF80)}));
    // 55 is not in the second group, and the third group's bar still starts at 22. Each group has
    // its own place in the cell, whichever others are drawn.
    EXPECT_EQ(summary(marks(0, 5)), summary({call(QStringLiteral("fillRect"), {7, 20, 8, 2}, 0x0080FF),
                                             call(QStringLiteral("fillRect"), {7, 20, 8, 2}, 0x0080FF),
                                             call(QStringLiteral("fillRect"), {22, 20, 7, 2}, 0x00FF80)}));
    page.chkGrpNum2->setValue(false);
    EXPECT_EQ(marks(0, 4).size(), 2);
    // This cell holds 22, which is in none of the groups.
    EXPECT_TRUE(marks(0, 3).isEmpty());
}

// The cell under test holds 7. The field's value must equal it exactly: 7.5 is not cut down to 7,
// and 14 stands in the next cell, not in this one.
TEST_F(GridPaintTest, AnActiveFixedNumberIsFramedWhereItsFieldNamesIt) {
    page.chkFissa1->setValue(true);
    const QList<GraphicsCall> frame = {call(QStringLiteral("drawRoundRect"), {6, 3, 24, 20, 4, 4}, 0xC0C0C0)};
    for (const auto& [text, framed] : {std::pair{"7", true}, std::pair{"7.5", false}, std::pair{"14", false}}) {
        SCOPED_TRACE(text);
        page.txtFissa1->setText(QString::fromLatin1(text));
        // The order is part of the check: the frame is drawn before the divider.
        EXPECT_EQ(summary(marks(1, 1)), summary(framed ? frame + divider() : divider()));
    }
    page.chkFissa1->setValue(false);
    // The field names the cell's number again, but with the condition off there is no frame.
    page.txtFissa1->setText(QStringLiteral("7"));
    EXPECT_EQ(summary(marks(1, 1)), summary(divider()));
}

} // namespace
