/*
 * Exercises the two name dialogs through their shared base NameDialog, from the proposed text to
 * the result the caller reads. The caller fills txtNome, clears bDaSalvare and shows the dialog;
 * saving sets the flag, stores the trimmed and shortened name and hides it, while cancelling
 * leaves the flag false and the name empty. The callback given to ShowModalWithin runs at each
 * hiding, which the fixture counts in hiddenCount. Placement on the main window, texts and colours
 * are checked too.
 */
#include "ui/CustButton.h"
#include "ui/mColor.h"
#include "ui/wNomeAlgoritmo.h"
#include "ui/wNomeSistema.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

#include "Pasting.h"
#include "QtTestEnvironment.h"
#include "UiTestSupport.h"

namespace {

using uitest::rgb;

// A caller as the pages are: proposes a name, clears bDaSalvare, shows the dialog within the main window and
// reads the results when it hides.
class NameDialogTest : public ::testing::Test {
protected:
    NameDialogTest() {
        mainWindow.setGeometry(100, 40, 901, 600);
        mainWindow.show();
    }

    void show(NameDialog& dialog, const QString& proposed) {
        dialog.txtNome->setText(proposed);
        // A dialog can be shown again after a save, so the flag has to be cleared before each
        // showing for the caller to tell a new save from the last one.
        dialog.bDaSalvare = false;
        dialog.ShowModalWithin(&mainWindow, [this] { ++hiddenCount; });
    }

