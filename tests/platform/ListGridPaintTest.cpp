/*
 * Checks how ListGrid paints its cells and what it passes to the background and text hooks. Each
 * test shows a grid, grabs its viewport as an image and reads single pixels or what the hooks
 * noted down. StripedGrid sets up both hooks for the first tests; the last two build plain grids
 * of their own.
 */
#include "platform/Graphics.h"
#include "platform/ListGrid.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

namespace {

// Three clearly different colours, so that one pixel tells which branch of the hook painted it.
const QColor kEven(255, 0, 0);
const QColor kOdd(0, 160, 0);
const QColor kSelected(0, 0, 255);

// A two-row grid whose background hook stripes every row it is asked for and records them.
struct StripedGrid {
    ListGrid grid;
    QSet<int> backgroundRows;
    QSet<int> textRows;
    // What the text hook returns: true says it drew the text itself, and the grid then leaves it
    // out.
    bool textHookDraws = false;

    StripedGrid() {
        grid.setColumnCount(2);
        grid.setColumnWidths(QStringLiteral("60,*"));
        grid.setDefaultRowHeight(20);
        grid.addRow({QStringLiteral("1"), QStringLiteral("uno")});
        grid.addRow({QStringLiteral("2"), QStringLiteral("due")});
        // Both hooks keep a pointer to this object, so it must stay where it was built.
        grid.setCellBackgroundPaint([this](Graphics& g, int row, int) {
            backgroundRows.insert(row);
            g.setForeColor(row == grid.listIndex() ? kSelected : row % 2 == 0 ? kEven : kOdd);
            g.fillRect(0, 0, g.width(), g.height());
            return true;
        });
        grid.setCellTextPaint([this](Graphics& g, int row, int, double, double) {
            textRows.insert(row);
            g.setForeColor(0xFFFFFFu);
            return textHookDraws;
        });
        grid.resize(200, 150);
        grid.show();
    }

    // Grabbing paints at once, so the row sets are filled when this returns.
    QImage paint() { return grid.viewport()->grab().toImage(); }
    // Rounds up to count a row that shows only in part: a view 130 high gives 149 / 20 = 7, six
    // whole rows and half of another.
    int rowsThatFit() const { return (grid.viewport()->height() + 19) / 20; }
};

bool holds(const QImage& image, const QRect& area, const QColor& color) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

TEST(ListGridPaint, HooksAlsoPaintTheEmptyRowsThatFillTheView) {
    StripedGrid s;
    s.paint();
    QSet<int> expected;
    for (int row = 0; row < s.rowsThatFit(); ++row)
        expected.insert(row);
    // The grid has two rows of its own, so more than three ensures that empty ones were really
    // asked for.
    ASSERT_GT(s.rowsThatFit(), 3);
    EXPECT_EQ(s.backgroundRows, expected);
    EXPECT_EQ(s.textRows, expected);
}

TEST(ListGridPaint, BackgroundHookReplacesTheGridsBackgroundAndHighlight) {
    StripedGrid s;
    s.grid.setListIndex(1);
    const QImage image = s.paint();
    // Rows are 20 high, so row n has its middle at 20n + 10; x = 2 lies left of the text, which
    // starts at 4.
    EXPECT_EQ(image.pixelColor(2, 10), kEven);     // row 0
    EXPECT_EQ(image.pixelColor(2, 30), kSelected); // row 1, the selected one, in the hook's colour only
    EXPECT_EQ(image.pixelColor(2, 50), kEven);     // row 2, below the last row
    EXPECT_EQ(image.pixelColor(2, 70), kOdd);
}

TEST(ListGridPaint, TextIsDrawnInTheColourTheTextHookSetsUnlessTheHookDrewIt) {
    StripedGrid s;
    const QRect firstCell(0, 0, 60, 20);
    EXPECT_TRUE(holds(s.paint(), firstCell, Qt::white));
    s.textHookDraws = true;
    // The hook claims to have drawn but draws nothing, so any white left would come from the grid.
    EXPECT_FALSE(holds(s.paint(), firstCell, Qt::white));
}

TEST(ListGridPaint, WithoutHooksTheSelectedRowIsHighlighted) {
    ListGrid grid;
    grid.addRow({QStringLiteral("a")});
    grid.addRow({QStringLiteral("b")});
    grid.setDefaultRowHeight(20);
    grid.resize(100, 100);
    grid.show();
    grid.setListIndex(1);
    const QImage image = grid.viewport()->grab().toImage();
    // The window may or may not be active when the test runs, and each state has its own highlight
    // colour.
    const QColor highlight = grid.palette().color(grid.isActive() ? QPalette::Active : QPalette::Inactive,
                                                  QPalette::Highlight);
    EXPECT_EQ(image.pixelColor(90, 30), highlight);
    EXPECT_NE(image.pixelColor(90, 10), highlight);
}

TEST(ListGridPaint, TextHookIsToldWhereTheAlignedTextGoes) {
    ListGrid grid;
    grid.setColumnCount(3);
    grid.setColumnWidths(QStringLiteral("100,100,100"));
    grid.setDefaultRowHeight(24);
    grid.setColumnAlignment(1, Qt::AlignHCenter);
    grid.setColumnAlignment(2, Qt::AlignRight);
    grid.addRow({QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12")});
    QList<double> xs(3);
    double width = 0;
    double baseline = 0;
    grid.setCellTextPaint([&](Graphics& g, int row, int column, double x, double y) {
        // The hooks also run for the empty rows below, which must not overwrite the values of row
        // 0.
        if (row == 0) {
            xs[column] = x;
            width = g.stringWidth(QStringLiteral("12"));
            baseline = y;
        }
        return false;
    });
    grid.resize(320, 100);
    grid.show();
    grid.viewport()->grab();
    // Left and right text keeps 4 pixels from the cell's edge, centred text needs none: with a
    // text 16 wide the three positions are 4, 42 and 80.
    EXPECT_DOUBLE_EQ(xs[0], 4);
    EXPECT_DOUBLE_EQ(xs[1], (100 - width) / 2);
    EXPECT_DOUBLE_EQ(xs[2], 100 - width - 4);
    // The baseline must fall in the lower half of a row 24 high.
    EXPECT_GT(baseline, 12);
    EXPECT_LT(baseline, 24);
}

} // namespace
