/*
 * Pins the theme's colours and the striping of table cells. Colours are plain 0xRRGGBB integers,
 * turned into QColor just for comparison with what the recorder saw on the drawing surface.
 */
#include "ui/mColor.h"
#include "ui/mPaint.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

TEST(mColor, ThemeColoursReadBackExactly) {
    EXPECT_EQ(mColor::WindowBackground(), 0x7AB1C7u);
    EXPECT_EQ(mColor::WindowTopBarBack(), 0xA4CAD9u);
    EXPECT_EQ(mColor::WindowBorder(), 0x4A95B0u);
    EXPECT_EQ(mColor::WindowTopBarText(), 0x333333u);
    EXPECT_EQ(mColor::WindowBackText(), 0xFEFEFEu);
    EXPECT_EQ(mColor::WindowMidBarBack(), 0x4E95AAu);
    EXPECT_EQ(mColor::TextBoxBack(), 0xFEFEFEu);
    EXPECT_EQ(mColor::TextBoxText(), 0x333333u);
}

// Even rows take the first colour and odd rows the second. Row 1, column 7 and row 4, column 3
// would come out the other way round if the column counted towards the parity.
TEST(mPaint, DrawBackCellStripesByRowParityAndIgnoresTheColumn) {
    const struct {
        qint64 row;
        qint64 column;
        std::uint32_t expected;
    } cases[] = {
        {0, 0, 0xFFFFFF}, {1, 0, 0xFFFBEC}, {2, 0, 0xFFFFFF}, {1, 7, 0xFFFBEC}, {4, 3, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        RecordingGraphics g(80, 17);
        mPaint::DrawBackCell(g, c.row, c.column, 0xFFFFFF, 0xFFFBEC);
        ASSERT_EQ(g.calls().size(), 1);
        EXPECT_EQ(g.calls()[0].op, "fillRect");
        EXPECT_EQ(g.calls()[0].args, (QList<double>{0, 0, 80, 17}));
        EXPECT_EQ(g.calls()[0].state.foreColor, uitest::rgb(c.expected));
        // A caller that draws text in the cell afterwards has to set its own colour first, or the
        // text would vanish into the background.
        EXPECT_EQ(g.foreColor(), uitest::rgb(c.expected)) << "the colour stays set on the surface";
    }
}

// A selected row passes its highlight as both colours, which cancels the striping.
TEST(mPaint, SelectedRowGivenOneColourTwiceIsSolidOnOddRows) {
    RecordingGraphics g(40, 20);
    mPaint::DrawBackCell(g, 3, 2, 0x0F7FFE, 0x0F7FFE);
    EXPECT_EQ(g.calls()[0].state.foreColor, uitest::rgb(0x0F7FFE));
}

} // namespace
