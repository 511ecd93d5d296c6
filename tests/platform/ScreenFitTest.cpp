/*
 * Checks where ScreenFit puts windows and when it gives them scroll bars. The first two tests call
 * centredWithin() and place() with plain rectangles, so they need no real window or screen. The
 * last two attach a ScreenFit to a QWidget and check that the window takes the computed place,
 * both when its frame becomes known on showing and when it is known before. Their callbacks only
 * resize the widget, so the positions they check come from ScreenFit itself.
 */
#include "platform/ScreenFit.h"

#include "QtPrinters.h"
#include "QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// The thickness of a scroll bar. A window that scrolls one way grows by this much the other way,
// so that the bar does not cover its contents.
constexpr int kBar = 14;
// In the order left, top, right, bottom: the 30 pixels on top stand for the title bar.
const QMargins kTitleBar(1, 30, 1, 1);

// The whole sum is truncated, not just the half difference. In the second case -700 + (901 - 410)
// / 2 is -454.5 and gives -454; halving in integers first would give -455. An area smaller than
// the dialog gives a position before its start, such as (300 - 410) / 2 = -55.
TEST(ScreenFit, CentresOnTheAreaTruncatingTowardZero) {
    struct Case {
        QRect area;
        QPoint expected;
    };
    const QSize dialog(410, 145);
    const Case cases[] = {
        {QRect(100, 40, 901, 600), QPoint(345, 267)}, {QRect(-700, 0, 901, 145), QPoint(-454, 0)},
        {QRect(-1, 0, 411, 145), QPoint(0, 0)},       {QRect(0, 0, 300, 145), QPoint(-55, 0)},
        {QRect(0, -10, 410, 124), QPoint(0, -20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area.x());
        EXPECT_EQ(ScreenFit::centredWithin(c.area, dialog), c.expected);
    }
}

// The main window (1260 x 800 and a menu bar of 19) wanted centred on each area, and dialogs wanted on their parent.
TEST(ScreenFit, PlacesAndSizesAWindowForTheAvailableArea) {
    // The wanted and expected rectangles are client areas, without the frame. The frame takes its
    // share of the available area around them.
    struct Case {
        const char* name;
        QRect available;
        QMargins frame;
        QRect wanted;
        QRect expected;
        bool scrollsHorizontally;
        bool scrollsVertically;
    };
    // At 1366x768 the height of 819 does not fit, so the window scrolls vertically and widens to
    // 1274; half of the 14 added pixels goes to each side, which moves x from 53 to 46. In an area
    // 1270 wide those 1274 pixels do not fit either, so the second bar appears and the window
    // fills the area. With the frame and a panel, the top is 27 + 30 = 57 and the height 741 - 31
    // = 710.
    const Case cases[] = {
        {"1920x1080", {0, 0, 1920, 1080}, {}, {330, 130, 1260, 819}, {330, 130, 1260, 819}, false, false},
        {"1920x1080 framed", {0, 0, 1920, 1080}, kTitleBar, {330, 130, 1260, 819}, {330, 130, 1260, 819}, false, false},
        {"1366x768", {0, 0, 1366, 768}, {}, {53, -26, 1260, 819}, {46, 0, 1260 + kBar, 768}, false, true},
        {"1366x768 under a panel, framed",
         {0, 27, 1366, 741},
         kTitleBar,
         {53, -12, 1260, 819},
         {46, 57, 1260 + kBar, 710},
         false,
         true},
        {"1280x720", {0, 0, 1280, 720}, {}, {10, -50, 1260, 819}, {3, 0, 1260 + kBar, 720}, false, true},
        {"1024x600", {0, 0, 1024, 600}, {}, {-118, -110, 1260, 819}, {0, 0, 1024, 600}, true, true},
        {"no room beside for the vertical bar",
         {0, 0, 1270, 700},
         {},
         {5, -60, 1260, 819},
         {0, 0, 1270, 700},
         true,
         true},
        {"too narrow only", {0, 0, 1200, 1000}, {}, {-30, 90, 1260, 819}, {0, 83, 1200, 819 + kBar}, true, false},
        {"too narrow, then no room below for the bar",
         {0, 0, 1200, 830},
         {},
         {-30, 5, 1260, 819},
         {0, 0, 1200, 830},
         true,
         true},
        {"a dialog that fits stays",
         {0, 0, 1366, 768},
         kTitleBar,
         {248, 34, 870, 700},
         {248, 34, 870, 700},
         false,
         false},
        {"a dialog's title bar above the area",
         {0, 0, 1366, 768},
         kTitleBar,
         {248, 10, 870, 700},
         {248, 30, 870, 700},
         false,
         false},
        {"a dialog off the right and the bottom",
         {0, 0, 1366, 768},
         kTitleBar,
         {600, 300, 870, 500},
         {495, 267, 870, 500},
         false,
         false},
        {"a dialog taller than the area",
         {0, 0, 1024, 600},
         kTitleBar,
         {77, -50, 870, 700},
         {70, 30, 870 + kBar, 569},
         false,
         true},
        {"a screen left of the main one",
         {-1280, 0, 1280, 1024},
         {},
         {-1000, 100, 870, 700},
         {-1000, 100, 870, 700},
         false,
         false},
        {"no screen", {}, {}, {10, 10, 870, 700}, {10, 10, 870, 700}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenFit::Placement placement = ScreenFit::place(c.wanted, c.available, c.frame, kBar);
        EXPECT_EQ(placement.geometry, c.expected);
        EXPECT_EQ(placement.frame, c.frame);
        EXPECT_EQ(placement.scrollsHorizontally, c.scrollsHorizontally);
        EXPECT_EQ(placement.scrollsVertically, c.scrollsVertically);
        // Without a screen the area is empty and contains nothing, and the wanted rectangle is
        // expected back unchanged.
        if (!c.available.isEmpty()) {
            // The geometry leaves the frame out, so it is added back: the title bar and borders
            // must be inside the area too.
            EXPECT_TRUE(c.available.contains(placement.geometry.marginsAdded(c.frame)));
        }
    }
}

// The off-screen platform, like a window manager, frames a window only once it exists; until then no other window
// is shown here to guess the frame from.
TEST(ScreenFit, AFrameGivenOnShowingPlacesAgainOnlyAWindowThatItPushesOut) {
    const QRect available(0, 0, 640, 480);
    ScreenAreaForTests area(available);
    struct Case {
        const char* name;
        QRect wanted;
        QRect expectedFrame;
        int placings;
    };
    // The large window is first placed without a frame and fills the area, so the two pixels per
    // side given on showing push it out and it is placed a second time. The one that fits becomes
    // 404 x 304 with its frame, is still inside, and is placed once.
    const Case cases[] = {
        {"too large", {-80, -60, 800, 600}, available, 2},
        {"fits", {100, 100, 400, 300}, {100, 100, 404, 304}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        std::vector<ScreenFit::Placement> placements;
        auto* fit = new ScreenFit(&window, [&](const ScreenFit::Placement& placement) {
            placements.push_back(placement);
            window.resize(placement.geometry.size());
        });
        fit->fit(c.wanted);
        window.show();
        ASSERT_EQ(window.windowHandle()->frameMargins(), QMargins(2, 2, 2, 2));
        EXPECT_EQ(window.frameGeometry(), c.expectedFrame);
        EXPECT_EQ(static_cast<int>(placements.size()), c.placings);
        // For the large window this move goes past the left edge of the area, yet it must not
        // bring on another placement.
        window.move(window.pos() + QPoint(-20, 0));
        EXPECT_EQ(static_cast<int>(placements.size()), c.placings) << "a window the user moves stays moved";
    }
}

// The off-screen platform frames a window as soon as it exists, with two pixels on every side.
TEST(ScreenFit, AKnownFramePutsTheClientAreaOrTheFrameAtTheWantedCorner) {
    struct Case {
        const char* name;
        ScreenFit::Corner corner;
        QRect expectedClientArea;
    };
    const Case cases[] = {
        {"client area", ScreenFit::Corner::ClientArea, {100, 100, 400, 300}},
        {"frame", ScreenFit::Corner::Frame, {102, 102, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // Asking for the id makes Qt create the native window now, so the frame is known before
        // fit() is called.
        window.winId();
        auto* fit = new ScreenFit(
            &window, [&](const ScreenFit::Placement& placement) { window.resize(placement.geometry.size()); });
        // With Corner::Frame the outer corner goes to (100, 100) and the client area starts two
        // pixels further in, at (102, 102). The size is that of the client area in both cases.
        EXPECT_EQ(fit->fit(QRect(100, 100, 400, 300), c.corner).geometry, c.expectedClientArea);
        window.show();
        // geometry() leaves the frame out, so this also shows that showing the window did not
        // shift it.
        EXPECT_EQ(window.geometry(), c.expectedClientArea);
    }
}

} // namespace
