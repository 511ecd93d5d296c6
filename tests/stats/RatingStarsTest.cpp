/*
 * Checks the shape of the rating stars and the drawing calls made for a rating. star gives the
 * closed outline of one star, counted from 1, for a row height; draw fills five such outlines and
 * adds a border to the earned ones.
 */
#include "stats/RatingStars.h"
#include "platform/RecordingGraphics.h"

#include <gtest/gtest.h>

namespace {

TEST(RatingStarsTest, StarsOfARow25PixelsHighStandOneRowHeightApart) {
    const QPolygonF first = RatingStars::star(1, 25);
    // Ten corners, with the first repeated at the end to close the outline.
    ASSERT_EQ(first.size(), 11);
    EXPECT_EQ(first.front(), first.back());
    EXPECT_DOUBLE_EQ(first[0].x(), 12.75);
    EXPECT_NEAR(first[0].y(), 1.0833, 1e-4);
    const QRectF box = first.boundingRect();
    EXPECT_NEAR(box.left(), 2.0833, 1e-4);
    EXPECT_NEAR(box.right(), 23.4167, 1e-4);
    EXPECT_NEAR(box.top(), 1.0833, 1e-4);
    EXPECT_NEAR(box.bottom(), 21.3708, 1e-4);

    const QPolygonF fifth = RatingStars::star(5, 25);
    // Star k is shifted right by k - 1 row heights: 12.75 + 4 * 25 = 112.75, with y unchanged.
    EXPECT_DOUBLE_EQ(fifth[0].x(), 112.75);
    EXPECT_NEAR(fifth.boundingRect().right(), 123.4167, 1e-4);
    for (int i = 0; i < first.size(); ++i) {
        EXPECT_DOUBLE_EQ(fifth[i].x() - first[i].x(), 100);
        EXPECT_DOUBLE_EQ(fifth[i].y(), first[i].y());
    }
}

TEST(RatingStarsTest, EarnedStarsAreFilledAndOutlinedTheOthersOnlyFilledGrey) {
    struct Case {
        qint64 rating;
        int earned;
    };
    // Ratings are held within 0 to 5, so -2 earns no star and 9 earns five.
    const Case cases[] = {{0, 0}, {3, 3}, {5, 5}, {-2, 0}, {9, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        RecordingGraphics g(150, 25);
        RatingStars::draw(g, c.rating);
        QStringList ops;
        for (const GraphicsCall& call : g.calls()) {
            ops.append(call.op);
        }
        QStringList expected;
        // Each star is finished before the next begins: rating 3 gives three pairs of fill and
        // outline, then two fills alone.
        for (int k = 1; k <= 5; ++k) {
            expected.append("fillPolygon");
            if (k <= c.earned)
                expected.append("drawPolygon");
        }
        EXPECT_EQ(ops, expected);
        const QList<GraphicsCall> fills = g.callsOf("fillPolygon");
        for (int k = 0; k < fills.size(); ++k) {
            EXPECT_EQ(fills[k].state.foreColor.rgb() & 0xFFFFFF, k < c.earned ? 0xFFC301u : 0xDDDDDDu);
            EXPECT_TRUE(fills[k].state.antialias);
            EXPECT_EQ(fills[k].points, RatingStars::star(k + 1, 25));
        }
        for (const GraphicsCall& outline : g.callsOf("drawPolygon")) {
            EXPECT_EQ(outline.state.foreColor.rgb() & 0xFFFFFF, 0xFFA608u);
        }
    }
}

} // namespace
