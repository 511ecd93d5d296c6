#include "ui/BoxNumber.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRectF>

#include <cmath>
#include <optional>

#include "UiTestSupport.h"

namespace {

using uitest::rgb;

// The tile of the delay window: 170 x 100, its strip 25 high. A text is whole when its glyphs lie inside the
// outline and within its part: the strip for the caption, the part below it for the value.
constexpr double kWidth = 170;
constexpr double kHeight = 100;
constexpr double kStrip = 25;
const QRectF kCaptionPart(1, 1, kWidth - 2, kStrip - 1);
const QRectF kValuePart(1, kStrip, kWidth - 2, kHeight - kStrip - 1);

// The rectangle that the glyphs of a text drawn with those settings from that left end and baseline cover.
QRectF inkAt(const QString& text, const GraphicsState& state, QPointF at) {
    return QFontMetricsF(Graphics::fontFor(state)).tightBoundingRect(text).translated(at);
}

QRectF inkOf(const GraphicsCall& call) {
    return inkAt(call.text, call.state, {call.args[0], call.args[1]});
}

// Where the tile places a text at a size, centred across the tile and in the band that ends at bandBottom: its
// left end and its baseline.
QPointF placedAt(const QString& text, double size, bool bold, double bandBottom, double bandHeight) {
    RecordingGraphics measure(kWidth, kHeight);
    measure.setTextSize(size);
    measure.setBold(bold);
    const double w = std::trunc(measure.stringWidth(text));
    const double h = std::trunc(measure.stringHeight(text, 10000));
    return {(kWidth - w) / 2, bandBottom - (bandHeight - h) / 2 - h / 5};
}

// Whether the text, placed by the tile at that size, lies whole inside the part.
bool wholeAt(const QString& text, double size, bool bold, double bandBottom, double bandHeight, const QRectF& part) {
    GraphicsState state;
    state.textSize = size;
    state.bold = bold;
    return part.contains(inkAt(text, state, placedAt(text, size, bold, bandBottom, bandHeight)));
}

// Checks the drawn text: whole in its part, at the design's size when it fits there whole, otherwise at the largest
// size below it that does, and placed as the tile places a text of that size.
void expectDrawnWhole(const GraphicsCall& call, double designSize, bool bold, double bandBottom, double bandHeight,
                      const QRectF& part) {
    const double size = call.state.textSize;
    const QRectF ink = inkOf(call);
    EXPECT_TRUE(part.contains(ink)) << "ink x " << ink.left() << ".." << ink.right() << ", y " << ink.top() << ".."
                                    << ink.bottom() << " at size " << size;
    EXPECT_EQ(call.state.bold, bold);
    if (wholeAt(call.text, designSize, bold, bandBottom, bandHeight, part)) {
        EXPECT_EQ(size, designSize);
    } else {
        EXPECT_LT(size, designSize);
        EXPECT_FALSE(wholeAt(call.text, size + 1, bold, bandBottom, bandHeight, part)) << "size " << size;
    }
    const QPointF at = placedAt(call.text, size, bold, bandBottom, bandHeight);
    EXPECT_DOUBLE_EQ(call.args[0], at.x());
    EXPECT_DOUBLE_EQ(call.args[1], at.y());
}

TEST(BoxNumber, StripIsAQuarterOfTheHeightTruncated) {
    for (const int height : {100, 102}) {
        SCOPED_TRACE(height);
        BoxNumber tile;
        RecordingGraphics g(170, height);
        tile.paintOn(g);
        const QList<GraphicsCall> fills = g.callsOf("fillRoundRect");
        ASSERT_EQ(fills.size(), 2);
        EXPECT_EQ(fills[0].args, (QList<double>{0, 0, 170, double(height), 8, 8}));
        EXPECT_EQ(fills[0].state.foreColor, rgb(0xFFFEFE));
        EXPECT_EQ(fills[1].args, (QList<double>{0, 0, 170, 25, 8, 8}));
        EXPECT_EQ(fills[1].state.foreColor, rgb(0x0F7FFE));
        EXPECT_EQ(g.callsOf("drawRoundRect").value(0).state.foreColor, rgb(0x0F7FFE));
    }
}

TEST(BoxNumber, CaptionAndValueAreCentredInTheirBands) {
    BoxNumber tile;
    tile.Etichetta = "Ritardo Medio";
    tile.Valore = "12";
    RecordingGraphics g(170, 100);
    tile.paintOn(g);
    const QList<GraphicsCall> strings = g.callsOf("drawString");
    ASSERT_EQ(strings.size(), 2);

    RecordingGraphics measure(170, 100);
    measure.setTextSize(20);
    double w = std::trunc(measure.stringWidth("Ritardo Medio"));
    double h = std::trunc(measure.stringHeight("Ritardo Medio", 10000));
    EXPECT_EQ(strings[0].text, "Ritardo Medio");
    EXPECT_FALSE(strings[0].state.bold);
    EXPECT_DOUBLE_EQ(strings[0].args[0], (170 - w) / 2);
    EXPECT_DOUBLE_EQ(strings[0].args[1], 25 - (25 - h) / 2 - h / 5);

    measure.setTextSize(66);
    measure.setBold(true);
    w = std::trunc(measure.stringWidth("12"));
    h = std::trunc(measure.stringHeight("12", 10000));
    EXPECT_EQ(strings[1].text, "12");
    EXPECT_TRUE(strings[1].state.bold);
    EXPECT_DOUBLE_EQ(strings[1].args[0], (170 - w) / 2);
    EXPECT_DOUBLE_EQ(strings[1].args[1], 100 - (75 - h) / 2 - h / 5);
}

TEST(BoxNumber, ValuesOfOneToFiveDigitsAreDrawnWholeAtTheLargestSizeThatFits) {
    struct Case {
        const char* value;
        std::optional<bool> wholeAtDesignSize; // none where it depends on the width of the system font's digits
    };
    const Case cases[] = {
        {"7", true},    {"-1", true}, {"42", true},     {"-42", true},    {"123", true},
        {"-123", true}, {"1836", {}}, {"-1836", false}, {"12345", false}, {"-12345", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        BoxNumber tile;
        tile.Etichetta = "Numero Uscite";
        tile.Valore = c.value;
        RecordingGraphics g(kWidth, kHeight);
        tile.paintOn(g);
        const QList<GraphicsCall> strings = g.callsOf("drawString");
        ASSERT_EQ(strings.size(), 2);
        EXPECT_EQ(strings[1].text, c.value);
        if (c.wholeAtDesignSize) {
            EXPECT_EQ(wholeAt(c.value, 66, true, kHeight, 3 * kStrip, kValuePart), *c.wholeAtDesignSize);
        }
        expectDrawnWhole(strings[1], 66, true, kHeight, 3 * kStrip, kValuePart);
        EXPECT_EQ(strings[0].state.textSize, 20);
    }
}

TEST(BoxNumber, CaptionsAreDrawnWholeInTheStrip) {
    struct Case {
        const char* caption;
        bool wholeAtDesignSize;
    };
    const Case cases[] = {
        {"Ritardo Massimo", true}, {"Ritardo Medio", true},    {"Numero Uscite", true},
        {"Ritardo Attuale", true}, {"Punto di Rottura", true}, {"Ritardo Massimo registrato", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        BoxNumber tile;
        tile.Etichetta = c.caption;
        tile.Valore = "1836";
        RecordingGraphics g(kWidth, kHeight);
        tile.paintOn(g);
        const QList<GraphicsCall> strings = g.callsOf("drawString");
        ASSERT_EQ(strings.size(), 2);
        EXPECT_EQ(wholeAt(c.caption, 20, false, kStrip, kStrip, kCaptionPart), c.wholeAtDesignSize);
        expectDrawnWhole(strings[0], 20, false, kStrip, kStrip, kCaptionPart);
    }
}

TEST(BoxNumber, EmptyTextsLeaveTheirAreasFilled) {
    BoxNumber tile;
    tile.Etichetta.clear();
    tile.Valore.clear();
    tile.Arco = 0;
    RecordingGraphics g(170, 100);
    tile.paintOn(g);
    EXPECT_TRUE(g.callsOf("drawString").isEmpty());
    EXPECT_EQ(g.callsOf("fillRoundRect").size(), 2);
    EXPECT_EQ(g.callsOf("fillRoundRect").value(0).args[4], 0);
}

} // namespace
