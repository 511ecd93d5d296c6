/*
 * Checks the drawn buttons in two ways: simulated pointer input against the Action signal and the
 * public state flags, and paintOn against the calls recorded by a RecordingGraphics, with a few
 * grabbed images to confirm the real pixels. A press inside arms a button and the release acts
 * wherever it happens, while Push acts without any pointer, even on a disabled button.
 * CustTabButton adds a selection that is set before Action is raised and that makes further clicks
 * silent. The last test covers how a caption too long for its button is shortened when drawn.
 */
#include "ui/CustButton.h"
#include "ui/CustImageButton.h"
#include "ui/CustTabButton.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>

#include <cmath>

#include "UiTestSupport.h"

namespace {

using uitest::rgb;

// The colours of one painted button. The caption colour is an invalid QColor when no text was
// drawn.
struct Painted {
    QColor face;
    QColor outline;
    QColor caption;
};

// Paints at the button's current size and picks the colours from the first call of each kind. A
// missing shape gives a default GraphicsCall through value(0) instead of an index failure, so the
// colour comparison in the test reports it.
Painted paintButton(CustButton& button) {
    RecordingGraphics g(button.width(), button.height());
    button.paintOn(g);
    const QList<GraphicsCall> strings = g.callsOf("drawString");
    return {g.callsOf("fillRoundRect").value(0).state.foreColor, g.callsOf("drawRoundRect").value(0).state.foreColor,
            strings.isEmpty() ? QColor() : strings[0].state.foreColor};
}

class CustButtonTest : public ::testing::Test {
protected:
    CustButtonTest() {
        parent.resize(400, 200);
        // The parent widget owns the button and deletes it with itself, so the fixture needs no
        // cleanup.
        button = new CustButton(&parent);
        button->setGeometry(50, 50, 150, 30);
        button->setCaption("Salva");
    }
    QWidget parent;
    CustButton* button = nullptr;
};

TEST_F(CustButtonTest, PressInsideReleaseOutsideRaisesActionOnce) {
    QSignalSpy actions(button, &CustButton::Action);
    uitest::press(button, {10, 10});
    EXPECT_TRUE(button->bIsDown);
    // The point is in the button's own coordinates and lies outside its 150 by 30 area, yet the
    // release completes the click. This differs from the drawn check and option boxes, where
    // leaving cancels it.
    uitest::release(button, {300, 120});
    EXPECT_EQ(actions.count(), 1);
    EXPECT_FALSE(button->bIsDown);
}

TEST_F(CustButtonTest, PressOutsideReleaseInsideRaisesNothing) {
    QSignalSpy actions(button, &CustButton::Action);
    // The press goes to the parent, so the button receives a release without a press of its own
    // and must not act on it.
    uitest::press(&parent, {5, 5});
    uitest::release(button, {10, 10});
    EXPECT_EQ(actions.count(), 0);
}

TEST_F(CustButtonTest, DisabledButtonIgnoresThePointerButPushStillActs) {
    QSignalSpy actions(button, &CustButton::Action);
    button->setEnabled(false);
    uitest::enter(button);
    uitest::click(button, {10, 10});
    EXPECT_EQ(actions.count(), 0);
    EXPECT_FALSE(button->bIsOver);
    EXPECT_FALSE(button->bIsDown);
    // Push is the program's way to trigger the button and does not look at the enabled state;
    // callers that want that check must make it themselves.
    button->Push();
    EXPECT_EQ(actions.count(), 1);
}

TEST_F(CustButtonTest, StateColoursFollowTheirPrecedence) {
    button->ColorBack = 0x000001;
    button->ColorBackOver = 0x000002;
    button->ColorBackDown = 0x000003;
    button->ColorBackDisable = 0x000004;
    button->ColorBorder = 0x000011;
    button->ColorBorderOver = 0x000012;
    button->ColorBorderDown = 0x000013;
    button->ColorBorderDisable = 0x000014;
    button->ColorText = 0x000021;
    button->ColorTextOver = 0x000022;
    button->ColorTextDown = 0x000023;
    button->ColorTextDisable = 0x000024;
    // Each state has its own level, and the three colours carry it in their low digit: face is
    // level, outline 0x10 + level, caption 0x20 + level. Disabled beats down, down beats over, and
    // over beats the normal look. For over, down and disabled together the level is 4, which
    // expects 0x000004, 0x000014 and 0x000024.
    const struct {
        bool over;
        bool down;
        bool enabled;
        std::uint32_t level;
    } cases[] = {
        {false, false, true, 1}, {true, false, true, 2}, {true, true, true, 3},
        {false, true, true, 3},  {true, true, false, 4}, {false, false, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "over " << c.over << " down " << c.down << " enabled " << c.enabled);
        // The same button serves all cases, so each one sets all three states and inherits none
        // from the case before.
        button->bIsOver = c.over;
        button->bIsDown = c.down;
        button->setEnabled(c.enabled);
        const Painted painted = paintButton(*button);
        EXPECT_EQ(painted.face, rgb(c.level));
        EXPECT_EQ(painted.outline, rgb(0x10 + c.level));
        EXPECT_EQ(painted.caption, rgb(0x20 + c.level));
    }
}

TEST_F(CustButtonTest, PaintsRoundedFaceOutlineAndCentredCaption) {
    RecordingGraphics g(150, 30);
    button->paintOn(g);
    EXPECT_EQ(g.callsOf("fillRoundRect").value(0).args, (QList<double>{0, 0, 150, 30, 6, 6}));
    const GraphicsCall outline = g.callsOf("drawRoundRect").value(0);
    EXPECT_EQ(outline.args, (QList<double>{0, 0, 150, 30, 6, 6}));
    EXPECT_EQ(outline.state.penWidth, 1);
    const QList<GraphicsCall> strings = g.callsOf("drawString");
    ASSERT_EQ(strings.size(), 1);
    EXPECT_EQ(strings[0].text, "Salva");
    EXPECT_EQ(strings[0].state.textFont, "Open Sans");
    EXPECT_EQ(strings[0].state.textSize, 14);
    // Width and height are truncated to whole pixels before centring, so the expected values must
    // do the same. A width of 41.7 counts as 41 and puts the text at (150 - 41) / 2 = 54.5; the
    // position itself is not rounded.
    const double tw = std::trunc(g.stringWidth("Salva"));
    const double th = std::trunc(g.stringHeight("Salva", 150));
    EXPECT_DOUBLE_EQ(strings[0].args[0], (150 - tw) / 2);
    // The baseline is measured up from the bottom edge: a text height of 20 gives 30 - 5 - 5 = 20.
    EXPECT_DOUBLE_EQ(strings[0].args[1], 30 - (30 - th) / 2 - 5);
}

TEST_F(CustButtonTest, EmptyCaptionDrawsNoText) {
    button->setCaption("");
    RecordingGraphics g(150, 30);
    button->paintOn(g);
    EXPECT_TRUE(g.callsOf("drawString").isEmpty());
}

TEST_F(CustButtonTest, PointerEnterAndLeaveFollowWhileEnabled) {
    uitest::enter(button);
    EXPECT_TRUE(button->bIsOver);
    uitest::leave(button);
    EXPECT_FALSE(button->bIsOver);
}

TEST(CustButtonScreen, PressedButtonShowsThePressedFace) {
    CustButton button;
    button.resize(100, 30);
    // Without a caption no glyph can cover the centre pixel that is sampled below.
    button.setCaption("");
    button.bIsDown = true;
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 15), rgb(0x0D6FDF));
}

