/*
 * Exercises a lighter board that holds just the 55 numbers, 11 to a row with no group buttons, and
 * gives each number its own background colour. Clicks go in at computed points and come back as
 * Action pairs of number and state, gathered by the fixture. Opening resets the states, draws
 * fresh colours and then raises Open, in that order, so tests that preset states do so after
 * opening. Painting is checked through a recorder that keeps the calls in sequence.
 */
#include "ui/Numbers55light.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/Log.h"

namespace {

using uitest::rgb;

using Events = std::vector<std::pair<int, int>>;

// A 300 x 155 board: cells of 27 x 30, the grid's frame 298 x 151.
class Numbers55lightTest : public ::testing::Test {
protected:
    Numbers55lightTest() {
        board.resize(300, 155);
        board.open();
        QObject::connect(&board, &Numbers55light::Action, [this](int n, int state) { events.emplace_back(n, state); });
    }

    Numbers55light board;
    Events events;
};

// A cell owns its right and bottom border: x = 27 still belongs to 1 and x = 28 is the first of 2.
// The last column therefore ends at 11 * 27 = 297 and the last row at 5 * 30 = 150, and one pixel
// further hits nothing.
TEST_F(Numbers55lightTest, ReleaseOnCellBordersActsOnTheLeftOrUpperCellOnly) {
    const struct {
        QPoint at;
        Events expected;
    } cases[] = {
        {{27, 10}, {{1, 1}}},   {{28, 10}, {{2, 1}}}, {{297, 10}, {{11, 1}}}, {{298, 10}, {}},
        {{10, 150}, {{45, 1}}}, {{10, 151}, {}},      {{10, 30}, {{1, 1}}},   {{-1, 10}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        for (int n = 1; n <= 55; ++n) {
            // Each case starts with the numbers free, so a hit is reported as selected and not as
            // a toggle back.
            board.DeselezionaNumero(n);
        }
        events.clear();
        uitest::click(&board, c.at);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(Numbers55lightTest, ClicksSelectInAnyOrderAndTheKthSelectedIsCountedFromTheSmallest) {
    for (const int n : {7, 3, 40}) {
        // Number 40 has column 39 % 11 = 6 and row 39 / 11 = 3, which gives the point (175, 105).
        uitest::click(&board, {((n - 1) % 11) * 27 + 13, ((n - 1) / 11) * 30 + 15});
    }
    EXPECT_EQ(events, (Events{{7, 1}, {3, 1}, {40, 1}}));
    EXPECT_EQ(board.GetNumeriSelezionati(), (std::vector<int>{0, 3, 7, 40}));
    // Position 0 is valid and answers the filler at the head of the list, so real positions run
    // from 1 to the count of selected numbers.
    EXPECT_EQ(board.GetNumeroSelezionato(0), 0);
    EXPECT_EQ(board.GetNumeroSelezionato(1), 3);
    EXPECT_EQ(board.GetNumeroSelezionato(3), 40);
    EXPECT_EQ(board.GetNumeriStats(), "3|52|0");
}

// With one number selected, 2 is the first position past the end. A refusal comes back as an empty
// optional, which keeps it apart from the 0 answered for position 0.
TEST_F(Numbers55lightTest, KthSelectedOutsideTheCountIsRefusedAndLogged) {
    board.SelezionaNumero(10);
    Log::Capture log;
    EXPECT_FALSE(board.GetNumeroSelezionato(2).has_value());
    EXPECT_FALSE(board.GetNumeroSelezionato(-1).has_value());
    EXPECT_TRUE(log.contains("Numbers55light.GetNumeroSelezionato - "));
}

// The disabled number is announced as -1 and keeps its state, while the free one beside it goes on
// and off with two clicks.
TEST_F(Numbers55lightTest, ClickOnADisabledNumberRaisesItsStateUnchanged) {
    board.DisabilitaNumero(1);
    uitest::click(&board, {5, 5});
    uitest::click(&board, {5 + 27, 5});
    uitest::click(&board, {5 + 27, 5});
    EXPECT_EQ(events, (Events{{1, -1}, {2, 1}, {2, 0}}));
}

TEST(Numbers55light, OpenDrawsColoursBeforeTheOwnersHandlerWhichMayReplaceThem) {
    Numbers55light board;
    board.SelezionaNumero(4);
    // Starts above the greatest 24-bit colour, so the check below also fails if the handler is
    // never called.
    std::uint32_t colourSeenInHandler = 0x01000000;
    QObject::connect(&board, &Numbers55light::Open, [&] {
        colourSeenInHandler = board.ColorBackNumeri[4];
        board.ColorBackNumeri.fill(0x0F7FFE);
    });
    board.open();
    EXPECT_LE(colourSeenInHandler, 0xFFFFFFu) << "an opaque colour was drawn before Open";
    EXPECT_EQ(board.Numeri[4], 0);
    // The handler's colours must survive, which means nothing draws new ones once Open has been
    // raised.
    EXPECT_EQ(board.ColorBackNumeri[4], 0x0F7FFEu);
}

// One differing entry is enough to make the two sets unequal. Boards that started from the same
// fixed seed would fail here.
TEST(Numbers55light, EveryOpeningDrawsNewColours) {
    Numbers55light first;
    Numbers55light second;
    first.open();
    second.open();
    EXPECT_NE(first.ColorBackNumeri, second.ColorBackNumeri);
}

TEST_F(Numbers55lightTest, PaintsFrameThenCellsInTheirStateColours) {
    board.SelezionaNumero(12);
    board.DisabilitaNumero(55);
    board.ColorBackNumeri[12] = 0x123456;
    RecordingGraphics g(300, 155);
    board.paintOn(g);
    const QList<GraphicsCall> fills = g.callsOf("fillRect");
    // One fill for the frame, then one per number. The frame has to come first or it would cover
    // the cells.
    ASSERT_EQ(fills.size(), 56);
    EXPECT_EQ(fills[0].args, (QList<double>{0, 0, 298, 151}));
    EXPECT_EQ(g.callsOf("drawRect").value(0).args, (QList<double>{0, 0, 298, 151}));
    EXPECT_EQ(g.callsOf("drawRect").value(0).state.foreColor, rgb(0x0D6FDF));
    // Cells are painted column by column, five to a column, so a cell's index is 1 + column * 5 +
    // row: 2 for number 12 and 1 + 50 + 4 = 55 for number 55.
    EXPECT_EQ(fills[2].args, (QList<double>{0, 30, 27, 30})) << "12 sits below 1";
    EXPECT_EQ(fills[2].state.foreColor, rgb(0x123456));
    EXPECT_EQ(fills[55].args, (QList<double>{270, 120, 27, 30}));
    // A disabled cell takes one fixed grey, whatever its own entry in the colour array holds.
    EXPECT_EQ(fills[55].state.foreColor, rgb(0xC0C0C0));

    const QList<GraphicsCall> texts = g.callsOf("drawString");
    ASSERT_EQ(texts.size(), 55);
    const double tw = std::trunc(g.stringWidth("1"));
    const double th = std::trunc(g.stringHeight("1", 500));
    EXPECT_DOUBLE_EQ(texts[0].args[0], (27 - tw) / 2);
    // The cell's bottom edge is at 30; half the spare height and a further 4 pixels are taken off
    // to reach the baseline.
    EXPECT_DOUBLE_EQ(texts[0].args[1], 30 - (30 - th) / 2 - 4);
    EXPECT_EQ(texts[0].state.foreColor, rgb(0xFFFFFE));
}

// Ten pixels cannot give eleven columns a pixel each, so there is no grid: not even the frame is
// drawn, and a click finds no number.
TEST(Numbers55light, TinyBoardDrawsNothingAndIgnoresClicks) {
    Numbers55light board;
    board.resize(10, 6);
    board.open();
    QSignalSpy actions(&board, &Numbers55light::Action);
    RecordingGraphics g(10, 6);
    board.paintOn(g);
    uitest::click(&board, {0, 0});
    EXPECT_TRUE(g.calls().isEmpty());
    EXPECT_EQ(actions.count(), 0);
}

} // namespace
