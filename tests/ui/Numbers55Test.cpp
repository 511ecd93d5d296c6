/*
 * Drives a board of 55 numbers, framed by buttons that select whole groups, through simulated
 * clicks and direct state calls, and checks states, events and drawing. The fixture opens one
 * board per test and gathers each Action as a pair of number and new state, where 1 is selected, 0
 * free and -1 disabled. The grid has 13 columns and 7 rows: numbers fill columns 1 to 11 of rows 1
 * to 5, so a number is (row - 1) * 11 + column. Paint tests replay the drawing into a recorder or
 * grab real pixels.
 */
#include "ui/Numbers55.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <set>

#include "UiTestSupport.h"
#include "platform/Log.h"

namespace {

using uitest::rgb;

using Events = std::vector<std::pair<int, int>>;

// A 384 x 215 board, as the creation page places it: cells of 29 x 30.
class Numbers55Test : public ::testing::Test {
protected:
    Numbers55Test() {
        // The size has to be set before any click or paint, since the cell measures follow from
        // it. The event handler is connected after opening, so whatever opening may raise stays
        // out of the list.
        board.resize(384, 215);
        board.open();
        QObject::connect(&board, &Numbers55::Action, [this](int n, int state) { events.emplace_back(n, state); });
    }

    // Aims near the middle of a cell, clear of the border lines that two cells share. Column 4,
    // row 0 becomes the point (130, 15).
    void clickCell(int column, int row) { uitest::click(&board, {column * 29 + 14, row * 30 + 15}); }