TEST(CustImageButton, PictureIsDrawnCentredAtItsOwnSizeInEveryState) {
    CustImageButton button;
    button.resize(120, 60);
    // Only the size matters here, since the pixels are never read. The picture is neither scaled
    // nor rounded to whole pixels: x is (120 - 31) / 2 = 44.5 and y is (60 - 80) / 2 = -10, so a
    // tall picture runs over the top and bottom edges.
    button.Icon = QImage(31, 80, QImage::Format_ARGB32);
    button.setEnabled(false);
    RecordingGraphics g(120, 60);
    button.paintOn(g);
    const GraphicsCall picture = g.callsOf("drawPicture").value(0);
    EXPECT_EQ(picture.args, (QList<double>{44.5, -10, 31, 80}));
    EXPECT_EQ(g.callsOf("fillRoundRect").value(0).state.foreColor, rgb(0xC0C0C0));
    EXPECT_EQ(g.callsOf("drawRoundRect").value(0).state.foreColor, rgb(0x808080));
}

TEST(CustImageButton, DisabledIgnoresClicksButPushActs) {
    CustImageButton button;
    button.resize(120, 60);
    QSignalSpy actions(&button, &CustImageButton::Action);
    button.setEnabled(false);
    uitest::click(&button, {10, 10});
    EXPECT_EQ(actions.count(), 0);
    button.Push();
    EXPECT_EQ(actions.count(), 1);
    button.setEnabled(true);
    uitest::press(&button, {10, 10});
    uitest::release(&button, {500, 10});
    EXPECT_EQ(actions.count(), 2);
}

