/*
 * Edits matrices and their columns through the page's fields and buttons and compares three
 * things: what the controls show, which messages appeared and what the database holds. A test
 * stores its matrices, calls RefreshData so that the page has a selection, and only then types,
 * injects a fault or pushes a button. Header and column fields are corrected when they lose the
 * focus and again when they are saved, and the two paths are tested apart. After a refused change
 * the tables must be as before, and text typed for a refused save must still be in its fields.
 */
#include "MatricesTestSupport.h"
#include "Pasting.h"

#include <QLineEdit>
#include <QTest>

#include "data/userDB.h"
#include "matrices/contMatrici.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/contCheckBox.h"

namespace {

using MatrixRules::Positions;

class MatrixEditTest : public MatricesPageTest {
protected:
    // Replaces the whole text without key events or a focus change, so a correction that waits for
    // the focus to go does not run until leaveField is called.
    void typeInto(QLineEdit* field, const QString& text) { field->setText(text); }
    // Moves the focus away from the field being edited, as a click elsewhere does.
    void leaveField(QLineEdit* field) {
        // The event is sent straight to the field, so its handler has finished when sendEvent
        // returns and the corrected text can be read at once. This works even if the window never
        // gave the field the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(field, &out);
    }
    // Needs five texts; the fields count from 1 and the list from 0.
    void typePositions(const QStringList& texts) {
        for (int k = 1; k <= 5; ++k)
            page().txtNum(k)->setText(texts[k - 1]);
    }
    QStringList positionFields() {
        QStringList texts;
        for (int k = 1; k <= 5; ++k)
            texts.append(page().txtNum(k)->text());
        return texts;
    }
    void selectColumn(int row) { page().grdColonne()->setListIndex(row); }
    // The last message says why the change was refused: the fault that the test injected.
    void expectRefusedByTheInjectedFault() {
        // An ASSERT leaves only this helper, not the test that called it, but it keeps back() from
        // being used on an empty list.
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.back().message, "Operazione non riuscita");
        // The text in brackets is the one raised by the trigger, so a refusal for some other
        // database error does not pass.
        EXPECT_TRUE(dialogs.back().explanation.contains("\nMotivo: errore del database (injected fault).\n"));
    }
};

TEST_F(MatrixEditTest, NewMatrixIsNamedAfterTheHighestIdentifierAndTheListStartsAgain) {
    // The identifier 12 leaves a gap on purpose: the new name must be number 13, the highest
    // identifier plus one, and not 2, the count plus one.
    ASSERT_TRUE(user.run("insert into SS03_SISTEMI_MATRICE (SS03_ID, SS03_NOME, SS03_TOT_NUMERI, SS03_GARANZIA_DEL) "
                         "values (12, 'Quattro', 4, 3);"));
    page().RefreshData(0, QString());
    page().optGar3()->Push();

    page().cmdNuovoSistema()->Push();

    EXPECT_EQ(
        number("select count(*) from SS03_SISTEMI_MATRICE where SS03_NOME = 'Sistema n.13' and "
               "SS03_TOT_NUMERI = 5 and SS03_GARANZIA_DEL = 2 and SS03_GARANZIA_CON = 2 and SS03_TOT_COLONNE = 1"),
        1);
    EXPECT_TRUE(page().optGar3()->Value());
    // Both matrices are listed while optGar3 stays on. The one with 4 numbers comes before the new
    // one with 5, so its name is in the field.
    ASSERT_EQ(page().grdSistemi()->rowCount(), 2);
    EXPECT_EQ(page().txtNome()->text(), "Quattro");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MatrixEditTest, FailedNewMatrixIsToldAndStoresNothing) {
    failOn("insert", "SS03_SISTEMI_MATRICE");
    page().cmdNuovoSistema()->Push();
    EXPECT_EQ(messages(), QStringList{"Operazione non riuscita"});
    expectRefusedByTheInjectedFault();
    EXPECT_EQ(number("select count(*) from SS03_SISTEMI_MATRICE"), 0);
}

