/*
 * Checks drawing from two sides: QPainterGraphics by the pixels it leaves on an image,
 * RecordingGraphics by what it measures and by the list of calls it keeps. Surface serves the
 * pixel tests: a lambda paints in black on white, and single pixels are read afterwards. Colour,
 * pen and font stay set until changed, so the order of calls inside a lambda matters. The fitting
 * tests try text sizes through a predicate and check which size is left set.
 */
#include "platform/Graphics.h"
#include "platform/QPainterGraphics.h"
#include "platform/RecordingGraphics.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <functional>

namespace {

// Draws in black on a white image and tells which pixels came out dark.
class Surface {
public:
    // A new QImage holds undefined pixels, so the white fill must come before any drawing or
    // reading.
    Surface(int w, int h) : m_image(w, h, QImage::Format_ARGB32) { m_image.fill(Qt::white); }

    void draw(const std::function<void(Graphics&)>& paint) {
        // The painter lives only for this call, so the pixels are read once painting has ended.
        QPainter painter(&m_image);
        QPainterGraphics g(painter, m_image.width(), m_image.height());
        g.setForeColor(0x000000u);
        paint(g);
    }

    // Not the opposite of white(): a light grey edge pixel is neither. So dark() asks for a pixel
    // that is largely covered, white() for one left untouched.
    bool dark(int x, int y) const { return qGray(m_image.pixel(x, y)) < 128; }
    bool white(int x, int y) const { return m_image.pixel(x, y) == qRgb(255, 255, 255); }
    // Lowest row holding a dark pixel, -1 when none.
    int lowestDarkRow() const {
        // Scanning upwards from the bottom makes the first hit the lowest one.
        for (int y = m_image.height() - 1; y >= 0; --y)
            for (int x = 0; x < m_image.width(); ++x)
                if (dark(x, y))
                    return y;
        return -1;
    }

private:
    QImage m_image;
};

TEST(GraphicsColor, IntegerColoursAreRgbWithTransparencyInTheTopByte) {
    struct Case {
        std::uint32_t value;
        QColor expected;
    };
    // The top byte is transparency, the reverse of Qt's alpha: 0x80 is 128, giving alpha 255 - 128
    // = 127, and 0xFF gives 0. Plain RGB values, whose top byte is 0, are therefore opaque.
    const Case cases[] = {
        {0x0F7FFEu, QColor(0x0F, 0x7F, 0xFE, 255)}, {0xFFFFFEu, QColor(0xFF, 0xFF, 0xFE, 255)},
        {0x00000000u, QColor(0, 0, 0, 255)},        {0xFF123456u, QColor(0x12, 0x34, 0x56, 0)},
        {0x80FFFFFFu, QColor(255, 255, 255, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Graphics::colorFromInt(c.value), c.expected);
    }
}

TEST(PainterGraphics, RectangleOutlineLiesInsideTheRectangle) {
    Surface canvas(30, 20);
    canvas.draw([](Graphics& g) { g.drawRect(0, 0, 20, 10); });
    EXPECT_TRUE(canvas.dark(0, 0));
    EXPECT_TRUE(canvas.dark(19, 9)); // right edge at x = w - 1, bottom at y = h - 1
    EXPECT_TRUE(canvas.dark(10, 9));
    EXPECT_TRUE(canvas.white(1, 1));
    EXPECT_TRUE(canvas.white(20, 5));
    EXPECT_TRUE(canvas.white(10, 10));
}

TEST(PainterGraphics, PenWidthThickensVerticalSidesAndPenHeightHorizontalOnes) {
    Surface canvas(30, 20);
    canvas.draw([](Graphics& g) {
        g.setPenWidth(3);
        g.setPenHeight(2);
        // With a pen 3 wide and 2 high the sides cover columns 0 to 2 and 17 to 19, the top rows 0
        // and 1, the bottom rows 10 and 11. Each pair of checks below stands on either side of one
        // of these inner edges.
        g.drawRect(0, 0, 20, 12);
    });
    EXPECT_TRUE(canvas.dark(2, 6));
    EXPECT_TRUE(canvas.white(3, 6));
    EXPECT_TRUE(canvas.dark(17, 6));
    EXPECT_TRUE(canvas.white(16, 6));
    EXPECT_TRUE(canvas.dark(10, 1));
    EXPECT_TRUE(canvas.white(10, 2));
    EXPECT_TRUE(canvas.dark(10, 10));
    EXPECT_TRUE(canvas.white(10, 9));
}

TEST(PainterGraphics, LineCoversBothEndPointsWithTheRectangularPen) {
    Surface canvas(20, 20);
    canvas.draw([](Graphics& g) {
        // The pen is still one pixel in both directions here, so columns 2 to 10 of row 5 are
        // covered and nothing else.
        g.drawLine(2, 5, 10, 5);
        g.setPenWidth(2);
        g.setPenHeight(3);
        // The pen reaches right and down from each point: x = 4 covers columns 4 and 5, and the
        // end at y = 12 reaches row 14.
        g.drawLine(4, 10, 4, 12);
    });
    EXPECT_TRUE(canvas.dark(2, 5));
    EXPECT_TRUE(canvas.dark(10, 5));
    EXPECT_TRUE(canvas.white(11, 5));
    EXPECT_TRUE(canvas.white(1, 5));
    EXPECT_TRUE(canvas.white(6, 6));
    // A vertical line with a 2 x 3 pen: columns 4 and 5, rows 10 to 14.
    EXPECT_TRUE(canvas.dark(5, 14));
    EXPECT_TRUE(canvas.white(6, 12));
    EXPECT_TRUE(canvas.white(4, 15));
}

TEST(PainterGraphics, RoundedCornerArcSizesAreDiameters) {
    Surface canvas(40, 20);
    // The last two arguments are the full width and height of the corner ovals, so 10 means a
    // radius of 5.
    canvas.draw([](Graphics& g) { g.fillRoundRect(0, 0, 40, 20, 10, 10); });
    // With a corner radius of 5 the pixel (3, 1) is inside the face; a radius of 10 would leave it out.
    EXPECT_TRUE(canvas.dark(3, 1));
    EXPECT_TRUE(canvas.white(0, 0));
    EXPECT_TRUE(canvas.dark(20, 0));
}

TEST(PainterGraphics, OvalOutlineLiesInsideItsBox) {
    Surface canvas(30, 30);
    canvas.draw([](Graphics& g) { g.drawOval(0, 0, 20, 20); });
    EXPECT_TRUE(canvas.dark(10, 0));
    EXPECT_TRUE(canvas.dark(19, 10));
    EXPECT_TRUE(canvas.white(10, 10));
    EXPECT_TRUE(canvas.white(10, 20));
    EXPECT_TRUE(canvas.white(20, 10));
}

TEST(PainterGraphics, PolygonTakesRealCoordinates) {
    Surface canvas(20, 20);
    // The slanted side runs along x + y = 16. The centre of pixel (3, 3) adds up to 7, inside;
    // that of (14, 14) to 29, outside; and (17, 2) lies right of the corner at 15.5.
    canvas.draw([](Graphics& g) { g.fillPolygon(QPolygonF({{0.5, 0.5}, {15.5, 0.5}, {0.5, 15.5}})); });
    EXPECT_TRUE(canvas.dark(3, 3));
    EXPECT_TRUE(canvas.white(14, 14));
    EXPECT_TRUE(canvas.white(17, 2));
}

TEST(PainterGraphics, TextSitsOnItsBaseline) {
    Surface canvas(80, 60);
    canvas.draw([](Graphics& g) {
        g.setTextFont(QStringLiteral("Open Sans"));
        g.setTextSize(20);
        g.drawString(QStringLiteral("HE"), 5, 40);
    });
    // Capitals end on the baseline: their lowest pixels are in the row just above it.
    const int lowest = canvas.lowestDarkRow();
    // A baseline at 40 puts the last row of the letters at 39; one row either way is left for
    // smoothing. H and E are used because they have no part below the baseline.
    EXPECT_GE(lowest, 38);
    EXPECT_LE(lowest, 40);
}

TEST(GraphicsMeasure, WrappedHeightGrowsWithTheLinesAndOneLineIsTheTextHeight) {
    RecordingGraphics g(100, 100);
    g.setTextFont(QStringLiteral("Open Sans"));
    g.setTextSize(14);
    const QString words = QStringLiteral("uno due tre quattro cinque sei sette otto");
    // 500 is far wider than the word, so nothing wraps and the height is that of a single line.
    EXPECT_DOUBLE_EQ(g.stringHeight(QStringLiteral("uno"), 500), g.textHeight());
    EXPECT_GT(g.stringHeight(words, 60), 2 * g.textHeight());
    const double regular = g.stringWidth(words);
    EXPECT_GT(regular, g.stringWidth(QStringLiteral("uno")));
    g.setBold(true);
    EXPECT_GT(g.stringWidth(words), regular);
}

TEST(GraphicsMeasure, InkOfATextLiesOnItsBaselineWithinItsAdvance) {
    RecordingGraphics g(100, 100);
    g.setTextFont(QStringLiteral("Open Sans"));
    g.setTextSize(66);
    g.setBold(true);
    const QString text = QStringLiteral("1836");
    const QRectF ink = g.inkRect(text, 10, 80);
    // The position may only shift the rectangle, never change its size.
    EXPECT_EQ(ink, g.inkRect(text, 0, 0).translated(10, 80));
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 10 + g.stringWidth(text));
    EXPECT_NEAR(ink.bottom(), 80, 2);
    EXPECT_LT(ink.top(), 80 - 40); // digits stand about three quarters of the size above the baseline
}

TEST(GraphicsFitting, TextSizeIsTheGivenOneWhereItFitsElseTheLargestWholeSizeBelowThatFits) {
    struct Case {
        const char* name;
        double size;
        double largestFitting; // sizes up to this one fit; 0 when none does
        double expected;
        // The floor used by the rows that give no fifth value.
        double smallest = 1;
    };
    // The given size is kept when it fits, even if it is not whole, such as 20.5. Otherwise the
    // size goes down in whole steps, but not under the floor: with 12 given, 5 fitting and a floor
    // of 9 the result is 9, although that does not fit. A given size already under the floor, 8
    // against 9, stays as it is.
    const Case cases[] = {
        {"fits as given", 66, 66, 66},
        {"fits as given, not whole", 20.5, 30, 20.5},
        {"fits below", 66, 41, 41},
        {"fits one below", 66, 65, 65},
        {"fits nowhere", 66, 0, 1},
        {"application size kept", 0, 0, 0},
        {"fits below, above the floor", 12, 10, 10, 9},
        {"fits only under the floor", 12, 5, 9, 9},
        {"fits nowhere, floor", 12, 0, 9, 9},
        {"given size under the floor kept", 8, 0, 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingGraphics g(100, 100);
        double smallestTried = c.size;
        const double set = g.setFittingTextSize(
            c.size,
            [&](const Graphics& trial) {
                // Notes the smallest size asked about, to show below that the search does not go
                // under the floor.
                smallestTried = std::min(smallestTried, trial.textSize());
                return trial.textSize() <= c.largestFitting;
            },
            c.smallest);
        EXPECT_EQ(set, c.expected);
        EXPECT_EQ(g.textSize(), c.expected);
        EXPECT_GE(smallestTried, std::min(c.size, c.smallest));
        // Trying sizes may measure but must not draw.
        EXPECT_TRUE(g.callsOf("drawString").isEmpty());
    }
}

TEST(GraphicsFitting, FindsTheLargestSizeAtWhichATextFitsAWidth) {
    RecordingGraphics g(100, 100);
    g.setBold(true);
    const QString text = QStringLiteral("-12345");
    const auto fits = [&text](const Graphics& trial) { return trial.stringWidth(text) <= 150; };
    const double size = g.setFittingTextSize(66, fits);
    EXPECT_LT(size, 66);
    EXPECT_LE(g.stringWidth(text), 150);
    // One size more must be too wide; without this check any smaller size would pass as the
    // largest.
    g.setTextSize(size + 1);
    EXPECT_GT(g.stringWidth(text), 150);
}

TEST(GraphicsFont, SizesArePixelsAndSystemIsTheApplicationFont) {
    RecordingGraphics g(10, 10);
    g.setTextFont(QStringLiteral("Open Sans"));
    g.setTextSize(14);
    g.setBold(true);
    EXPECT_EQ(g.font().pixelSize(), 14);
    EXPECT_EQ(g.font().family(), QStringLiteral("Open Sans"));
    EXPECT_TRUE(g.font().bold());
    // "System" is not looked up as a family name but stands for the font of the application.
    g.setTextFont(QStringLiteral("System"));
    EXPECT_EQ(g.font().family(), QGuiApplication::font().family());
}

TEST(RecordingGraphics, RecordsEachCallWithItsArgumentsAndSettings) {
    RecordingGraphics g(120, 30);
    g.setForeColor(0x0F7FFEu);
    g.fillRoundRect(0, 0, 120, 30, 6, 6);
    g.setForeColor(0xFFFFFEu);
    g.setPenWidth(2);
    g.drawString(QStringLiteral("Salva"), 40.5, 20);
    g.drawPicture(QImage(16, 8, QImage::Format_ARGB32), 3, 4);
    g.fillPolygon(QPolygonF({{0, 0}, {1.5, 0}, {0, 2.5}}));

    // Seven calls were made, but the three setters are not recorded as calls of their own; they
    // show in the state of the drawing calls after them.
    ASSERT_EQ(g.calls().size(), 4);
    const GraphicsCall& face = g.calls()[0];
    EXPECT_EQ(face.op, QStringLiteral("fillRoundRect"));
    EXPECT_EQ(face.args, (QList<double>{0, 0, 120, 30, 6, 6}));
    // The colour was changed after this call, so each record must keep the settings of its own
    // moment.
    EXPECT_EQ(face.state.foreColor, QColor(0x0F, 0x7F, 0xFE));

    // value(0) gives an empty record when there is no such call, so the checks fail instead of
    // reading past the end.
    const GraphicsCall text = g.callsOf(QStringLiteral("drawString")).value(0);
    EXPECT_EQ(text.text, QStringLiteral("Salva"));
    EXPECT_EQ(text.args, (QList<double>{40.5, 20}));
    EXPECT_EQ(text.state.foreColor, QColor(0xFF, 0xFF, 0xFE));
    EXPECT_EQ(text.state.penWidth, 2);

    const GraphicsCall picture = g.callsOf(QStringLiteral("drawPicture")).value(0);
    // After the position come the width and height of the picture, which the caller did not pass.
    EXPECT_EQ(picture.args, (QList<double>{3, 4, 16, 8}));
    EXPECT_EQ(picture.pictureSize, QSize(16, 8));
    EXPECT_EQ(g.callsOf(QStringLiteral("fillPolygon")).value(0).points.value(2), QPointF(0, 2.5));
}

} // namespace