class CustTabButtonTest : public ::testing::Test {
protected:
    CustTabButtonTest() { tab.resize(150, 30); }
    CustTabButton tab;
};

// Fixes the order within a click: the tab becomes selected, Action is raised while bIsDown is
// still true, and bIsDown is cleared afterwards. Handlers can therefore read Selected as the new
// state. The release far outside still completes the click.
TEST_F(CustTabButtonTest, ClickSelectsAnUnselectedTabBeforeItsHandlerRuns) {
    std::vector<bool> selectedInHandler;
    std::vector<bool> downInHandler;
    QObject::connect(&tab, &CustTabButton::Action, [&] {
        selectedInHandler.push_back(tab.Selected());
        downInHandler.push_back(tab.bIsDown);
    });
    uitest::press(&tab, {10, 10});
    uitest::release(&tab, {400, 400});
    EXPECT_EQ(selectedInHandler, (std::vector<bool>{true}));
    EXPECT_EQ(downInHandler, (std::vector<bool>{true}));
    EXPECT_FALSE(tab.bIsDown);
}

TEST_F(CustTabButtonTest, ClickOnTheSelectedTabRaisesNothing) {
    tab.setSelected(true);
    QSignalSpy actions(&tab, &CustTabButton::Action);
    uitest::click(&tab, {10, 10});
    EXPECT_EQ(actions.count(), 0);
    EXPECT_TRUE(tab.Selected());
    // Even a click that raises nothing must clear the pressed state, or the tab would go on
    // looking pressed.
    EXPECT_FALSE(tab.bIsDown);
}

// Push skips both conditions that hold back a click. The first call acts on a tab already
// selected, the second selects and acts on a disabled one, giving two signals.
TEST_F(CustTabButtonTest, PushSelectsAndActsEvenWhenSelectedOrDisabled) {
    QSignalSpy actions(&tab, &CustTabButton::Action);
    tab.setSelected(true);
    tab.Push();
    tab.setEnabled(false);
    tab.setSelected(false);
    tab.Push();
    EXPECT_EQ(actions.count(), 2);
    EXPECT_TRUE(tab.Selected());
}

TEST_F(CustTabButtonTest, SettingSelectedRaisesNothing) {
    QSignalSpy actions(&tab, &CustTabButton::Action);
    tab.setSelected(true);
    tab.setSelected(true);
    EXPECT_EQ(actions.count(), 0);
}

// Face and caption weight are decided separately: the pointer's colour wins over the selected
// face, and the disabled colour wins over both, while bold follows the selection throughout.
TEST_F(CustTabButtonTest, SelectedTabUnderThePointerShowsOverFaceWithBoldCaption) {
    tab.setSelected(true);
    tab.bIsOver = true;
    RecordingGraphics g(150, 30);
    tab.paintOn(g);
    EXPECT_EQ(g.callsOf("fillRoundRect").value(0).state.foreColor, rgb(tab.ColorBackOver));
    EXPECT_TRUE(g.callsOf("drawString").value(0).state.bold);

    tab.setEnabled(false);
    // Drops the calls of the first painting; otherwise value(0) below would still return them.
    g.clear();
    tab.paintOn(g);
    EXPECT_EQ(g.callsOf("fillRoundRect").value(0).state.foreColor, rgb(0xC0C0C0));
    EXPECT_EQ(g.callsOf("drawString").value(0).state.foreColor, rgb(0x808080));
    EXPECT_TRUE(g.callsOf("drawString").value(0).state.bold);
}

