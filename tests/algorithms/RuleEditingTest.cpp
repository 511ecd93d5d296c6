#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/wNomeAlgoritmo.h"

#include "AlgorithmsTestSupport.h"
#include "Pasting.h"

namespace {

class RuleEditingTest : public AlgorithmsPageTest {
protected:
    // The stored command, typology, from and to of a rule, comma-separated.
    QString storedValues(qint64 rule) const {
        return value(QStringLiteral("select AL02_COMANDO || ',' || AL02_TIPO || ',' || AL02_DAL || ',' || AL02_AL "
                                    "from AL02_REGOLE where AL02_ID = %1")
                         .arg(rule));
    }
    // Puts values into the rule fields without saving them.
    void editFields(int command, int typology, const QString& from, const QString& to) {
        page.cboComando()->setCurrentIndex(command);
        page.cboTipologia()->setCurrentIndex(typology);
        page.txtDal()->setText(from);
        page.txtAl()->setText(to);
    }
    qint64 selectedRuleId() const {
        const int row = page.grdRegole()->listIndex();
        return row < 0 ? 0 : page.grdRegole()->rowTag(row).value("AL02_ID").toLongLong();
    }
};

TEST_F(RuleEditingTest, NewRuleGoesAfterTheHighestPositionWithTheDefaultValues) {
    const qint64 alfa = addAlgorithm("Alfa");
    page.RefreshData();
    page.cmdNuovaRegola()->Push();
    ASSERT_EQ(page.grdRegole()->rowCount(), 1);
    EXPECT_EQ(value("select AL02_POS from AL02_REGOLE"), "1.0");

    run(QStringLiteral("delete from AL02_REGOLE"));
    const qint64 first = addRule(alfa, 1, 2, 4, 9, 9);
    addRule(alfa, 2);
    addRule(alfa, 5);
    page.RefreshData();
    editFields(2, 7, "40", "50"); // unsaved edits of the first rule are dropped
    page.cmdNuovaRegola()->Push();
    const qint64 added = selectedRuleId();
    EXPECT_EQ(value(QStringLiteral("select AL02_POS from AL02_REGOLE where AL02_ID = %1").arg(added)), "6.0");
    EXPECT_EQ(storedValues(added), "0,0,1,30");
    EXPECT_EQ(storedValues(first), "2,4,9,9");
    EXPECT_EQ(page.grdRegole()->listIndex(), 3);
    EXPECT_EQ(page.cboComando()->currentText(), "Seleziona");
    EXPECT_EQ(page.cboTipologia()->currentText(), QString::fromUtf8("Numeri pi\u00f9 ritardatari"));
    EXPECT_EQ(page.txtDal()->text(), "1");
    EXPECT_EQ(page.txtAl()->text(), "30");
}

// The new rule is found by the identifier SQLite gave its insert, not by the highest identifier of the table.
TEST_F(RuleEditingTest, NewRuleIsSelectedByItsOwnIdentifier) {
    const qint64 alfa = addAlgorithm("Alfa");
    const qint64 other = addAlgorithm("Beta");
    run(QStringLiteral("create trigger shadow after insert on AL02_REGOLE when new.AL02_ID_AL01 = %1 begin "
                       "insert into AL02_REGOLE (AL02_ID_AL01, AL02_POS) values (%2, 1); end;")
            .arg(alfa)
            .arg(other));
    page.RefreshData();
    selectAlgorithm(alfa);
    page.cmdNuovaRegola()->Push();
    ASSERT_EQ(page.grdRegole()->rowCount(), 1);
    EXPECT_EQ(page.grdRegole()->listIndex(), 0);
    EXPECT_EQ(selectedRuleId(),
              value(QStringLiteral("select AL02_ID from AL02_REGOLE where AL02_ID_AL01 = %1").arg(alfa)).toLongLong());
    EXPECT_TRUE(page.cmdSalvaRegola()->isEnabled());
}

// The range is clamped when the rule is saved, also while its field keeps the focus; a range whose start lies
// after its end is stored as typed, and the fields of a typology without a range are stored all the same.
TEST_F(RuleEditingTest, SaveStoresTheFieldsClamped) {
    const qint64 alfa = addAlgorithm("Alfa");
    const qint64 rule = addRule(alfa, 1);
    page.RefreshData();
    const struct {
        int command;
        int typology;
        const char* from;
        const char* to;
        const char* stored;
    } cases[] = {
        {1, 4, "", "56", "1,4,1,55"},
        {2, 0, "07", "99", "2,0,7,55"},
        {0, 4, "9", "3", "0,4,9,3"},
        {3, 3, "0", "12", "3,3,1,12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        editFields(c.command, c.typology, c.from, c.to);
        page.cmdSalvaRegola()->Push();
        EXPECT_EQ(storedValues(rule), c.stored);
        EXPECT_EQ(selectedRuleId(), rule);
    }
    EXPECT_EQ(page.txtDal()->text(), "1");
    EXPECT_TRUE(dialogs.isEmpty());
}

// A paste over "Dal" or "Al" keeps its first two characters; a shorter one is taken whole.
TEST_F(RuleEditingTest, APasteIntoARangeFieldKeepsItsFirstTwoCharacters) {
    addRule(addAlgorithm("Alfa"), 1);
    page.RefreshData();
    const struct {
        QLineEdit* field;
        const char* pasted;
        const char* shown;
    } cases[] = {{page.txtDal(), "1234", "12"}, {page.txtAl(), "567", "56"}, {page.txtAl(), "8", "8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        ASSERT_TRUE(c.field->isEnabled());
        pasting::pasteOver(*c.field, QString::fromLatin1(c.pasted));
        EXPECT_EQ(c.field->text(), c.shown);
    }
}

TEST_F(RuleEditingTest, SaveKeepsAStoredCodeThatNoRowShows) {
    const qint64 alfa = addAlgorithm("Alfa");
    const qint64 rule = addRule(alfa, 1, 9, 12, 4, 5);
    page.RefreshData();
    page.txtAl()->setText("8");
    page.cmdSalvaRegola()->Push();
    EXPECT_EQ(storedValues(rule), "9,12,4,8");
}

// Moving the third of five rules down exchanges its position with the fourth's; the pending edits go into the
// moved rule only, and it stays selected in its new row.
TEST_F(RuleEditingTest, MoveExchangesPositionsAndStoresTheEditsIntoTheMovedRuleOnly) {
    const qint64 alfa = addAlgorithm("Alfa");
    qint64 ids[5];
    for (int k = 0; k < 5; ++k)
        ids[k] = addRule(alfa, k + 1, 0, 1, k + 1, k + 10);
    page.RefreshData();
    page.grdRegole()->setListIndex(2);
    editFields(2, 4, "70", "8");
    page.cmdGiu()->Push();
    EXPECT_EQ(storedRules(alfa), (QStringList{QString::number(ids[0]) + "@1", QString::number(ids[1]) + "@2",
                                              QString::number(ids[3]) + "@3", QString::number(ids[2]) + "@4",
                                              QString::number(ids[4]) + "@5"}));
    EXPECT_EQ(storedValues(ids[2]), "2,4,55,8");
    EXPECT_EQ(storedValues(ids[3]), "0,1,4,13");
    EXPECT_EQ(page.grdRegole()->listIndex(), 3);
    EXPECT_EQ(selectedRuleId(), ids[2]);
    EXPECT_EQ(page.txtDal()->text(), "55");
}

// Positions need not follow each other: deleting leaves a gap, moves exchange whatever values the rules hold and
// a new rule still goes after the highest.
TEST_F(RuleEditingTest, DeleteLeavesAGapThatMovesAndNewRulesHandle) {
    const qint64 alfa = addAlgorithm("Alfa");
    const qint64 first = addRule(alfa, 1);
    const qint64 middle = addRule(alfa, 2);
    const qint64 last = addRule(alfa, 3);
    page.RefreshData();
    page.grdRegole()->setListIndex(rowOfRule(middle));
    page.cmdEliminaRegola()->Push();
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(storedRules(alfa), (QStringList{QString::number(first) + "@1", QString::number(last) + "@3"}));
    EXPECT_EQ(page.grdRegole()->listIndex(), 0);

    page.grdRegole()->setListIndex(1);
    page.cmdSu()->Push();
    EXPECT_EQ(storedRules(alfa), (QStringList{QString::number(last) + "@1", QString::number(first) + "@3"}));
    EXPECT_EQ(selectedRuleId(), last);
    EXPECT_FALSE(page.cmdSu()->isEnabled());

    page.cmdNuovaRegola()->Push();
    EXPECT_EQ(value(QStringLiteral("select AL02_POS from AL02_REGOLE where AL02_ID = %1").arg(selectedRuleId())),
              "4.0");
}

TEST_F(RuleEditingTest, DeletingTheOnlyRuleEmptiesTheList) {
    addRule(addAlgorithm("Alfa"), 1);
    page.RefreshData();
    page.cmdEliminaRegola()->Push();
    EXPECT_EQ(page.grdRegole()->rowCount(), 0);
    EXPECT_EQ(value("select count(*) from AL02_REGOLE"), "0");
    EXPECT_FALSE(page.cmdEliminaRegola()->isEnabled());
}

// A write the database refuses is told to the player with the operation's title, changes nothing stored (a move
// whose second write fails undoes its first), shows no success message, and leaves the lists and the fields as
// they were.
TEST_F(RuleEditingTest, RefusedWritesAreReportedAndChangeNothing) {
    const qint64 alfa = addAlgorithm("Alfa", "2024-01-15", "descrizione");
    const qint64 first = addRule(alfa, 1, 0, 0, 1, 30);
    const qint64 second = addRule(alfa, 2, 1, 4, 5, 9);
    const QString stored = "select group_concat(AL02_ID || ':' || AL02_POS || ':' || AL02_COMANDO || ':' || AL02_DAL, "
                           "';') || '|' || (select group_concat(AL01_NOME || AL01_DESCR) from AL01_ALGORITMI) "
                           "from AL02_REGOLE";
    const QString before = value(stored);
    struct Case {
        QString title;
        QString trigger;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Nuova regola", "before insert on AL02_REGOLE", [&] { page.cmdNuovaRegola()->Push(); }},
        {"Salva regola", "before update on AL02_REGOLE", [&] { page.cmdSalvaRegola()->Push(); }},
        {"Sposta regola", QStringLiteral("before update on AL02_REGOLE when old.AL02_ID = %1").arg(second),
         [&] { page.cmdGiu()->Push(); }},
        {"Elimina regola", "before delete on AL02_REGOLE", [&] { page.cmdEliminaRegola()->Push(); }},
        {"Salva algoritmo", "before update on AL01_ALGORITMI", [&] { page.cmdSalvaAgoritmo()->Push(); }},
        {"Elimina Algoritmo", "before delete on AL01_ALGORITMI", [&] { page.cmdEliminaAlgoritmo()->Push(); }},
        {"Nuovo algoritmo", "before insert on AL01_ALGORITMI",
         [&] {
             page.cmdNuovoAlgoritmo()->Push();
             host.hostWindow()->findChildren<wNomeAlgoritmo*>().last()->cmdSalva->Push();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        page.RefreshData();
        editFields(2, 6, "11", "22");
        page.txtNome()->setText("Nome nuovo");
        run(QStringLiteral("create trigger refuse %1 begin select raise(abort, 'rifiutato'); end;").arg(c.trigger));
        dialogs.clear();
        c.act();
        run(QStringLiteral("drop trigger refuse;"));
        ASSERT_FALSE(dialogs.isEmpty());
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(dialogs.last().message, "Operazione non riuscita");
        EXPECT_TRUE(dialogs.last().explanation.endsWith(QString::fromUtf8("Nessun dato \u00e8 stato modificato.")));
        EXPECT_TRUE(dialogs.last().explanation.contains("\nMotivo: errore del database (rifiutato).\n"));
        EXPECT_FALSE(takeDialogTitles().contains("Algoritmo Eliminato"));
        EXPECT_EQ(value(stored), before);
        EXPECT_EQ(selectedRuleId(), first);
        EXPECT_EQ(page.txtAl()->text(), "22");
        EXPECT_EQ(page.txtNome()->text(), "Nome nuovo");
    }
}

} // namespace