TEST_F(MatrixEditTest, SavedHeaderIsStoredAsTypedAndStaysSelected) {
    // With 9 numbers this matrix starts behind the one with 8. Raising the other to 10 must turn
    // the order round, which the index checked at the end depends on.
    addMatrix("Prima", 9, 2);
    const qint64 id = addMatrix("Seconda", 8, 3);
    page().RefreshData(id, QString());
    // The spaces around the name are dropped and 10.9 is cut to 10, so the stored values differ
    // from the typed ones in both fields.
    typeInto(page().txtNome(), "  Dieci numeri  ");
    typeInto(page().txtTotNum(), "10.9");
    typeInto(page().txtGarDel(), "4");
    typeInto(page().txtConXnum(), "5");
    typeInto(page().txtTotCol(), "12");

    page().cmdSalvaSistema()->Push();

    EXPECT_EQ(number(QStringLiteral("select count(*) from SS03_SISTEMI_MATRICE where SS03_ID = %1 and SS03_NOME = "
                                    "'Dieci numeri' and SS03_TOT_NUMERI = 10 and SS03_GARANZIA_DEL = 4 and "
                                    "SS03_GARANZIA_CON = 5 and SS03_TOT_COLONNE = 12")
                         .arg(id)),
              1);
    // Its new total of numbers puts it after the other matrix, where it stays selected.
    EXPECT_EQ(page().grdSistemi()->listIndex(), 1);
    EXPECT_EQ(page().txtNome()->text(), "Dieci numeri");
    EXPECT_EQ(page().txtTotNum()->text(), "10");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MatrixEditTest, FailedHeaderSaveIsToldAndKeepsTheTypedValues) {
    const qint64 id = addMatrix("Prima", 6, 2);
    page().RefreshData(0, QString());
    // The fault comes after the page has loaded, so only the save meets it. The typed name must
    // then stay in the field, since reloading the stored header would lose the player's work.
    failOn("update", "SS03_SISTEMI_MATRICE");
    typeInto(page().txtNome(), "Nuovo nome");

    page().cmdSalvaSistema()->Push();

    EXPECT_EQ(messages(), QStringList{"Operazione non riuscita"});
    expectRefusedByTheInjectedFault();
    EXPECT_EQ(page().txtNome()->text(), "Nuovo nome");
    EXPECT_EQ(number(QStringLiteral("select count(*) from SS03_SISTEMI_MATRICE where SS03_NOME = 'Prima' and "
                                    "SS03_ID = %1")
                         .arg(id)),
              1);
}

TEST_F(MatrixEditTest, HeaderFieldsAreCorrectedWhenTheyLoseTheFocus) {
    addMatrix("Prima", 6, 2);
    page().RefreshData(0, QString());
    // The three fields cover different limits: 7 falls to the upper bound of 5, text that is no
    // number becomes the lower bound of 1, and a name of 300 characters is cut to 255.
    typeInto(page().txtGarDel(), "7");
    leaveField(page().txtGarDel());
    EXPECT_EQ(page().txtGarDel()->text(), "5");
    typeInto(page().txtConXnum(), "lettere");
    leaveField(page().txtConXnum());
    EXPECT_EQ(page().txtConXnum()->text(), "1");
    typeInto(page().txtNome(), QString(300, u'n'));
    leaveField(page().txtNome());
    EXPECT_EQ(page().txtNome()->text(), QString(255, u'n'));
}

TEST_F(MatrixEditTest, DeletingAskedFirstRemovesTheMatrixWithItsColumns) {
    const qint64 kept = addMatrix("Resta", 6, 2, {{1, 2, 3, 4, 5}});
    // Twenty columns here and one in the matrix that stays make the 21 counted after the refused
    // question.
    const qint64 gone = addMatrix("Va", 5, 2, std::vector<Positions>(20, Positions{1, 2, 3, 4, 5}));
    page().RefreshData(gone, QString());

    answerYes = false;
    page().cmdEliminaSistema()->Push();
    EXPECT_EQ(number("select count(*) from SS04_MATRICE"), 21);
    EXPECT_EQ(page().txtNome()->text(), "Va");

    answerYes = true;
    // Drops the question that was answered with no, so that the messages compared below belong to
    // the second attempt alone.
    dialogs.clear();
    page().cmdEliminaSistema()->Push();
    // The deletion may go on after Push has returned, so the tables are read only once isDeleting
    // is false.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page().isDeleting(); }));
    EXPECT_EQ(number(QStringLiteral("select count(*) from SS04_MATRICE where SS04_ID_SS03 = %1").arg(gone)), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) from SS03_SISTEMI_MATRICE where SS03_ID = %1").arg(gone)), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) from SS04_MATRICE where SS04_ID_SS03 = %1").arg(kept)), 1);
    EXPECT_EQ(messages(), (QStringList{"Eliminazione Sistema", "Eliminazione terminata"}));
    EXPECT_EQ(page().txtNome()->text(), "Resta");
}

TEST_F(MatrixEditTest, FailedDeleteKeepsColumnsAndHeaderAndShowsNoSuccess) {
    const qint64 id = addMatrix("Va", 6, 2, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}});
    page().RefreshData(0, QString());
    // The fault hits the header, not the columns. Both columns must still be there, so deleting
    // them has to be undone together with the failed header.
    failOn("delete", "SS03_SISTEMI_MATRICE");

    page().cmdEliminaSistema()->Push();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page().isDeleting(); }));

    EXPECT_EQ(messages(), (QStringList{"Eliminazione Sistema", "Operazione non riuscita"}));
    expectRefusedByTheInjectedFault();
    EXPECT_EQ(storedColumns(id).size(), 2u);
    EXPECT_EQ(page().grdSistemi()->rowCount(), 1);
}

