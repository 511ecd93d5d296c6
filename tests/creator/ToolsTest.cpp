// The board's click, the nine selection tools and the counts under the board.
#include "CreatorTestSupport.h"

#include <QLabel>
#include <QTest>

#include "ui/CustButton.h"
#include "ui/Numbers55.h"

namespace {

// Starts from the 55 numbers of the board and erases the excluded ones, so allBut({3, 40}) holds
// 53 numbers.
std::set<int> allBut(const std::set<int>& excluded) {
    std::set<int> numbers = range(1, 55);
    for (int n : excluded)
        numbers.erase(n);
    return numbers;
}

// Each case sets a start board, presses one button and compares the selected set, the disabled
// set, the changed flag and the counts. SCOPED_TRACE names the case in a failure message, since
// the cases share the same checks.
TEST_F(CreatorPageTest, EachToolTurnsItsStartBoardIntoItsEndBoard) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name a button without a page; `page.*c.tool` then
        // finds it on the fixture's page.
        CustButton* contCreaSistema::*tool;
        std::set<int> selected, disabled;
        std::set<int> selectedAfter, disabledAfter;
    };
    // Numbers disabled at the start show what a tool must leave alone. With 12 selected and 33
    // disabled, "Sel. gemelli" adds 11, 22, 44 and 55, keeps 12 and skips 33.
    const Case cases[] = {
        {"Azzera", &contCreaSistema::cmdAzzera, {1, 2}, {3, 40}, {}, {}},
        {"Sel. tutti", &contCreaSistema::cmdSelTutti, {}, {3, 40}, allBut({3, 40}), {3, 40}},
        {"Sel. abilitati", &contCreaSistema::cmdSelAbilitati, {}, {3, 40}, allBut({3, 40}), {3, 40}},
        {"Desel. abilitati", &contCreaSistema::cmdDeselAbilitati, {1, 5}, {3}, {}, {3}},
        {"Inverti sel.", &contCreaSistema::cmdInvertiSel, range(1, 5), {6}, range(7, 55), {6}},
        {"Abilita tutti", &contCreaSistema::cmdAbilitaTutti, {1}, {3, 40}, {1}, {}},
        {"Abilita tutti, nothing disabled", &contCreaSistema::cmdAbilitaTutti, {1}, {}, {1}, {}},
        {"Disabilita sel.", &contCreaSistema::cmdDisabSel, {1, 2}, {3}, {}, {1, 2, 3}},
        {"Sel. gemelli", &contCreaSistema::cmdSelGemelli, {12}, {33}, {11, 12, 22, 44, 55}, {33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBoard(c.selected, c.disabled);
        // Lowered after setBoard, so that the true checked below comes from the press. It is
        // expected even where the board stays the same, as in "Abilita tutti, nothing disabled".
        page.bSistemaDaRiElaborare = false;
        (page.*c.tool)->Push();
        EXPECT_EQ(numbersIn(NumberBoard::kSelected), c.selectedAfter);
        EXPECT_EQ(numbersIn(NumberBoard::kDisabled), c.disabledAfter);
        EXPECT_TRUE(page.bSistemaDaRiElaborare);
        const int selected = static_cast<int>(c.selectedAfter.size());
        const int disabled = static_cast<int>(c.disabledAfter.size());
        // The order is selected, free, disabled. For "Sel. gemelli" that is 5, 55 - 5 - 1 = 49 and
        // 1.
        EXPECT_EQ(shownCounts(), std::vector<int>({selected, 55 - selected - disabled, disabled}));
    }
}

TEST_F(CreatorPageTest, InvertingTwiceGivesBackTheBoardAndDisablingThenEnablingFreesTheSelection) {
    setBoard({2, 9, 30}, {4});
    page.cmdInvertiSel->Push();
    page.cmdInvertiSel->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({2, 9, 30}));
    EXPECT_EQ(numbersIn(NumberBoard::kDisabled), std::set<int>({4}));
    // Disabling moves 2, 9 and 30 next to the disabled 4. Enabling then frees all four without
    // selecting them again, hence 55 free numbers.
    page.cmdDisabSel->Push();
    page.cmdAbilitaTutti->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kFree).size(), 55u);
}

TEST_F(CreatorPageTest, RandomNumbersAddUpToThirtyNumbersAndNeverTouchADisabledOne) {
    setBoard({}, range(1, 20));
    for (int press = 0; press < 20; ++press) {
        // Emptied before each press, because presses add to the selection and the limit of 30 is
        // checked here for a single press.
        setBoard({}, range(1, 20));
        page.cmdNumeriCasuali->Push();
        const std::set<int> selected = numbersIn(NumberBoard::kSelected);
        EXPECT_LE(selected.size(), 30u);
        EXPECT_EQ(numbersIn(NumberBoard::kDisabled), range(1, 20));
        for (int n : selected)
            EXPECT_GT(n, 20);
    }
    setBoard({});
    page.cmdNumeriCasuali->Push();
    EXPECT_GE(numbersIn(NumberBoard::kSelected).size(), 1u);
    EXPECT_LE(numbersIn(NumberBoard::kSelected).size(), 30u);
    // With no free number left, whether all are disabled or all selected, the press must return
    // and change nothing.
    for (const auto& [selected, disabled] :
         {std::pair{std::set<int>{}, range(1, 55)}, std::pair{range(1, 55), std::set<int>{}}}) {
        setBoard(selected, disabled);
        page.cmdNumeriCasuali->Push();
        EXPECT_EQ(numbersIn(NumberBoard::kSelected), selected);
        EXPECT_EQ(numbersIn(NumberBoard::kDisabled), disabled);
    }
}

// A click on a number cell of the board (5, 25, 384 x 215: 13 x 7 cells with the numbers in the inner 11 x 5).
TEST_F(CreatorPageTest, AClickOnTheBoardMarksTheSystemAndRefreshesTheCounts) {
    page.bSistemaDaRiElaborare = false;
    const QRect board = page.oNumeri->rect();
    // The number 1 sits in the second column and second row of the grid, so its centre is 1.5
    // cells in: 1.5/13 = 3/26 of the width and 1.5/7 = 3/14 of the height. At 384 x 215 that is
    // the point (44, 46).
    const QPoint firstNumber(board.width() * 3 / 26, board.height() * 3 / 14);
    QTest::mouseClick(page.oNumeri, Qt::LeftButton, {}, firstNumber);
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({1}));
    EXPECT_TRUE(page.bSistemaDaRiElaborare);
    EXPECT_EQ(shownCounts(), std::vector<int>({1, 54, 0}));
}

} // namespace
