#include "ui/BoxNumber.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"

namespace {

using uitest::rgb;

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
