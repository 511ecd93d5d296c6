// The three number groups and their dialog.
#include "CreatorTestSupport.h"
#include "Pasting.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "creator/wGruppiNumeri.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/contCheckBox.h"

namespace {

// Opens a group's dialog from the page, drives it with clicks, keys and pastes, and checks what
// comes back in the page's group numbers, minimum and maximum. The fixture selects 1 to 12 on the
// board and disables 20, so 13 to 55 cannot join a group. A test fills the page's group fields
// before calling open, so that the dialog shows them, and reads the dialog's numbers through
// onDialog. Saving and cancelling both set bSistemaDaRiElaborare, but only saving changes the
// group.
class GroupsTest : public CreatorPageTest {
protected:
    GroupsTest() {
        host.hostWindow()->setGeometry(100, 50, 1260, 800);
        setBoard(range(1, 12), {20});
    }

    // Presses the group's button and returns the dialog it shows.
    wGruppiNumeri* open(CustButton* button) {
        // The button follows its group's check box; enabling it directly opens the dialog without
        // ticking that box.
        button->setEnabled(true);
        button->Push();
        // Push returns while the dialog is still open, so the caller can go on driving it. The
        // visibility check passes over hidden dialogs, such as one closed in an earlier pass of a
        // loop.
        for (wGruppiNumeri* dialog : page.findChildren<wGruppiNumeri*>()) {
            if (dialog->isVisible())
                return dialog;
        }
        ADD_FAILURE() << "no group dialog shown";
        return nullptr;
    }
    std::set<int> onDialog(const wGruppiNumeri& dialog, int state) const {
        std::set<int> numbers;
        // Numeri is indexed by the number itself, hence the start at 1.
        for (int n = 1; n <= 55; ++n) {
            if (dialog.oNum->Numeri[static_cast<std::size_t>(n)] == state)
                numbers.insert(n);
        }
        return numbers;
    }
};

TEST_F(GroupsTest, TheDialogShowsTheGroupAmongTheSelectedNumbersCentredOnTheMainWindow) {
    page.GrpNums2 = {3, 7, 30, 77};
    page.GrpNum2Min = 1;
    page.GrpNum2Max = 2;
    wGruppiNumeri* dialog = open(page.cmdGrpNum2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lblTitolo->text(), "Seleziona i numeri per il 2° Gruppo");
    EXPECT_EQ(dialog->windowTitle(), "Seleziona i numeri");
    // The dialog is 340 by 430 in a window of 1260 by 800 at (100, 50): x is 100 + (1260 - 340) /
    // 2 = 560 and y is 50 + (800 - 430) / 2 = 235.
    EXPECT_EQ(dialog->geometry(), QRect(560, 235, 340, 430));
    EXPECT_EQ(dialog->txtMin->text(), "1");
    EXPECT_EQ(dialog->txtMax->text(), "2");
    // 30 is no longer chosen on the page: shown disabled; 77 names no number of the board.
    EXPECT_EQ(onDialog(*dialog, 1), std::set<int>({3, 7}));
    EXPECT_EQ(onDialog(*dialog, -1), range(13, 55));
    EXPECT_TRUE(log.contains(QStringLiteral("77")));
    dialog->cmdClose->Push();
}

TEST_F(GroupsTest, SavingHandsTheGroupBackAndDropsTheNumbersNoLongerChosen) {
    page.GrpNums1 = {9, 30, 77};
    page.bSistemaDaRiElaborare = false;
    wGruppiNumeri* dialog = open(page.cmdGrpNum1);
    ASSERT_NE(dialog, nullptr);
    // Columns are 27 pixels apart, so x = 13 hits number 1 and x = 13 + 4 * 27 = 121 hits number
    // 5. Neither is in the group yet, so the clicks add them.
    QTest::mouseClick(dialog->oNum, Qt::LeftButton, {}, QPoint(13, 27));
    QTest::mouseClick(dialog->oNum, Qt::LeftButton, {}, QPoint(13 + 4 * 27, 27));
    dialog->txtMin->selectAll();
    QTest::keyClicks(dialog->txtMin, QStringLiteral("3"));
    dialog->cmdSalva->Push();
    EXPECT_EQ(page.GrpNums1, std::vector<std::int64_t>({1, 5, 9}));
    // The typed minimum of 3 is stored even though the maximum stays at 1.
    EXPECT_EQ(page.GrpNum1Min, 3);
    EXPECT_EQ(page.GrpNum1Max, 1);
    EXPECT_TRUE(page.bSistemaDaRiElaborare);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(GroupsTest, CancellingKeepsTheGroupButStillMarksTheSystem) {
    page.GrpNums3 = {9, 30, 77};
    page.GrpNum3Max = 4;
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Annulla");
        // Cleared in both passes, so that the mark checked below comes from this cancel.
        page.bSistemaDaRiElaborare = false;
        wGruppiNumeri* dialog = open(page.cmdGrpNum3);
        ASSERT_NE(dialog, nullptr);
        dialog->cmdAzzera->Push();
        EXPECT_TRUE(onDialog(*dialog, 1).empty());
        EXPECT_EQ(onDialog(*dialog, -1).size(), 43u);
        EXPECT_EQ(dialog->txtMax->text(), "1");
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->cmdClose->Push();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(page.GrpNums3, std::vector<std::int64_t>({9, 30, 77}));
        EXPECT_EQ(page.GrpNum3Max, 4);
        EXPECT_TRUE(page.bSistemaDaRiElaborare);
    }
}

TEST_F(GroupsTest, ThePresenceCountsStayWithinZeroAndSix) {
    wGruppiNumeri* dialog = open(page.cmdGrpNum1);
    ASSERT_NE(dialog, nullptr);
    // The text is corrected after each key: "10" passes through "1" before it becomes 6. A lone
    // "-" stays, as it may start a number, and turns into 0 once the 1 of "-1" follows.
    const std::pair<const char*, const char*> cases[] = {{"9", "6"}, {"10", "6"}, {"-1", "0"}, {"-", "-"}, {"4", "4"}};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        dialog->txtMax->selectAll();
        QTest::keyClicks(dialog->txtMax, QString::fromLatin1(typed));
        EXPECT_EQ(dialog->txtMax->text(), shown);
    }
    // A "-" left in the field is saved as 0.
    dialog->txtMin->setText(QStringLiteral("-"));
    dialog->cmdSalva->Push();
    EXPECT_EQ(page.GrpNum1Min, 0);
    EXPECT_EQ(page.GrpNum1Max, 4);
}

