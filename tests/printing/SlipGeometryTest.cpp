/*
 * Checks the arithmetic that places marks on a slip, without printing anything. SlipGeometry turns
 * millimetre measures into page units through a horizontal and a vertical scale, and GetPosXX and
 * GetPosYY turn a number into the column and row that its marker call takes. The expected values
 * are worked out by hand, so a changed default measure shows up here first.
 */
#include <gtest/gtest.h>

#include <set>

#include "printing/SlipGeometry.h"
#include "printing/mStampa.h"

namespace {

constexpr double kTolerance = 1e-4;

TEST(SlipGeometry, WorkedExampleWithTheInitialMeasures) {
    const SlipGeometry g(SlipMeasures{}, 283, 638);
    // The page width over the slip width is 283 / 99 = 2.858586; the default horizontal zoom
    // raises it to 2.890316.
    EXPECT_NEAR(g.horizontalScale(), 2.890316, 1e-6);
    EXPECT_NEAR(g.verticalScale(), 2.903190, 1e-6);
    EXPECT_NEAR(g.place(1).left(), 33.5277, kTolerance);
    EXPECT_NEAR(g.place(1).top(), 90.8698, kTolerance);
    const QRectF first = g.marker(1, 1, 1);
    EXPECT_NEAR(first.left(), 37.5741, kTolerance);
    EXPECT_NEAR(first.top(), 95.5150, kTolerance);
    EXPECT_NEAR(first.width(), 8.3819, kTolerance);
    EXPECT_NEAR(first.height(), 4.9354, kTolerance);
    // Number cells are 4.95 mm apart, so the sixth column lies 5 * 4.95 * 2.890316 = 71.535 right
    // of the first.
    EXPECT_NEAR(g.marker(1, 6, 1).left(), 109.1094, kTolerance);
    EXPECT_NEAR(g.marker(1, 6, 1).top(), 95.5150, kTolerance);
    EXPECT_NEAR(g.marker(5, 10, 6).left(), 166.3377, kTolerance);
    EXPECT_NEAR(g.marker(5, 10, 6).top(), 430.8334, kTolerance);
}

TEST(SlipGeometry, ScalesFollowThePageAndTheZoom) {
    const SlipGeometry a4(SlipMeasures{}, 283, 638);
    const SlipGeometry twiceAsWide(SlipMeasures{}, 566, 638);
    EXPECT_DOUBLE_EQ(twiceAsWide.horizontalScale(), 2 * a4.horizontalScale());
    EXPECT_DOUBLE_EQ(twiceAsWide.verticalScale(), a4.verticalScale());

    SlipMeasures plain;
    plain.ZoomX = 1.0;
    plain.ZoomY = 1.0;
    EXPECT_EQ(SlipGeometry(plain, 283, 638).horizontalScale(), 283.0 / 99.0);
    // A slip as wide and high as the paper, in points per millimetre: n millimetres measure n millimetres.
    plain.SchedinaLarghezza = 100;
    plain.SchedinaAltezza = 225;
    // One millimetre is 72 / 25.4 points, so the scale becomes exactly that, and a place of 75 by
    // 22.5 mm has to measure 212.6 by 63.8 points.
    const SlipGeometry exact(plain, 100 * 72 / 25.4, 225 * 72 / 25.4);
    EXPECT_NEAR(exact.place(1).width(), 75 * 72 / 25.4, 1e-9);
    EXPECT_NEAR(exact.place(1).height(), 22.5 * 72 / 25.4, 1e-9);
}

TEST(SlipGeometry, AZeroSlipWidthOrHeightGivesNoFiniteScale) {
    EXPECT_TRUE(SlipGeometry(SlipMeasures{}, 283, 638).isFinite());
    SlipMeasures noWidth;
    noWidth.SchedinaLarghezza = 0;
    EXPECT_FALSE(SlipGeometry(noWidth, 283, 638).isFinite());
    SlipMeasures noHeight;
    noHeight.SchedinaAltezza = 0;
    // A zero height alone gives an infinite scale; with a zero zoom as well it becomes NaN. Both
    // must count as not finite.
    noHeight.ZoomY = 0;
    EXPECT_FALSE(SlipGeometry(noHeight, 283, 638).isFinite());
}

TEST(SlipGeometry, ExtraMarkerStandsAColumnWidthRightOfTheFirstCell) {
    const SlipGeometry g(SlipMeasures{}, 283, 638);
    for (int place = 1; place <= 5; ++place) {
        SCOPED_TRACE(place);
        EXPECT_NEAR(g.extraMarker(place).left() - g.marker(place, 1, 1).left(), 75 * g.horizontalScale(), 1e-9);
        EXPECT_DOUBLE_EQ(g.extraMarker(place).top(), g.marker(place, 1, 1).top());
        EXPECT_EQ(g.extraMarker(place).size(), g.marker(place, 1, 1).size());
    }
}

TEST(SlipGrid, PlaceOfEveryNumber) {
    // The cells on the board fit column (n + 4) % 10 + 1 and row (n + 4) / 10 + 1: for 46 that is
    // 50, so column 1 of row 6. Off the board both must be 0, where the formula would still give a
    // cell: column 1 of row 7 for 56.
    const struct {
        qint64 n;
        qint64 column;
        qint64 row;
    } cases[] = {
        {1, 6, 1},   {5, 10, 1}, {6, 1, 2},  {10, 5, 2}, {11, 6, 2},  {15, 10, 2}, {16, 1, 3}, {20, 5, 3}, {35, 10, 4},
        {45, 10, 5}, {46, 1, 6}, {50, 5, 6}, {51, 6, 6}, {55, 10, 6}, {0, 0, 0},   {56, 0, 0}, {-1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(mStampa::GetPosXX(c.n), c.column);
        EXPECT_EQ(mStampa::GetPosYY(c.n), c.row);
    }
}

TEST(SlipGrid, NoNumberTakesTheFirstFiveCellsOfTheFirstRow) {
    std::set<std::pair<qint64, qint64>> cells;
    for (qint64 n = 1; n <= 55; ++n) {
        const auto cell = std::make_pair(mStampa::GetPosXX(n), mStampa::GetPosYY(n));
        EXPECT_FALSE(cell.second == 1 && cell.first <= 5) << n;
        cells.insert(cell);
    }
    // Six rows of ten less the five free cells make 55, so a full set also proves that no two
    // numbers share a cell.
    EXPECT_EQ(cells.size(), 55u);
}

} // namespace
