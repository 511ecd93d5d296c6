/*
 * Checks how the chromatic table colours ranks and paints its 55 numbers. Entries are indexed by
 * number and carry a rank and a value text; the table paints them on a recorder, and cellAt finds
 * one cell's fill and texts among the recorded calls by their position. The cells are 40 x 40, in
 * 5 rows of 11.
 */
#include "stats/ChromaticTable.h"
#include "platform/RecordingGraphics.h"

#include <gtest/gtest.h>

namespace {

TEST(ChromaticTableTest, RankColoursRunFromGreenToRed) {
    // Red is 3 times the rank and green is 255 less red: rank 11 gives 33 and 222, or 0x21DE00.
    // Red reaches 255 at rank 85, and higher ranks keep that colour.
    const std::pair<qint64, std::uint32_t> cases[] = {
        {1, 0x03FC00}, {11, 0x21DE00}, {28, 0x54AB00}, {55, 0xA55A00}, {85, 0xFF0000}, {200, 0xFF0000},
    };
    for (const auto& [rank, color] : cases) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(ChromaticTable::rankColor(rank), color);
    }
}

// The fill, the number and the value that one cell got.
struct PaintedCell {
    QRgb fill = 0;
    QString number;
    QString value;
    double valueRight = 0;
};

PaintedCell cellAt(const RecordingGraphics& g, double x, double y) {
    PaintedCell cell;
    for (const GraphicsCall& call : g.callsOf("fillRect")) {
        if (call.args[0] == x && call.args[1] == y) {
            cell.fill = call.state.foreColor.rgb() & 0xFFFFFF;
        }
    }
    for (const GraphicsCall& call : g.callsOf("drawString")) {
        RecordingGraphics measuring(10, 10);
        measuring.setTextSize(call.state.textSize);
        // A recorded call holds only the text's left end, so the right end comes from measuring
        // the text at its own size.
        const double right = call.args[0] + measuring.stringWidth(call.text);
        const double centre = (call.args[0] + right) / 2.0;
        // A text belongs to the cell that holds its horizontal centre and its baseline.
        if (centre < x || centre >= x + 40 || call.args[1] <= y || call.args[1] > y + 40) {
            continue;
        }
        // Size 20 tells the number from the value, so a Look tested here needs another value size.
        if (call.state.textSize == 20) {
            cell.number = call.text;
        } else {
            cell.value = call.text;
            cell.valueRight = right;
        }
    }
    return cell;
}

TEST(ChromaticTableTest, CellsRunRowByRowWithTheirRankColourNumberAndValue) {
    ChromaticTable::Entries entries;
    entries[1] = {1, "120"};
    // The blanks around the date must be gone when it is painted, or its right edge would be off.
    entries[11] = {11, " 05/03/24 "};
    entries[45] = {28, "0"};
    entries[55] = {55, "7"};
    const ChromaticTable::Look look{0xCCCCCC, 0x222222, 0xFFFFFE, 8, 2};
    RecordingGraphics g(440, 200);
    ChromaticTable::paint(g, entries, look);

    EXPECT_EQ(g.callsOf("fillRect").size(), 55);
    EXPECT_EQ(g.callsOf("drawRect").size(), 55);
    struct Case {
        double x;
        double y;
        QRgb fill;
        QString number;
        QString value;
    };
    const Case cases[] = {
        {0, 0, 0x03FC00, "1", "120"},    {400, 0, 0x21DE00, "11", "05/03/24"}, {0, 160, 0x54AB00, "45", "0"},
        {400, 160, 0xA55A00, "55", "7"}, {40, 0, 0xFFFFFE, "2", ""}, // not in the ranking: a plain cell with its number
                                                                     // only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        const PaintedCell cell = cellAt(g, c.x, c.y);
        EXPECT_EQ(cell.fill, c.fill);
        EXPECT_EQ(cell.number, c.number);
        EXPECT_EQ(cell.value, c.value);
        if (!c.value.isEmpty()) {
            // The value ends 2 pixels, the last field of the Look, before the cell's right edge.
            EXPECT_DOUBLE_EQ(cell.valueRight, c.x + 40 - 2);
        }
    }
}

TEST(ChromaticTableTest, AnEmptyRankingPaintsPlainCells) {
    RecordingGraphics g(440, 200);
    ChromaticTable::paint(g, {}, {});
    for (const GraphicsCall& call : g.callsOf("fillRect")) {
        EXPECT_EQ(call.state.foreColor.rgb() & 0xFFFFFF, 0xFFFFFEu);
    }
    for (const GraphicsCall& call : g.callsOf("drawString")) {
        EXPECT_EQ(call.state.textSize, 20);
    }
}

} // namespace
