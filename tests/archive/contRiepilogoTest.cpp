/*
 * Checks the prize table panel on its own, without an archive: its captions and amounts, its
 * colour and border properties, the painting of its rectangles and its layout after a resize.
 * Labels are reached through lbl(index) and the lblInfoVinc getters and compared with literal
 * values. They fall into two groups that the colour tests keep apart: the title and main hit rows,
 * which follow ColorText, and the extra block, which stays black. The rectangle is painted onto a
 * RecordingGraphics, so its fills are compared call by call instead of as pixels.
 */
#include "archive/contRiepilogo.h"

#include <QLabel>

#include "data/PrizeTable.h"
#include "platform/RecordingGraphics.h"
#include "ui/FramedRectangle.h"

#include <gtest/gtest.h>

namespace {

// Masks out the alpha byte that rgb() sets, so that the result compares directly with a 0xRRGGBB
// literal.
quint32 textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
}

// The eleven labels that setColorText must reach: the title, the headings and counts of the main
// block, and its four amounts. A label added to that block belongs here too, or the recolouring
// test will expect it to be black.
QList<QLabel*> mainRowLabels(const contRiepilogo& panel) {
    return {panel.lbl(0),
            panel.lbl(1),
            panel.lbl(2),
            panel.lbl(3),
            panel.lbl(4),
            panel.lbl(5),
            panel.lbl(6),
            panel.lblInfoVinc2Imp(),
            panel.lblInfoVinc3Imp(),
            panel.lblInfoVinc4Imp(),
            panel.lblInfoVinc5Imp()};
}