TEST_F(CustTabButtonTest, UnselectedCaptionIsBoldOnlyWhenAsked) {
    RecordingGraphics g(150, 30);
    tab.paintOn(g);
    EXPECT_FALSE(g.callsOf("drawString").value(0).state.bold);
    EXPECT_EQ(g.callsOf("fillRoundRect").value(0).state.foreColor, rgb(0x0F7FFE));
}

// The outline has rounded top corners and is open at the bottom. The side lines start at y = 10,
// the radius, and stand at x = 0 and 150 - 1 = 149. The covering rectangle fills the 148 pixels
// between them; from y = 10 with height 30 it reaches past the bottom edge, so no outline remains
// in the last row.
TEST_F(CustTabButtonTest, ShapeHasStraightSidesFromTheRadiusAndNoBottomLine) {
    RecordingGraphics g(150, 30);
    tab.paintOn(g);
    const QList<GraphicsCall> lines = g.callsOf("drawLine");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].args, (QList<double>{0, 10, 0, 30}));
    EXPECT_EQ(lines[1].args, (QList<double>{149, 10, 149, 30}));
    const GraphicsCall cover = g.callsOf("fillRect").value(0);
    EXPECT_EQ(cover.args, (QList<double>{1, 10, 148, 30}));

    // On screen: a side pixel is outline, the bottom row between the sides is face.
    tab.ColorBorderUnselected = 0xFF0000;
    const QImage image = tab.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 20), rgb(0xFF0000));
    EXPECT_EQ(image.pixelColor(149, 29), rgb(0xFF0000));
    EXPECT_EQ(image.pixelColor(75, 29), rgb(0x0F7FFE));
    EXPECT_EQ(image.pixelColor(75, 0), rgb(0xFF0000));
}

// A long step's caption on the button that started it, at that button's width and in the program's button font:
// what is drawn fits inside the button, keeps the progress count whole and still reads.
TEST(ButtonCaptionTest, ACaptionTooLongForItsButtonLosesWordsButNeverItsCount) {
    struct Case {
        const char* caption;
        int width;
        const char* drawn;
    };
    // A caption that fits is drawn unchanged. Otherwise whole words go from the end and an
    // ellipsis takes their place, with a closing percentage kept behind it: "Esportazione in
    // corso... 82%" becomes "Esportazione… 82%" at 162 pixels. If even the first word is too wide
    // it is cut inside, as "Eli… 100%" at 80, and at 40 only the count is left. A caption without
    // a count just loses its last words.
    const Case cases[] = {
        {"Esportazione in corso... 82%", 162, "Esportazione… 82%"},
        {"Esportazione in corso... 100%", 162, "Esportazione… 100%"},
        {"Eliminazione in corso... 100%", 130, "Eliminazio… 100%"},
        {"Eliminazione in corso... 7%", 200, "Eliminazione in corso... 7%"},
        {"Salvataggio in corso... 100%", 300, "Salvataggio in corso... 100%"},
        {"Lettura del file... 100%", 319, "Lettura del file... 100%"},
        {"Eliminazione in corso... 100%", 80, "Eli… 100%"},
        {"Eliminazione in corso... 100%", 40, "100%"},
        {"Importa colonne da file", 120, "Importa…"},
        {"Importa colonne da file", 150, "Importa colonne…"},
        {"Lettura del file... 100%", 130, "Lettura… 100%"},
    };
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 on %2 px").arg(c.caption).arg(c.width).toStdString());
        // Declared after the parent, so each button is destroyed first and removes itself from the
        // parent's children.
        CustButton button(&parent);
        button.setGeometry(0, 0, c.width, 30);
        button.setCaption(c.caption);
        RecordingGraphics g(button.width(), button.height());
        button.paintOn(g);
        const QList<GraphicsCall> strings = g.callsOf("drawString");
        ASSERT_EQ(strings.size(), 1);
        const GraphicsCall& drawn = strings[0];
        EXPECT_EQ(drawn.text, c.drawn);
        // Measured with the font recorded for this very call, so the check covers the text as
        // drawn, from its start to its right end.
        const double width = QFontMetricsF(Graphics::fontFor(drawn.state)).horizontalAdvance(drawn.text);
        EXPECT_GE(drawn.args[0], 0.0);
        EXPECT_LE(drawn.args[0] + width, c.width);
        EXPECT_EQ(button.Caption(), c.caption) << "the button keeps the whole caption";
    }
}

} // namespace