// A paste over a count keeps its first two characters, which the correction then keeps within 0 and 6.
TEST_F(GroupsTest, APastedCountIsCutToTwoCharactersThenCorrected) {
    wGruppiNumeri* dialog = open(page.cmdGrpNum2);
    ASSERT_NE(dialog, nullptr);
    // "9999" is cut to "99" and then lowered to 6, while "0456" is cut to "04", which is within
    // range and keeps its leading zero.
    const struct {
        QLineEdit* field;
        const char* pasted;
        const char* shown;
    } cases[] = {{dialog->txtMin, "0456", "04"},
                 {dialog->txtMax, "9999", "6"},
                 {dialog->txtMax, "3", "3"},
                 {dialog->txtMin, "12", "6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        pasting::pasteOver(*c.field, QString::fromLatin1(c.pasted));
        EXPECT_EQ(c.field->text(), c.shown);
    }
}

TEST_F(GroupsTest, WithNothingChosenOnTheBoardEveryNumberIsDisabledAndAnEmptyGroupIsSaved) {
    setBoard({});
    page.GrpNums1 = {4};
    wGruppiNumeri* dialog = open(page.cmdGrpNum1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(onDialog(*dialog, -1).size(), 55u);
    dialog->cmdSalva->Push();
    EXPECT_TRUE(page.GrpNums1.empty());
}

TEST_F(GroupsTest, AGroupBoxGovernsItsButtonAndItsMarksAndKeepsItsNumbers) {
    page.GrpNums2 = {5};
    page.chkGrpNum2->setValue(true);
    EXPECT_TRUE(page.cmdGrpNum2->isEnabled());
    EXPECT_TRUE(page.bGrpNum2);
    page.chkGrpNum2->setValue(false);
    EXPECT_FALSE(page.cmdGrpNum2->isEnabled());
    EXPECT_FALSE(page.bGrpNum2);
    // Unticking the box must not empty the group, or ticking it again would lose the user's
    // choice.
    EXPECT_EQ(page.GrpNums2, std::vector<std::int64_t>({5}));
}

} // namespace
