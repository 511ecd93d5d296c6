/*
 * Drives the two drawn boxes with simulated pointer events and checks Value, the signals raised
 * and the drawing calls that paintOn leaves in a RecordingGraphics. A click counts only when the
 * box is enabled, has seen the pointer enter and is released with the pointer still over it; a
 * true result from BeforeAction then stops it, otherwise Value flips before Action is raised. The
 * kinds differ when the program assigns the value: contCheckBox raises Action, contOptionalBox
 * stays silent, which lets a group owner set its boxes from inside an Action handler.
 */
#include "ui/contCheckBox.h"
#include "ui/contOptionalBox.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

#include "UiTestSupport.h"

namespace {

using uitest::rgb;

// A click as the user makes it: the pointer comes over the box, presses and releases.
void userClick(DrawnBox& box) {
    uitest::enter(&box);
    uitest::click(&box, {5, 5});
}

// The handler reads Value while Action is being raised, so the recorded true shows that the new
// value is already in place when handlers run. The mark is the second fillRect: inset 4 on each
// side of a 20 pixel square, it is 20 - 2 * 4 = 12 wide.
TEST(contCheckBox, ClickWithoutVetoChecksTheBoxAndActsOnceWithTheNewValue) {
    contCheckBox box;
    std::vector<bool> valuesSeen;
    QObject::connect(&box, &contCheckBox::Action, [&] { valuesSeen.push_back(box.Value()); });
    userClick(box);
    EXPECT_EQ(valuesSeen, (std::vector<bool>{true}));
    RecordingGraphics g(150, 20);
    box.paintOn(g);
    const QList<GraphicsCall> fills = g.callsOf("fillRect");
    ASSERT_EQ(fills.size(), 2) << "box fill and mark";
    EXPECT_EQ(fills[1].args, (QList<double>{4, 4, 12, 12}));
    EXPECT_EQ(fills[1].state.foreColor, rgb(0x0080FF));
}

TEST(contCheckBox, AssigningValueRaisesActionEvenWhenUnchanged) {
    contCheckBox box;
    QSignalSpy actions(&box, &contCheckBox::Action);
    box.setValue(true);
    // Repeats the same value on purpose: contCheckBox does not compare with the old one, so
    // handlers must cope with an Action that brings no change.
    box.setValue(true);
    EXPECT_EQ(actions.count(), 2);
}

TEST(contOptionalBox, AssigningValueRaisesNothing) {
    contOptionalBox box;
    QSignalSpy actions(&box, &contOptionalBox::Action);
    box.setValue(true);
    box.setValue(false);
    EXPECT_EQ(actions.count(), 0);
}

TEST(contOptionalBox, OwnerVetoKeepsTheChosenBoxChosen) {
    contOptionalBox box;
    box.setValue(true);
    // Returning true vetoes the click. Since the handler returns the current Value, a chosen box
    // refuses to be cleared while an unchosen one may still be chosen.
    QObject::connect(&box, &contOptionalBox::BeforeAction, [&] { return box.Value(); });
    QSignalSpy actions(&box, &contOptionalBox::Action);
    userClick(box);
    EXPECT_TRUE(box.Value());
    EXPECT_EQ(actions.count(), 0);
}

TEST(contOptionalBox, WithoutVetoAClickClearsTheChosenBoxAndActsOnce) {
    contOptionalBox box;
    box.setValue(true);
    QSignalSpy actions(&box, &contOptionalBox::Action);
    userClick(box);
    EXPECT_FALSE(box.Value());
    EXPECT_EQ(actions.count(), 1);
}

// Models a group in which one box is chosen at a time. Clicking second passes its veto because its
// Value is still false, then its Action handler clears both boxes and chooses the sender.
TEST(contOptionalBox, ExclusiveGroupOwnerDoesNotRecurse) {
    contOptionalBox first;
    contOptionalBox second;
    first.setValue(true);
    int handled = 0;
    for (contOptionalBox* box : {&first, &second}) {
        QObject::connect(box, &contOptionalBox::BeforeAction, [box] { return box->Value(); });
        QObject::connect(box, &contOptionalBox::Action, [&, box] {
            ++handled;
            // Both boxes are cleared before the sender is set, so the sender ends up chosen
            // whichever one it is. These assignments raise no Action; if they did, the handler
            // would call itself again.
            first.setValue(false);
            second.setValue(false);
            box->setValue(true);
        });
    }
    userClick(second);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(first.Value());
    EXPECT_TRUE(second.Value());
}

TEST(DrawnBox, ReleaseAfterThePointerLeftDoesNothing) {
    contCheckBox box;
    box.resize(150, 20);
    QSignalSpy actions(&box, &contCheckBox::Action);
    uitest::enter(&box);
    uitest::press(&box, {5, 5});
    // x = 300 lies beyond the 150 pixel width, so the box learns that the pointer has left before
    // the release arrives.
    QTest::mouseMove(&box, QPoint(300, 5));
    uitest::release(&box, {300, 5});
    EXPECT_FALSE(box.Value());
    EXPECT_EQ(actions.count(), 0);
}

TEST(DrawnBox, ClickBeforeThePointerWasEverSeenToEnterDoesNothing) {
    contCheckBox box;
    QSignalSpy actions(&box, &contCheckBox::Action);
    // Calls click directly instead of userClick, because userClick would first send the enter
    // event whose absence is tested here.
    uitest::click(&box, {5, 5});
    EXPECT_FALSE(box.Value());
    EXPECT_EQ(actions.count(), 0);
}

TEST(DrawnBox, DisabledBoxNeverToggles) {
    contCheckBox box;
    box.setEnabled(false);
    userClick(box);
    EXPECT_FALSE(box.Value());
}

TEST(DrawnBox, DefaultGeometryOfBorderFillMarkAndCaption) {
    contCheckBox box;
    box.setValue(true);
    box.setCaption("Somma");
    RecordingGraphics g(150, 20);
    box.paintOn(g);
    EXPECT_EQ(g.callsOf("fillRect").value(0).args, (QList<double>{2, 2, 16, 16}));
    const GraphicsCall border = g.callsOf("drawRect").value(0);
    EXPECT_EQ(border.args, (QList<double>{1, 1, 18, 18}));
    EXPECT_EQ(border.state.penWidth, 2);
    EXPECT_EQ(border.state.penHeight, 2);
    EXPECT_EQ(border.state.foreColor, rgb(0x666666));
    const GraphicsCall caption = g.callsOf("drawString").value(0);
    EXPECT_EQ(caption.args[0], 23);
    const double th = g.stringHeight("Somma", 150);
    // The text position is a baseline, not a top edge: the line is centred in the 20 pixel height,
    // then moved down three quarters of the text height plus 1. A text height of 16 would give 2 +
    // 12 + 1 = 15.
    EXPECT_DOUBLE_EQ(caption.args[1], (20 - th) / 2 + th / 4 * 3 + 1);
}

TEST(DrawnBox, RightSideBoxEndsTheCaptionThreePixelsBeforeIt) {
    contOptionalBox box;
    box.CheckSide = EnumCheckSide::Right;
    box.setValue(true);
    box.setCaption("Ordina per uscite");
    RecordingGraphics g(150, 20);
    box.paintOn(g);
    // The 20 pixel square starts at 150 - 20 = 130, so the border lies at 130 + 1 = 131 and the
    // mark at 130 + 4 = 134.
    EXPECT_EQ(g.callsOf("drawOval").value(0).args, (QList<double>{131, 1, 18, 18}));
    EXPECT_EQ(g.callsOf("fillOval").value(1).args, (QList<double>{134, 4, 12, 12}));
    const double tw = g.stringWidth("Ordina per uscite");
    // The caption is placed from its right end, 3 pixels before the square at 130, and its start
    // is truncated to a whole pixel.
    EXPECT_EQ(g.callsOf("drawString").value(0).args[0], std::trunc(130 - tw - 3));
}

TEST(DrawnBox, OptionBoxWithWiderGapDrawsASmallerMark) {
    contOptionalBox box;
    box.OffsetCheck = 2;
    box.setValue(true);
    RecordingGraphics g(150, 20);
    box.paintOn(g);
    // Compared with the usual mark at 4 with size 12, the gap takes one more pixel on each side:
    // it starts at 5 and is 12 - 2 = 10 wide.
    EXPECT_EQ(g.callsOf("fillOval").value(1).args, (QList<double>{5, 5, 10, 10}));
}

TEST(DrawnBox, DisabledLooksDifferBetweenCheckAndOptionBoxes) {
    contCheckBox check;
    check.setValue(true);
    check.setCaption("Pari");
    check.setEnabled(false);
    contOptionalBox option;
    option.setValue(true);
    option.setCaption("Pari");
    option.setEnabled(false);

    RecordingGraphics checkPaint(150, 20);
    check.paintOn(checkPaint);
    EXPECT_EQ(checkPaint.callsOf("fillRect").value(0).state.foreColor, rgb(0x999999));
    EXPECT_EQ(checkPaint.callsOf("fillRect").value(1).state.foreColor, rgb(0x666666));
    EXPECT_EQ(checkPaint.callsOf("drawString").value(0).state.foreColor, rgb(0x999999));

    RecordingGraphics optionPaint(150, 20);
    option.paintOn(optionPaint);
    EXPECT_EQ(optionPaint.callsOf("fillOval").value(0).state.foreColor, rgb(0xFFFFFF));
    EXPECT_EQ(optionPaint.callsOf("fillOval").value(1).state.foreColor, rgb(0x666666));
    EXPECT_EQ(optionPaint.callsOf("drawString").value(0).state.foreColor, rgb(0xFEFEFE));
}

TEST(DrawnBox, EmptyCaptionDrawsOnlyTheBox) {
    contCheckBox box;
    box.setCaption("");
    RecordingGraphics g(150, 20);
    box.paintOn(g);
    EXPECT_TRUE(g.callsOf("drawString").isEmpty());
    // An unchecked box without a caption leaves two recorded calls, the fill and the border; a
    // mark would add a third.
    EXPECT_EQ(g.calls().size(), 2);
}

} // namespace