    Numbers55 board;
    Events events;
};

// Keeps the order given and any repeats, because the tests compare the whole sequence of events
// and not just the final states.
Events selectedEach(std::initializer_list<int> numbers) {
    Events expected;
    for (const int n : numbers) {
        expected.emplace_back(n, 1);
    }
    return expected;
}

// The row button of row 1 selects 1 to 11; the number cell met next in the scan then toggles 1 back to free.
Events rowThenNumberOne() {
    Events expected = selectedEach({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    expected.emplace_back(1, 0);
    return expected;
}

TEST_F(Numbers55Test, FreshBoardCountsEverythingFree) {
    EXPECT_EQ(board.GetNumeriStats(), "0|55|0");
    EXPECT_EQ(board.TotNumNonSelezionati, 55);
    EXPECT_EQ(board.GetNumeriSelezionati(), (std::vector<int>{0}));
}

// Disabling 22 takes it out of the selected ones, so five selections leave four: 4 selected, 48
// free and 3 disabled, which add up to 55. The text lists the counts in that order.
TEST_F(Numbers55Test, StatsAndSelectedListFollowTheStates) {
    for (const int n : {40, 3, 7, 22, 55}) {
        board.SelezionaNumero(n);
    }
    for (const int n : {1, 2, 22}) {
        board.DisabilitaNumero(n);
    }
    EXPECT_EQ(board.GetNumeriStats(), "4|48|3");
    EXPECT_EQ(board.TotNumSelezionati, 4);
    EXPECT_EQ(board.TotNumNonSelezionati, 48);
    EXPECT_EQ(board.TotNumDisabilitati, 3);
    // The list is ascending whatever the order of selection, and index 0 holds a filler 0, so the
    // first selected number sits at index 1.
    EXPECT_EQ(board.GetNumeriSelezionati(), (std::vector<int>{0, 3, 7, 40, 55}));
}

// These calls are for code that owns the board: they change states without announcing them, and
// they override the disabled state that a click respects.
TEST_F(Numbers55Test, StateOperationsRaiseNoEventAndSelectEvenADisabledNumber) {
    QSignalSpy actions(&board, &Numbers55::Action);
    board.DisabilitaNumero(9);
    board.SelezionaNumero(9);
    EXPECT_EQ(board.Numeri[9], 1);
    board.AbilitaNumero(9);
    EXPECT_EQ(board.Numeri[9], 0);
    EXPECT_EQ(actions.count(), 0);
}

TEST_F(Numbers55Test, NumberOutsideTheBoardIsIgnoredAndLogged) {
    const auto before = board.Numeri;
    Log::Capture log;
    // The last value is 2^32 + 1, which would turn into the valid number 1 if it were narrowed to
    // 32 bits before the range check.
    for (const qint64 n : {qint64(0), qint64(56), qint64(-1), qint64(4294967297)}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(board.SelezionaNumero(n));
        EXPECT_FALSE(board.DisabilitaNumero(n));
    }
    EXPECT_EQ(board.Numeri, before);
    // Four numbers, each refused by two calls, give one log line per refusal.
    EXPECT_EQ(log.lines().size(), 8);
    EXPECT_TRUE(log.contains("Numbers55.SelezionaNumero - "));
    EXPECT_TRUE(log.contains("56"));
}

// A click on a disabled number still raises an event, carrying the unchanged -1, so a handler has
// to look at the state and not assume a change.
TEST_F(Numbers55Test, ClickTogglesANumberAndLeavesADisabledOneAlone) {
    board.DisabilitaNumero(2);
    clickCell(1, 1);
    clickCell(1, 1);
    clickCell(2, 1);
    EXPECT_EQ(events, (Events{{1, 1}, {1, 0}, {2, -1}}));
    EXPECT_EQ(board.Numeri[2], -1);
}

// Row 3 holds 23 to 33. With 25 passed over, ten events remain, and 24 is among them although its
// state does not change. The totals are then 10 selected, 1 disabled and 44 free.
TEST_F(Numbers55Test, RowButtonSkipsADisabledNumberAndAnnouncesAnAlreadySelectedOne) {
    board.DisabilitaNumero(25);
    board.SelezionaNumero(24);
    clickCell(0, 3);
    EXPECT_EQ(events, selectedEach({23, 24, 26, 27, 28, 29, 30, 31, 32, 33}));
    EXPECT_EQ(board.Numeri[25], -1);
    EXPECT_EQ(board.GetNumeriStats(), "10|44|1");
}

// A group button selects and does not toggle: the second click, from the other end of the column,
// announces the same five numbers again and frees none.
TEST_F(Numbers55Test, ColumnButtonsAboveAndBelowSelectTheColumn) {
    clickCell(4, 0);
    clickCell(4, 6);
    EXPECT_EQ(events, selectedEach({4, 15, 26, 37, 48, 4, 15, 26, 37, 48}));
}

TEST_F(Numbers55Test, FrameButtonsWalkTheirEdgesAnnouncingCornersTwice) {
    clickCell(12, 2);
    // The walk goes along the top edge, the bottom edge, the left side with both its ends, then
    // the right side without its last cell. That makes 9 + 9 + 3 + 2 = 23 events for 20 numbers:
    // 13, 35 and 21 come twice, 43 once.
    EXPECT_EQ(events, selectedEach({13, 14, 15, 16, 17, 18, 19, 20, 21, 35, 36, 37,
                                    38, 39, 40, 41, 42, 43, 13, 24, 35, 21, 32}));
    // One more than the 20 numbers, for the filler at index 0.
    EXPECT_EQ(board.GetNumeriSelezionati().size(), 21u) << "20 numbers";

    events.clear();
    clickCell(12, 3);
    // The innermost frame is a single row, so its top and bottom edges are the same seven numbers,
    // its left side is just 25 and its right side is empty: 7 + 7 + 1 events.
    EXPECT_EQ(events, selectedEach({25, 26, 27, 28, 29, 30, 31, 25, 26, 27, 28, 29, 30, 31, 25}));

    const std::vector<int> outer = Numbers55::groupButtonNumbers(12, 1);
    EXPECT_EQ(outer.size(), 31u) << "11 + 11 + 5 + 4 visits";
    // The outer frame has 11 + 11 + 3 + 3 = 28 different numbers; the other three visits are
    // repeated corners.
    EXPECT_EQ(std::set<int>(outer.begin(), outer.end()).size(), 28u);
    EXPECT_EQ(Numbers55::groupButtonNumbers(12, 5), Numbers55::groupButtonNumbers(12, 1));
}

// Each diagonal starts at the number nearest its button and moves by 12 or 10, down or up. States
// are not reset between cases, so 25 and 31 are announced again when a later diagonal crosses
// them.
TEST_F(Numbers55Test, DiagonalButtonsSelectInTheirOrder) {
    const struct {
        int column;
        int row;
        Events expected;
    } cases[] = {
        {0, 0, selectedEach({1, 13, 25, 37, 49})},
        {0, 6, selectedEach({45, 35, 25, 15, 5})},
        {12, 0, selectedEach({11, 21, 31, 41, 51})},
        {12, 6, selectedEach({55, 43, 31, 19, 7})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        events.clear();
        clickCell(c.column, c.row);
        EXPECT_EQ(events, c.expected);
    }
}

// Cell bounds include both edges, so a point on a shared line lies in two cells. The scan stops at
// the first number cell it hits, but goes on after a group button, which is why one release can
// act twice. The grid ends at x = 13 * 29 = 377 and y = 7 * 30 = 210, edges included.
TEST_F(Numbers55Test, ReleaseOnCellBordersFollowsTheScanOrder) {
    const struct {
        QPoint at;
        Events expected;
    } cases[] = {
        {{58, 45}, {{1, 1}}},                                            // line between 1 and 2: the left cell only
        {{40, 60}, {{1, 1}}},                                            // line between 1 and 12: the upper cell only
        {{29, 45}, rowThenNumberOne()},                                  // row button, then the number cell after it
        {{29, 0}, selectedEach({1, 13, 25, 37, 49, 1, 12, 23, 34, 45})}, // corner and the column button beside it
        {{377, 210}, selectedEach({55, 43, 31, 19, 7})},                 // the grid's far corner
        {{380, 100}, {}},                                                // right of the grid
        {{100, 212}, {}},                                                // below the grid
        {{-1, 50}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        for (int n = 1; n <= 55; ++n) {
            // Frees the numbers left selected by the case before; otherwise a click on 1 could
            // report 0 instead of 1.
            board.AbilitaNumero(n);
        }
        events.clear();
        uitest::click(&board, c.at);
        EXPECT_EQ(events, c.expected);
    }
}

// The release point alone decides: x = 39 lies in the cell of 1 and x = 97 in the cell of 3, and 1
// stays untouched.
TEST_F(Numbers55Test, PressOnOneNumberAndReleaseOnAnotherChangesTheSecond) {
    uitest::press(&board, {1 * 29 + 10, 45});
    uitest::release(&board, {3 * 29 + 10, 45});
    EXPECT_EQ(events, (Events{{3, 1}}));
}

// A state set before opening is lost, so an owner has to preset numbers after open() or in the
// handler of Open.
TEST_F(Numbers55Test, OpeningResetsStatesAndRaisesOpen) {
    Numbers55 fresh;
    fresh.SelezionaNumero(5);
    QSignalSpy opened(&fresh, &Numbers55::Open);
    fresh.open();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(fresh.Numeri[5], 0);
}

TEST_F(Numbers55Test, PaintsGroupButtonsMarksAndNumberCells) {
    board.SelezionaNumero(1);
    board.DisabilitaNumero(13);
    RecordingGraphics g(384, 215);
    board.paintOn(g);
    // 91 is 13 columns by 7 rows. The first rectangle is the 29 x 30 cell less a margin of 3 on
    // every side, hence 23 x 24.
    EXPECT_EQ(g.callsOf("fillRoundRect").size(), 91);
    EXPECT_EQ(g.callsOf("fillRoundRect").value(0).args, (QList<double>{3, 3, 23, 24, 6, 6}));

    const QList<GraphicsCall> texts = g.callsOf("drawString");
    ASSERT_EQ(texts.size(), 55);
    EXPECT_EQ(texts[0].text, "1");
    EXPECT_EQ(texts[0].state.foreColor, rgb(board.ColorTextSel));
    // The scan goes down each column before moving right, so 12 follows 1.
    EXPECT_EQ(texts[1].text, "12");
    EXPECT_EQ(texts[2].text, "23");
    const double tw = std::trunc(g.stringWidth("12"));
    const double th = std::trunc(g.stringHeight("12", 500));
    EXPECT_DOUBLE_EQ(texts[1].args[0], 29 + (29 - tw) / 2);
    // Text sizes are cut to whole pixels before centring. The cell of 12 starts at (29, 60), and
    // the baseline is measured up from its bottom edge at 90.
    EXPECT_DOUBLE_EQ(texts[1].args[1], 60 + 30 - (30 - th) / 2 - 4);

    // Cell of 1 (selected) then of 12 and 23: fill then outline, in the state's colours.
    const QList<GraphicsCall> cellRects = g.callsOf("drawRect");
    // Without this flag the colour check inside the loop would pass unnoticed if no rectangle were
    // drawn at the cell of 13.
    bool sawDisabled = false;
    for (const GraphicsCall& rect : cellRects) {
        if (rect.args == QList<double>{29, 30, 29, 30}) {
            EXPECT_EQ(rect.state.foreColor, rgb(board.ColorBorderSel));
        }
        if (rect.args == QList<double>{58, 60, 29, 30}) {
            sawDisabled = true;
            EXPECT_EQ(rect.state.foreColor, rgb(board.ColorBorderDisable));
        }
    }
    EXPECT_TRUE(sawDisabled);
    // 11 + 11 arrows of 3 lines, 5 row arrows of 3 lines, 4 corners of 3 lines; the 5 frames are rectangles.
    EXPECT_EQ(g.callsOf("drawLine").size(), (11 + 11 + 5 + 4) * 3);
    EXPECT_EQ(g.callsOf("drawRect").size(), 55 + 5);
}

TEST_F(Numbers55Test, DownArrowMarkUsesTheCellCentre) {
    RecordingGraphics g(384, 215);
    board.paintOn(g);
    // Column 0 is painted first (its corners and row arrows), then column 1 starts with its down arrow.
    const QList<GraphicsCall> lines = g.callsOf("drawLine");
    // Column 0 draws a corner, five row arrows and the other corner, three lines each, so the
    // first line of the next mark has index 21.
    const GraphicsCall shaft = lines[(1 + 5 + 1) * 3];
    const double mx = 29 + 29 / 2.0 - 1;
    EXPECT_EQ(shaft.args, (QList<double>{mx, 8, mx, 20}));
    EXPECT_EQ(shaft.state.foreColor, rgb(board.ColorTextOut));
}

// Renders through the real paint path, which the recorder does not cover. The points sit 3 pixels
// inside the number cells, away from outline and digits.
TEST(Numbers55Screen, SelectedNumberAndGroupButtonsShowTheirColours) {
    Numbers55 board;
    board.resize(384, 215);
    board.open();
    board.ColorBackground = 0x7AB1C7;
    board.SelezionaNumero(1);
    const QImage image = board.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), rgb(0x7AB1C7)) << "margin about a group button";
    EXPECT_EQ(image.pixelColor(14, 6), rgb(0x0F7FFE)) << "group button face clear of its mark";
    EXPECT_EQ(image.pixelColor(29 + 3, 30 + 3), rgb(0x0D6FDF)) << "selected number";
    EXPECT_EQ(image.pixelColor(2 * 29 + 3, 30 + 3), rgb(0xFFFFFF)) << "free number";
}

} // namespace
