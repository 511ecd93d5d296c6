// The three pick rows: the most overdue numbers, the most frequent numbers and the numbers of the last draws.
#include "CreatorTestSupport.h"

#include <QComboBox>
#include <QLineEdit>

#include "ui/CustButton.h"
#include "ui/Numbers55.h"

namespace {

// Runs each pick row against an archive whose ranking is known, so that the numbers a pick must
// reach can be worked out from its count alone. The helpers overdue, frequent and lastDraws give
// those expected numbers. The tests set the board, fill a row's count and command, push its button
// and compare the board's states with the helper's answer. The last test uses the plain page
// fixture instead, so no ranked archive is set up for it.
class PicksTest : public CreatorPageTest {
protected:
    RankedArchive archive;
};

// The archive ranks 55 as the most overdue, so a count of 9 gives 47 to 55 and a count of 55 gives
// the whole board.
std::set<int> overdue(int count) {
    return range(56 - count, 55);
}

std::set<int> frequent(int count) {
    return range(1, count);
}

std::set<int> lastDraws(int count) {
    std::set<int> numbers;
    for (int k = 1; k <= count; ++k)
        numbers.merge(RankedArchive::draw(k));
    // The set drops numbers that appear in several draws, so the result can be smaller than five
    // times the count.
    return numbers;
}

// A count of 0 or less, or a text that is no number, takes every row; a fraction is dropped.
TEST_F(PicksTest, EachRowGivesItsCommandToAsManyNumbersAsItsCountSays) {
    struct Row {
        const char* name;
        CustButton* button;
        QComboBox* command;
        QLineEdit* count;
        std::set<int> (*numbers)(int);
        int all;
    };
    const Row rows[] = {
        {"overdue", page.cmdRitardatari, page.cboRitardatari, page.txtRitardatari, overdue, 55},
        {"frequent", page.cmdFrequenti, page.cboFrequenti, page.txtFrequenti, frequent, 55},
        {"last draws", page.cmdEstrazioni, page.cboEstrazioni, page.txtEstrazioni, lastDraws, 12},
    };
    // The second value is the count the row should use, with 0 standing for every row. "99" is
    // also 0 here because it exceeds both the 55 ranked numbers and the 12 draws.
    const std::pair<const char*, int> counts[] = {{"", 0}, {"0", 0}, {"-5", 0}, {"abc", 0}, {"9.", 9}, {"99", 0}};
    // Each command starts from a board where it changes every number it reaches.
    const std::pair<int, int> commands[] = {{NumberBoard::kDisabled, NumberBoard::kSelected},
                                            {NumberBoard::kSelected, NumberBoard::kFree},
                                            {NumberBoard::kFree, NumberBoard::kDisabled}};
    for (const Row& row : rows) {
        for (const auto& [text, taken] : counts) {
            for (int command = 0; command < 3; ++command) {
                SCOPED_TRACE(std::string(row.name) + " count \"" + text + "\" command " + std::to_string(command));
                const auto [startState, endState] = commands[command];
                setBoard(startState == NumberBoard::kSelected ? range(1, 55) : std::set<int>{},
                         startState == NumberBoard::kDisabled ? range(1, 55) : std::set<int>{});
                page.bSistemaDaRiElaborare = false;
                row.count->setText(QString::fromLatin1(text));
                row.command->setCurrentIndex(command);
                row.button->Push();
                const std::set<int> reached = row.numbers(taken == 0 ? row.all : taken);
                EXPECT_EQ(numbersIn(endState), reached);
                // Together with the check above, this shows that each number outside the pick kept
                // its starting state.
                EXPECT_EQ(numbersIn(startState).size(), 55 - reached.size());
                EXPECT_TRUE(page.bSistemaDaRiElaborare);
                const std::vector<int> shown = shownCounts();
                EXPECT_EQ(shown[0] + shown[1] + shown[2], 55);
            }
        }
    }
}

TEST_F(PicksTest, TheFirstLastDrawsPickDisablesTheThreeNewestDraws) {
    setBoard({1, 4});
    // Count and command are left at their initial values, which are three draws and disabling.
    // Number 1 is in those draws and loses its selection; 4 is not and keeps it.
    page.cmdEstrazioni->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kDisabled), lastDraws(3));
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({4}));
}

TEST_F(PicksTest, ANumberOutsideTheBoardIsSkippedWithALogLine) {
    // Replaces one number of the newest draw, so a pick of one draw must select the other four.
    ASSERT_TRUE(archive.run(QStringLiteral("UPDATE ES01_ESTRAZIONI SET ES01_NUM5 = 77 WHERE ES01_NUM1 = 1;")));
    page.txtEstrazioni->setText(QStringLiteral("1"));
    page.cboEstrazioni->setCurrentIndex(0);
    page.cmdEstrazioni->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({1, 12, 23, 34}));
    EXPECT_TRUE(log.contains(QStringLiteral("contCreaSistema.cmdEstrazioni - Numero 77 fuori intervallo")));
}

TEST_F(CreatorPageTest, WithoutAnArchiveAPickChangesNothingButStillMarksAndRecounts) {
    setBoard({5}, {6});
    page.bSistemaDaRiElaborare = false;
    page.cmdFrequenti->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({5}));
    EXPECT_EQ(numbersIn(NumberBoard::kDisabled), std::set<int>({6}));
    EXPECT_TRUE(page.bSistemaDaRiElaborare);
    EXPECT_EQ(shownCounts(), std::vector<int>({1, 53, 1}));
}

} // namespace