TEST(PrizeTablePanel, ShowsTheGamesPrizeTable) {
    const contRiepilogo panel;
    EXPECT_EQ(panel.lbl(0)->text(), "Montepremi Dorvane");
    EXPECT_EQ(panel.lbl(2)->text(), "Vincite");
    EXPECT_EQ(panel.lbl(7)->text(), "Vincite Extra");
    EXPECT_EQ(panel.lbl(3)->text(), "Importo €");
    EXPECT_EQ(panel.lbl(9)->text(), "Importo €");
    // The labels are numbered 0 to 12; the next index gives null.
    EXPECT_EQ(panel.lbl(13), nullptr);
    struct Row {
        QLabel* count;
        QLabel* amount;
        const char* text;
        qint64 prize;
    };
    // Count labels are not numbered in prize order: two hits is lbl(5) and five hits is lbl(1), so
    // each row names its own pair.
    const Row rows[] = {
        {panel.lbl(5), panel.lblInfoVinc2Imp(), "2,00 €", PrizeTable::hitPrize(2)},
        {panel.lbl(6), panel.lblInfoVinc3Imp(), "50,00 €", PrizeTable::hitPrize(3)},
        {panel.lbl(4), panel.lblInfoVinc4Imp(), "1.000,00 €", PrizeTable::hitPrize(4)},
        {panel.lbl(1), panel.lblInfoVinc5Imp(), "1.000.000,00 €", PrizeTable::hitPrize(5)},
        {panel.lbl(11), panel.lblInfoVinc2Imp1(), "4,00 €", PrizeTable::extraHitPrize(2)},
        {panel.lbl(12), panel.lblInfoVinc3Imp1(), "100,00 €", PrizeTable::extraHitPrize(3)},
        {panel.lbl(10), panel.lblInfoVinc4Imp1(), "1.000,00 €", PrizeTable::extraHitPrize(4)},
        {panel.lbl(8), panel.lblInfoVinc5Imp1(), "100.000,00 €", PrizeTable::extraHitPrize(5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.amount->text(), row.text);
        // The text is checked twice: against the literal, which pins the format, and against the
        // formatted PrizeTable value, which ties the panel to the prizes the program pays out by.
        EXPECT_EQ(row.amount->text(), contRiepilogo::amountText(row.prize));
        EXPECT_EQ(row.count->geometry().top(), row.amount->geometry().top());
        // QRect::right() is left + width - 1, so one is added to get the true edge: 120 + 125 =
        // 245 for a label 125 wide.
        EXPECT_EQ(row.amount->geometry().right() + 1, 245);
    }
    EXPECT_EQ(panel.lbl(5)->text(), "2");
    EXPECT_EQ(panel.lbl(8)->text(), "5");
    // Hit counts outside the table, one below and one above, pay zero.
    EXPECT_EQ(PrizeTable::hitPrize(1), 0);
    EXPECT_EQ(PrizeTable::extraHitPrize(6), 0);
}

// The getters and the child controls start out of step: ColorBack() reports 0xFFFBEC while both
// rectangles are filled with white. The setters bring them together, as the tests below show.
TEST(PrizeTablePanel, GettersReturnTheDefaultsWhileTheControlsKeepTheFormsColours) {
    const contRiepilogo panel;
    EXPECT_EQ(panel.ColorBack(), 0xFFFBECu);
    EXPECT_EQ(panel.ColorBorder(), 0x0F7FFEu);
    EXPECT_EQ(panel.BorderWith(), 1);
    EXPECT_EQ(panel.ColorText(), 0x0D6FDFu);
    for (const FramedRectangle* rectangle : {panel.rctMontepremi(), panel.rctVicite()}) {
        EXPECT_EQ(rectangle->fillColor(), 0xFFFFFFu);
        EXPECT_EQ(rectangle->topLeftColor(), 0x000000u);
        EXPECT_EQ(rectangle->bottomRightColor(), 0x000000u);
        EXPECT_EQ(rectangle->borderWidth(), 1);
    }
    for (const QLabel* label : panel.findChildren<QLabel*>())
        EXPECT_EQ(textColour(label), 0x000000u) << label->objectName().toStdString();
}

TEST(PrizeTablePanel, ColorTextRecoloursTheTitleAndTheHitRowsOnly) {
    contRiepilogo panel;
    panel.setColorText(0x333333);
    EXPECT_EQ(panel.ColorText(), 0x333333u);
    // Taken after the setter, but the list holds pointers to the labels, so the order does not
    // matter.
    const QList<QLabel*> recoloured = mainRowLabels(panel);
    int black = 0;
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        // The list holds QLabel*, and contains() does not accept a pointer to const; nothing is
        // modified through the cast.
        const bool covered = recoloured.contains(const_cast<QLabel*>(label));
        EXPECT_EQ(textColour(label), covered ? 0x333333u : 0x000000u) << label->objectName().toStdString();
        black += covered ? 0 : 1;
    }
    // Eleven recoloured and ten black labels account for all 21, so a label added to the panel
    // breaks a count here even if its colour is right.
    EXPECT_EQ(recoloured.size(), 11);
    EXPECT_EQ(black, 10); // "Vincite Extra", its "Importo €", four counts and four amounts
}

TEST(PrizeTablePanel, RectanglePropertiesChangeBothRectanglesAndNothingElse) {
    contRiepilogo panel;
    // Kept from before the setters run, to show that ColorBack fills the rectangles and leaves the
    // panel's own background alone.
    const QColor background = panel.palette().color(QPalette::Window);
    panel.setColorBack(0xA4CAD9);
    panel.setColorBorder(0x4A95B0);
    panel.setBorderWith(3);
    // Setting the same width again must leave it at 3, not add to it.
    panel.setBorderWith(3);
    for (const FramedRectangle* rectangle : {panel.rctMontepremi(), panel.rctVicite()}) {
        EXPECT_EQ(rectangle->fillColor(), 0xA4CAD9u);
        EXPECT_EQ(rectangle->topLeftColor(), 0x4A95B0u);
        EXPECT_EQ(rectangle->bottomRightColor(), 0x4A95B0u);
        EXPECT_EQ(rectangle->borderWidth(), 3);
    }
    EXPECT_EQ(panel.palette().color(QPalette::Window), background);
    for (const QLabel* label : panel.findChildren<QLabel*>())
        EXPECT_EQ(textColour(label), 0x000000u);
}