TEST_F(MatrixEditTest, NewColumnTakesTheNextKeyAndTheIdentifierSqliteGaveIt) {
    const qint64 id = addMatrix("M", 7, 3, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}});
    page().RefreshData(0, QString());
    // Removing the middle column leaves keys 1 and 3. The next key must be the highest plus one,
    // 4, because the count plus one would give 3 a second time.
    selectColumn(1);
    page().cmdEliminaColonna()->Push();
    EXPECT_EQ(storedKeys(id), (std::vector<double>{1, 3}));

    page().cmdNuovaColonna()->Push();

    EXPECT_EQ(storedKeys(id), (std::vector<double>{1, 3, 4}));
    ASSERT_EQ(page().grdColonne()->rowCount(), 3);
    EXPECT_EQ(page().grdColonne()->listIndex(), 2);
    // The label comes from the row's place in the list, so the column with key 4 is shown as 3°.
    EXPECT_EQ(rowCells(*page().grdColonne(), 2), (QStringList{"3°", "1", "2", "3", "4", "5"}));
    // The listed column must carry the identifier that SQLite assigned.
    EXPECT_EQ(page().listedColumn(2)->SS04_ID, number("select max(SS04_ID) from SS04_MATRICE"));
    EXPECT_EQ(positionFields(), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_FALSE(page().cmdGiu()->isEnabled());
    EXPECT_TRUE(page().cmdSu()->isEnabled());
}

TEST_F(MatrixEditTest, NewColumnNeedsAtLeastFiveNumbersAndAFailedInsertIsTold) {
    const qint64 id = addMatrix("M", 7, 3);
    page().RefreshData(0, QString());
    // The typed total decides, not the stored 7: three numbers cannot fill five different
    // positions.
    page().txtTotNum()->setText("3");
    page().cmdNuovaColonna()->Push();
    EXPECT_EQ(messages(), QStringList{"Sistema con meno di 5 numeri"});
    EXPECT_TRUE(storedColumns(id).empty());

    page().txtTotNum()->setText("7");
    failOn("insert", "SS04_MATRICE");
    page().cmdNuovaColonna()->Push();
    // The refusal from the first half is still in the list, so only the last message belongs to
    // the failed insert.
    EXPECT_EQ(messages().last(), "Operazione non riuscita");
    expectRefusedByTheInjectedFault();
    EXPECT_EQ(page().grdColonne()->rowCount(), 0);
}

TEST_F(MatrixEditTest, SavedColumnKeepsTheTypedOrderAfterClamping) {
    const qint64 id = addMatrix("M", 6, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    page().txtTotNum()->setText("6.7");
    // The total 6.7 counts as 6, so 99 becomes 6 and -3 becomes 1 while 5, 3 and 4 stay. The
    // result 5, 3, 6, 1, 4 is stored unsorted and written back to the fields.
    typePositions({"5", "3", "99", "-3", "4"});

    page().cmdSalvaColonna()->Push();

    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{5, 3, 6, 1, 4}}));
    EXPECT_EQ(positionFields(), (QStringList{"5", "3", "6", "1", "4"}));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MatrixEditTest, ColumnWithRepeatsOrOutsideTheMatrixIsRefused) {
    const qint64 id = addMatrix("M", 6, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    typePositions({"2", "3", "4", "5", "2"});
    page().cmdSalvaColonna()->Push();
    // These positions have no repeats, so the second refusal can only come from the total of 0,
    // which leaves no valid position.
    page().txtTotNum()->setText("0");
    typePositions({"1", "2", "3", "4", "5"});
    page().cmdSalvaColonna()->Push();

    EXPECT_EQ(messages(), (QStringList{"Colonna con numeri uguali", "Colonna fuori dal sistema"}));
    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}}));
}

TEST_F(MatrixEditTest, PositionFieldIsClampedWhenItLosesTheFocus) {
    addMatrix("M", 6, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    // The matrix has 6 numbers, so the bounds are 1 and 6. The last case shows that a value within
    // them is left alone.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "1"}, {"0", "1"}, {"ab", "1"}, {"7", "6"}, {"99", "6"}, {"4", "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(page().txtNum(2), c.typed);
        leaveField(page().txtNum(2));
        EXPECT_EQ(page().txtNum(2)->text(), c.shown);
    }
}