    QWidget mainWindow;
    int hiddenCount = 0;
};

TEST_F(NameDialogTest, SaveTrimsTheProposedNameAndKeepsInnerBlanks) {
    wNomeSistema dialog;
    show(dialog, "  Sistema  del lunedì \t");
    dialog.cmdSalva->Push();
    EXPECT_TRUE(dialog.bDaSalvare);
    EXPECT_EQ(dialog.NomeSistema(), QStringLiteral("Sistema  del lunedì"));
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(hiddenCount, 1);
}

TEST_F(NameDialogTest, BlankEntrySavesAnEmptyName) {
    for (const char* entry : {"", "    "}) {
        SCOPED_TRACE(entry);
        wNomeSistema dialog;
        show(dialog, entry);
        uitest::click(dialog.cmdSalva, {10, 10});
        // The name is empty after a cancel as well, so bDaSalvare is what tells a saved blank name
        // from a cancelled dialog.
        EXPECT_TRUE(dialog.bDaSalvare);
        EXPECT_TRUE(dialog.NomeSistema().isEmpty());
    }
}

TEST_F(NameDialogTest, LongProposedNameIsCutAfterTrimmingAndTypingStopsAt255) {
    wNomeSistema dialog;
    // The two leading blanks reveal the order of the steps: trimming 302 characters leaves 300,
    // which are cut to 255. Cutting first would keep the blanks within the 255 and leave only 253
    // letters.
    const QString proposed = QStringLiteral("  ") + QString(300, u'x');
    show(dialog, proposed);
    dialog.SalvaSistema();
    EXPECT_EQ(dialog.NomeSistema(), QString(255, u'x'));

    wNomeSistema typed;
    show(typed, "");
    // Sends 260 keys; the last five must have no effect, because the field itself stops typing at
    // 255.
    QTest::keyClicks(typed.txtNome, QString(260, u'y'));
    EXPECT_EQ(typed.txtNome->text().size(), 255);
}

// A pasted name replaces the selected proposal and keeps its first 255 characters; one of 255 is taken whole.
TEST_F(NameDialogTest, APastedNameKeepsItsFirst255Characters) {
    const QString letters = pasting::letters(300);
    const struct {
        int pasted;
        int kept;
    } cases[] = {{300, 255}, {256, 255}, {255, 255}, {12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        wNomeSistema system;
        wNomeAlgoritmo algorithm;
        // The list type is spelled out because the two pointers have different types, from which a
        // plain braced list could not be deduced.
        for (NameDialog* dialog : std::initializer_list<NameDialog*>{&system, &algorithm}) {
            show(*dialog, "Nome proposto");
            QGuiApplication::clipboard()->setText(letters.left(c.pasted));
            // The paste replaces the whole proposal because showing the dialog selected it, so the
            // room is the full 255 characters and not what the proposal leaves.
            QTest::keySequence(dialog->txtNome, QKeySequence::Paste);
            EXPECT_EQ(dialog->txtNome->text(), letters.left(c.kept));
        }
        system.SalvaSistema();
        EXPECT_EQ(system.NomeSistema(), letters.left(c.kept));
        algorithm.SalvaAlgoritmo();
        EXPECT_EQ(algorithm.NomeAlgoritmo(), letters.left(c.kept));
    }
}

// Return and the keypad's Enter are different keys in Qt, and only the first one saves. After
// Enter the dialog is still open with its flag false, so the same dialog then serves for the
// Escape check, which must drop the text typed in between.
TEST_F(NameDialogTest, ReturnSavesKeypadEnterDoesNotEscapeCancels) {
    wNomeSistema returned;
    show(returned, "Uno");
    QTest::keyClick(returned.txtNome, Qt::Key_Return);
    EXPECT_TRUE(returned.bDaSalvare);
    EXPECT_EQ(returned.NomeSistema(), "Uno");

    wNomeSistema entered;
    show(entered, "Due");
    QTest::keyClick(entered.txtNome, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(entered.bDaSalvare);
    EXPECT_TRUE(entered.isVisible());

    QTest::keyClicks(entered.txtNome, "altro");
    QTest::keyClick(entered.txtNome, Qt::Key_Escape);
    EXPECT_FALSE(entered.bDaSalvare);
    EXPECT_TRUE(entered.NomeSistema().isEmpty());
    EXPECT_TRUE(entered.isHidden());
}

TEST_F(NameDialogTest, AnnullaDropsWhatWasTypedEvenAfterAnEarlierSave) {
    wNomeAlgoritmo dialog;
    show(dialog, "Algoritmo 1");
    dialog.SalvaAlgoritmo();
    // Shows the same dialog again while it still holds the name saved before; cancelling must
    // empty that name too, not just ignore the new entry. Two showings give two hidings.
    show(dialog, "Algoritmo 2");
    uitest::click(dialog.cmdClose, {10, 10});
    EXPECT_FALSE(dialog.bDaSalvare);
    EXPECT_TRUE(dialog.NomeAlgoritmo().isEmpty());
    EXPECT_EQ(hiddenCount, 2);
}

TEST_F(NameDialogTest, ProposedNameIsSelectedSoTheFirstKeyReplacesIt) {
    wNomeSistema dialog;
    show(dialog, "Sistema proposto");
    // Key_Q without Shift types a lower case q, and the whole proposal is gone because it was
    // selected.
    QTest::keyClick(dialog.txtNome, Qt::Key_Q);
    EXPECT_EQ(dialog.txtNome->text(), "q");
}

TEST_F(NameDialogTest, DialogIsCentredOnTheMainWindow) {
    // The dialog measures 410 by 145. The centred position is computed as a fraction and truncated
    // towards zero only at the end: 100 + 245.5 gives 345, but -700 + 245.5 = -454.5 gives -454,
    // where halving in whole numbers first would give -455. Likewise -1 + 0.5 gives 0. A parent
    // narrower than the dialog gives a negative offset, (300 - 410) / 2 = -55.
    const struct {
        QRect parent;
        QPoint expected;
    } cases[] = {
        {{100, 40, 901, 600}, {345, 267}},
        {{-700, 40, 901, 600}, {-454, 267}},
        {{-1, 40, 411, 600}, {0, 267}},
        {{0, 40, 300, 600}, {-55, 267}},
    };
    // A second screen left of the main one, so that the dialog stays where it is centred in every case.
    ScreenAreaForTests desktop(QRect(-1920, 0, 3840, 1080));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parent.x() << " " << c.parent.width());
        mainWindow.setGeometry(c.parent);
        wNomeSistema dialog;
        show(dialog, "x");
        EXPECT_EQ(dialog.geometry(), QRect(c.expected, QSize(410, 145)));
    }
}

TEST_F(NameDialogTest, FormTextsAndThemeColoursOfBothDialogs) {
    wNomeSistema system;
    EXPECT_EQ(system.windowTitle(), "Nome sistema");
    EXPECT_EQ(system.lblNome->text(), "Nome Sistema");
    EXPECT_EQ(system.txtNome->text(), "Nome sistema");
    wNomeAlgoritmo algorithm;
    EXPECT_EQ(algorithm.windowTitle(), "Nome algoritmo");
    EXPECT_EQ(algorithm.lblNome->text(), "Nome algoritmo");
    EXPECT_EQ(algorithm.txtNome->text(), "Nome algoritmo");

    EXPECT_EQ(system.size(), QSize(410, 145));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(system.minimumSize(), system.maximumSize());
    EXPECT_EQ(system.palette().color(QPalette::Window), rgb(mColor::WindowBackground()));
    EXPECT_EQ(system.lblNome->palette().color(QPalette::WindowText), rgb(mColor::WindowBackText()));
    EXPECT_EQ(system.cmdClose->Caption(), "Annulla");
    EXPECT_EQ(system.cmdSalva->Caption(), "Salva");
    EXPECT_EQ(system.cmdSalva->geometry(), QRect(240, 96, 150, 30));
    // The button can also be found by its object name, which has to stay equal to the member's
    // name.
    EXPECT_EQ(system.findChild<CustButton*>("cmdClose"), system.cmdClose);
}

} // namespace