// The order of the fills decides who owns the corners. The interior goes first, then the bottom
// and right strips, then the top and left ones, so the top-left colour covers the two corners
// where the strips of both colours meet.
TEST(PrizeTablePanel, RectangleFillsThenFramesItselfInsideItsBounds) {
    FramedRectangle rectangle;
    rectangle.setFillColor(0xA4CAD9);
    rectangle.setTopLeftColor(0x4A95B0);
    rectangle.setBottomRightColor(0x123456);
    rectangle.setBorderWidth(2);
    RecordingGraphics g(270, 40);
    rectangle.paintOn(g);
    const QList<GraphicsCall> fills = g.callsOf("fillRect");
    ASSERT_EQ(fills.size(), 5);
    EXPECT_EQ(fills[0].args, QList<double>({0, 0, 270, 40}));
    EXPECT_EQ(fills[0].state.foreColor, QColor(0xA4, 0xCA, 0xD9));
    // With a border of 2 on 270 by 40, the bottom strip starts at 40 - 2 = 38 and the right one at
    // 270 - 2 = 268, so the frame stays inside the bounds.
    EXPECT_EQ(fills[1].args, QList<double>({0, 38, 270, 2}));
    EXPECT_EQ(fills[2].args, QList<double>({268, 0, 2, 40}));
    EXPECT_EQ(fills[2].state.foreColor, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(fills[3].args, QList<double>({0, 0, 270, 2}));
    EXPECT_EQ(fills[4].args, QList<double>({0, 0, 2, 40}));
    EXPECT_EQ(fills[4].state.foreColor, QColor(0x4A, 0x95, 0xB0));
}

// Shown 373 high on the page, only the lower rectangle shrinks; wider, the rectangles and the title widen and the
// amounts keep their distance from the right edge.
TEST(PrizeTablePanel, OnlyTheLowerRectangleFollowsTheHeightAndTheAmountsTheRightEdge) {
    contRiepilogo panel;
    // Qt holds back the resize event of a hidden widget until it is shown, so the panel is shown
    // before its geometry is read.
    panel.show();
    panel.resize(270, 373);
    EXPECT_EQ(panel.rctMontepremi()->geometry(), QRect(0, 0, 270, 40));
    // The top stays at 45 and the height takes what is left: 373 - 45 = 328 here, 400 - 45 = 355
    // below.
    EXPECT_EQ(panel.rctVicite()->geometry(), QRect(0, 45, 270, 328));
    EXPECT_EQ(panel.lblInfoVinc5Imp1()->geometry(), QRect(120, 330, 125, 22));
    EXPECT_LE(panel.lblInfoVinc5Imp1()->geometry().bottom(), 372);

    panel.resize(370, 400);
    EXPECT_EQ(panel.rctMontepremi()->geometry(), QRect(0, 0, 370, 40));
    EXPECT_EQ(panel.rctVicite()->geometry(), QRect(0, 45, 370, 355));
    // The title keeps 10 pixels on either side: 370 - 20 = 350.
    EXPECT_EQ(panel.lbl(0)->geometry(), QRect(10, 5, 350, 30));
    EXPECT_EQ(panel.lbl(0)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(panel.lbl(2)->geometry(), QRect(20, 55, 80, 22));
    EXPECT_EQ(panel.lbl(8)->geometry(), QRect(20, 330, 60, 22));
    // The right edge moves with the panel: 220 + 125 = 345, which is 25 short of 370, just as 245
    // is 25 short of 270. The counts stay at x = 20.
    EXPECT_EQ(panel.lblInfoVinc2Imp()->geometry(), QRect(220, 85, 125, 22));
    EXPECT_EQ(panel.lbl(9)->geometry(), QRect(235, 210, 110, 22));
}

} // namespace