// A paste over a position field keeps its first two characters; a shorter one is taken whole.
TEST_F(MatrixEditTest, APasteIntoAPositionFieldKeepsItsFirstTwoCharacters) {
    addMatrix("M", 6, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    const struct {
        int position;
        const char* pasted;
        const char* shown;
    } cases[] = {{1, "1234", "12"}, {5, "4", "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        QLineEdit* field = page().txtNum(c.position);
        ASSERT_TRUE(field->isEnabled());
        pasting::pasteOver(*field, QString::fromLatin1(c.pasted));
        // 12 is above the total of 6 and still stays, because the paste sends no loss of focus and
        // the clamping waits for one.
        EXPECT_EQ(field->text(), c.shown);
    }
}

TEST_F(MatrixEditTest, FailedColumnSaveIsToldAndKeepsTheTypedPositions) {
    const qint64 id = addMatrix("M", 6, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    failOn("update", "SS04_MATRICE");
    // Five different positions within 1 to 6, so nothing but the injected fault can refuse them.
    typePositions({"6", "5", "4", "3", "2"});

    page().cmdSalvaColonna()->Push();

    EXPECT_EQ(messages(), QStringList{"Operazione non riuscita"});
    expectRefusedByTheInjectedFault();
    EXPECT_EQ(positionFields(), (QStringList{"6", "5", "4", "3", "2"}));
    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}}));
}

TEST_F(MatrixEditTest, MovingSwapsTheKeysOfTwoNeighboursAndFollowsTheColumn) {
    const qint64 id = addMatrix("M", 9, 3, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {4, 5, 6, 7, 8}});
    page().RefreshData(0, QString());
    selectColumn(2);
    page().cmdEliminaColonna()->Push(); // keys 1, 2, 4 remain
    // The selected column {4, 5, 6, 7, 8} has key 4 and its neighbour above has key 2. Moving up
    // has to swap those two keys, not subtract one, which would give the unused key 3.
    selectColumn(2);

    page().cmdSu()->Push();

    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}, {4, 5, 6, 7, 8}, {2, 3, 4, 5, 6}}));
    // The set of keys is unchanged; only the columns that hold 2 and 4 have traded places.
    EXPECT_EQ(storedKeys(id), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(page().grdColonne()->listIndex(), 1);
    EXPECT_EQ(page().grdColonne()->cell(1, 0), "2°");
    EXPECT_TRUE(page().cmdSu()->isEnabled());
    EXPECT_TRUE(page().cmdGiu()->isEnabled());

    page().cmdSu()->Push();
    EXPECT_EQ(page().grdColonne()->listIndex(), 0);
    EXPECT_FALSE(page().cmdSu()->isEnabled());
    // Two moves down from the top undo the two moves up, which works only if the selection follows
    // the column each time.
    page().cmdGiu()->Push();
    page().cmdGiu()->Push();
    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {4, 5, 6, 7, 8}}));
    EXPECT_FALSE(page().cmdGiu()->isEnabled());
}

TEST_F(MatrixEditTest, FailedMoveChangesNeitherColumn) {
    const qint64 id = addMatrix("M", 9, 3, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}});
    page().RefreshData(0, QString());
    selectColumn(1);
    // The second of the two updates fails: the first must not stay written.
    ASSERT_TRUE(user.run("create trigger fail_second before update on SS04_MATRICE when old.SS04_POS = 1 "
                         "begin select raise(abort, 'injected fault'); end;"));

    page().cmdSu()->Push();

    EXPECT_EQ(messages(), QStringList{"Operazione non riuscita"});
    expectRefusedByTheInjectedFault();
    // Half a move would leave both columns with key 1, so the keys are checked as well as the
    // order of the columns.
    EXPECT_EQ(storedKeys(id), (std::vector<double>{1, 2}));
    EXPECT_EQ(storedColumns(id), (std::vector<Positions>{{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}));
}

TEST_F(MatrixEditTest, FailedColumnDeleteIsToldAndTheColumnStays) {
    const qint64 id = addMatrix("M", 6, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    failOn("delete", "SS04_MATRICE");
    page().cmdEliminaColonna()->Push();
    EXPECT_EQ(messages(), QStringList{"Operazione non riuscita"});
    expectRefusedByTheInjectedFault();
    EXPECT_EQ(storedColumns(id).size(), 1u);
}

TEST_F(MatrixEditTest, DeletingTheOnlyColumnLeavesNothingSelected) {
    addMatrix("M", 6, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    // A single column is both first and last, so it can move neither way.
    EXPECT_FALSE(page().cmdSu()->isEnabled());
    EXPECT_FALSE(page().cmdGiu()->isEnabled());
    page().cmdEliminaColonna()->Push();
    EXPECT_EQ(page().grdColonne()->rowCount(), 0);
    // -1 means that no row is selected. Saving and typing need a selected column and are disabled,
    // while adding a column needs none and stays enabled.
    EXPECT_EQ(page().grdColonne()->listIndex(), -1);
    EXPECT_FALSE(page().cmdSalvaColonna()->isEnabled());
    EXPECT_FALSE(page().txtNum(1)->isEnabled());
    EXPECT_TRUE(page().cmdNuovaColonna()->isEnabled());
}

} // namespace
