/*
 * Checks how a frequency grid builds its rows, which numbers an import rule takes out of them, and
 * how its cells are painted. The fixture's fill sets up the headings and then adds rows of
 * position, two numbers and a count. The import tests hand that grid and a rule to
 * numbersToImport, and the painting test hands it to the two paint functions together with a
 * recording graphics object. The functions are called as statics, so no window has to be created
 * and no search run.
 */
#include "stats/FrequencyGrid.h"
#include "platform/ListGrid.h"
#include "platform/RecordingGraphics.h"
#include "stats/FrequencyWindow.h"

#include <gtest/gtest.h>

namespace {

using Rule = FrequencyWindow::ImportRule;

TEST(FrequencyGridTest, RowShowsPositionTwoDigitNumbersAndCount) {
    struct Case {
        qint64 position;
        QString key;
        QString count;
        int numbers;
        QStringList expected;
    };
    // The key is split at its dashes and each part padded to two digits, so 7-23 gives 07 and 23,
    // while the count is passed on unpadded. Every number column gets a cell: key 5 with two
    // columns gives 05 and an empty cell, which keeps the count in the last column.
    const Case cases[] = {
        {1, "7-23", "31", 2, {"1°", "07", "23", "31"}},
        {1000, "3-17-42", "6", 3, {"1000°", "03", "17", "42", "6"}},
        {12, "11-22", "1234", 2, {"12°", "11", "22", "1234"}},
        {5000, "55", "9", 1, {"5000°", "55", "9"}},
        {2, "5", "3", 2, {"2°", "05", "", "3"}}, // a key with fewer parts than columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(FrequencyGrid::row(c.position, c.key, c.count, c.numbers), c.expected);
    }
}

TEST(FrequencyGridTest, CellsReadAsWholeNumbers) {
    EXPECT_EQ(FrequencyGrid::cellNumber("07"), 7);
    EXPECT_EQ(FrequencyGrid::cellNumber("23"), 23);
    // The fraction is cut off and not rounded, so 4.9 reads as 4.
    EXPECT_EQ(FrequencyGrid::cellNumber("4.9"), 4);
    EXPECT_EQ(FrequencyGrid::cellNumber(""), 0);
}

// GoogleTest builds a new fixture object for each test, so every test starts with a grid of its
// own.
class FrequencyImportTest : public ::testing::Test {
protected:
    // Rows of a pair grid: numbers and counts.
    void fill(const std::vector<std::tuple<QString, QString, QString>>& rows) {
        FrequencyGrid::setUp(grid, {"Posizione", "Estratto 1", "Estratto 2", "N.Uscite"});
        int position = 1;
        for (const auto& [a, b, count] : rows) {
            grid.addRow({QString::number(position++) + "°", a, b, count});
        }
    }

    ListGrid grid;
};

TEST_F(FrequencyImportTest, CountTestsLeaveTheThresholdOut) {
    fill({{"01", "02", "26"}, {"03", "04", "25"}, {"05", "06", "6"}, {"07", "08", "5"}, {"09", "10", "4"}});
    struct Case {
        const char* name;
        Rule rule;
        std::vector<int> expected;
    };
    // Both count tests are strict. Above 25 takes the row counted 26 and leaves the one counted
    // 25; below 5 takes only the row counted 4. The numbers of the passing rows are joined into
    // one flat list.
    const Case cases[] = {
        {"more than 25", {Rule::Rows::CountAbove, 25}, {1, 2}},
        {"fewer than 5", {Rule::Rows::CountBelow, 5}, {9, 10}},
        {"more than 5", {Rule::Rows::CountAbove, 5}, {1, 2, 3, 4, 5, 6}},
        {"all", {Rule::Rows::All}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrequencyWindow::numbersToImport(grid, c.rule), c.expected);
    }
}

TEST_F(FrequencyImportTest, SelectedRowGivesItsNumbersAndNothingWithoutOne) {
    fill({{"07", "23", "30"}, {"03", "42", "29"}});
    grid.setListIndex(1);
    EXPECT_EQ(FrequencyWindow::numbersToImport(grid, {Rule::Rows::Selected}), (std::vector<int>{3, 42}));
    // Index -1 means no selected row, and the answer is then nullopt, not an empty list.
    grid.setListIndex(-1);
    EXPECT_EQ(FrequencyWindow::numbersToImport(grid, {Rule::Rows::Selected}), std::nullopt);
}

TEST_F(FrequencyImportTest, EmptyGridHasNothingToImportButNoPassingRowStillImports) {
    fill({});
    EXPECT_EQ(FrequencyWindow::numbersToImport(grid, {Rule::Rows::All}), std::nullopt);
    EXPECT_EQ(FrequencyWindow::numbersToImport(grid, {Rule::Rows::CountAbove, 25}), std::nullopt);
    fill({{"07", "23", "12"}});
    // 12 is not above 25, so no row passes, yet the result is an empty vector. Callers can tell an
    // import of no numbers from a grid that has nothing to import, which gives nullopt.
    EXPECT_EQ(FrequencyWindow::numbersToImport(grid, {Rule::Rows::CountAbove, 25}), std::vector<int>());
}

// The background fill, text colour and boldness that the grid's painting gives one cell.
struct CellLook {
    QRgb back;
    QRgb text;
    bool bold;

    bool operator==(const CellLook&) const = default;
};

// Paints one cell on a fresh recording. paintBackground must return true and fill exactly once;
// paintText returns false and only sets colour and boldness on g, which are read back afterwards.
// The masks drop the alpha byte, so the colours compare with plain 0xRRGGBB values.
CellLook paintedCell(const ListGrid& grid, int row, int column) {
    RecordingGraphics g(80, 25);
    EXPECT_TRUE(FrequencyGrid::paintBackground(grid, g, row, column));
    const QList<GraphicsCall> fills = g.callsOf("fillRect");
    EXPECT_EQ(fills.size(), 1);
    EXPECT_FALSE(FrequencyGrid::paintText(grid, g, row, column));
    return {fills.value(0).state.foreColor.rgb() & 0xFFFFFF, g.foreColor().rgb() & 0xFFFFFF, g.bold()};
}

TEST_F(FrequencyImportTest, CellsArePaintedByColumnRoleWithTheSelectedRowInItsOwnColours) {
    fill({{"07", "23", "30"}, {"03", "42", "29"}});
    grid.setListIndex(0);
    // Rows 2 and 3 lie past the two filled rows and still get the alternating stripes.
    struct Case {
        int row;
        int column;
        CellLook look;
    };
    // The grid's window is not the active one here: the selected row's text keeps its selected colours, which
    // its selection background needs to stay readable.
    const Case cases[] = {
        {0, 0, {0x808080, 0xFDC301, false}}, {0, 1, {0x0F7FFE, 0xFFFFFF, false}}, {0, 3, {0xCCCCCC, 0x107F01, true}},
        {1, 0, {0xDDDDDD, 0x808080, false}}, {1, 2, {0xFFFBEC, 0x222222, false}}, {1, 3, {0xEDEDED, 0x107F01, true}},
        {2, 0, {0xEEEEEE, 0x808080, false}}, {3, 1, {0xFFFBEC, 0x222222, false}},
    };
    ASSERT_FALSE(grid.isActive());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(paintedCell(grid, c.row, c.column), c.look);
    }
}

} // namespace
