/*
 * Checks the algorithm list of the page together with the creation page's menu that mirrors it,
 * working on a database filled by the fixture. A typical test stores rows straight in the
 * database, calls RefreshData so that the page reads them, then edits fields or pushes buttons and
 * compares both the widgets and the stored rows. Rows stored behind the page's back show up only
 * after a reload. Message dialogs are answered at once with the fixture's answer and recorded in
 * dialogs, so no test waits for a user.
 */
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/wNomeAlgoritmo.h"

#include "AlgorithmsTestSupport.h"

namespace {

using AlgorithmListTest = AlgorithmsPageTest;

// The menu's rows: text and the identifier in the row's record.
QStringList menuRows(const QComboBox& menu) {
    QStringList rows;
    for (int row = 0; row < menu.count(); ++row)
        rows.append(menu.itemText(row) + "#" + menu.itemData(row).toMap().value("AL01_ID").toString());
    return rows;
}

// Gives the list in the same "text#identifier" form as menuRows, so the two can be compared
// directly. The name is trimmed here because the list cell keeps the stored outer spaces ("  Alfa
// ") while the menu shows "Alfa".
QStringList listRows(const ListGrid& list) {
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows.append(list.cell(row, 2).trimmed() + "#" + list.cell(row, 0));
    return rows;
}

TEST_F(AlgorithmListTest, EmptyTableLeavesNothingSelectedAndTheMenuEmpty) {
    // An entry already in the menu proves that the reload clears it, rather than merely adding
    // nothing.
    menu.addItem("left over");
    QSignalSpy refreshed(&page, &contAlgoritmi::AfterRefreshData);
    page.RefreshData();
    EXPECT_EQ(page.grdAlgoritmi()->rowCount(), 0);
    EXPECT_EQ(menu.count(), 0);
    // The signal stays silent when no algorithm is found; a reload that lists rows emits it once.
    EXPECT_EQ(refreshed.count(), 0);
    EXPECT_EQ(page.grdAlgoritmi()->heading(2), "Nome");
    // Column 0 holds the identifier and has width 0, so the user sees date, name and description
    // only.
    EXPECT_EQ(page.grdAlgoritmi()->columnWidths(), "0,80,200,*");
    for (QWidget* control : std::initializer_list<QWidget*>{page.txtNome(), page.txtDescrizione(),
                                                            page.cmdSalvaAgoritmo(), page.cmdEliminaAlgoritmo(),
                                                            page.cmdNuovaRegola()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

// The list and the menu show the same algorithms in name order, each menu row carrying its algorithm's stored row;
// the first algorithm is selected and its name and description fill the fields.
TEST_F(AlgorithmListTest, ReloadListsByNameAndTheMenuMirrorsTheList) {
    // Stored in the order Zeta, Alfa, Beta, so that neither the insertion order nor the
    // identifiers agree with the expected name order.
    const qint64 zeta = addAlgorithm("Zeta", "2023-12-31", "ultima");
    const qint64 alfa = addAlgorithm("  Alfa ", "2024-02-09", "prima");
    const qint64 beta = addAlgorithm("Beta", "", "senza data");
    QSignalSpy refreshed(&page, &contAlgoritmi::AfterRefreshData);
    page.RefreshData();
    EXPECT_EQ(refreshed.count(), 1);
    const ListGrid& list = *page.grdAlgoritmi();
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ((QStringList{list.cell(0, 0), list.cell(0, 1), list.cell(0, 2), list.cell(0, 3)}),
              (QStringList{QString::number(alfa), "09/02/2024", "  Alfa ", "prima"}));
    // Beta was stored with an empty date, which shows as a blank cell.
    EXPECT_EQ(list.cell(1, 1), "");
    EXPECT_EQ(listRows(list), (QStringList{"Alfa#" + QString::number(alfa), "Beta#" + QString::number(beta),
                                           "Zeta#" + QString::number(zeta)}));
    EXPECT_EQ(menuRows(menu), listRows(list));
    EXPECT_EQ(menu.itemData(2).toMap(), list.rowTag(2));
    // A QVariantMap returns its keys sorted, so this comparison does not depend on the column
    // order of the page's query.
    EXPECT_EQ(menu.itemData(2).toMap().keys(), (QStringList{"AL01_DATA", "AL01_DESCR", "AL01_ID", "AL01_NOME"}));
    EXPECT_EQ(list.listIndex(), 0);
    EXPECT_EQ(menu.currentIndex(), 0);
    EXPECT_EQ(page.txtNome()->text(), "  Alfa ");
    EXPECT_EQ(page.txtDescrizione()->toPlainText(), "prima");
    EXPECT_TRUE(page.cmdNuovaRegola()->isEnabled());
    EXPECT_TRUE(page.cmdEliminaAlgoritmo()->isEnabled());
}

// The player's choice in the creation page survives a reload while its algorithm exists.
TEST_F(AlgorithmListTest, ReloadKeepsTheMenuChoiceWhileItsAlgorithmExists) {
    addAlgorithm("Alfa");
    const qint64 beta = addAlgorithm("Beta");
    addAlgorithm("Gamma");
    page.RefreshData();
    // Row 1 is Beta. Adding "Aaa" moves Beta to row 2 and puts Alfa in row 1, so the check fails
    // if the reload restores the row number instead of the algorithm.
    menu.setCurrentIndex(1);
    addAlgorithm("Aaa");
    page.RefreshData();
    EXPECT_EQ(menu.currentText(), "Beta");
    EXPECT_EQ(page.grdAlgoritmi()->listIndex(), 0);
    // With the chosen algorithm gone, the menu falls back to its first row.
    run(QStringLiteral("delete from AL01_ALGORITMI where AL01_ID = %1").arg(beta));
    page.RefreshData();
    EXPECT_EQ(menu.currentIndex(), 0);
    EXPECT_EQ(menu.currentText(), "Aaa");
}

// The recursive query stores 3001 names, A0001 to A3001. Zero padding makes name order equal
// number order, so the limit drops exactly A3001 and the last row, index 2999, is A3000.
TEST_F(AlgorithmListTest, OnlyTheFirst3000ByNameAreListed) {
    run("with recursive n(x) as (select 1 union all select x + 1 from n where x < 3001) "
        "insert into AL01_ALGORITMI (AL01_NOME) select printf('A%04d', x) from n;");
    page.RefreshData();
    EXPECT_EQ(page.grdAlgoritmi()->rowCount(), 3000);
    EXPECT_EQ(menu.count(), 3000);
    EXPECT_EQ(menu.itemText(2999), "A3000");
}

// The proposed name counts on from the highest identifier, whatever was deleted below it.
TEST_F(AlgorithmListTest, NewAlgorithmProposesTheNextNumberAndStoresTheConfirmedName) {
    page.cmdNuovoAlgoritmo()->Push();
    auto* dialog = host.hostWindow()->findChild<wNomeAlgoritmo*>();
    ASSERT_NE(dialog, nullptr);
    // On an empty table the proposed number is 0, and closing the dialog without saving stores
    // nothing.
    EXPECT_EQ(dialog->txtNome->text(), "Algoritmo n.0");
    dialog->cmdClose->Push();
    EXPECT_EQ(value("select count(*) from AL01_ALGORITMI"), "0");

    for (int k = 0; k < 7; ++k)
        addAlgorithm(QStringLiteral("Vecchio %1").arg(k));
    // Identifiers 1 to 7 were given out and only 7 remains. The proposal must be 7 + 1 = 8;
    // counting the rows would give 2.
    run("delete from AL01_ALGORITMI where AL01_ID < 7");
    page.cmdNuovoAlgoritmo()->Push();
    // The dialog closed earlier may still be a child of the window, so the newest one is taken.
    dialog = host.hostWindow()->findChildren<wNomeAlgoritmo*>().last();
    EXPECT_EQ(dialog->txtNome->text(), "Algoritmo n.8");
    dialog->txtNome->setText("  Il mio  ");
    dialog->cmdSalva->Push();
    const QDate today = QDate::currentDate();
    // The confirmed name is stored trimmed, the date in ISO form, and the description is generated
    // with the long date of the default locale. The list shows the same date as dd/MM/yyyy.
    EXPECT_EQ(value("select AL01_DATA || '|' || AL01_NOME || '|' || AL01_DESCR from AL01_ALGORITMI "
                    "where AL01_ID = 8"),
              today.toString("yyyy-MM-dd") + "|Il mio|Algoritmo salvato in data " +
                  QLocale().toString(today, QLocale::LongFormat));
    EXPECT_EQ(menu.itemText(0), "Il mio");
    EXPECT_EQ(page.grdAlgoritmi()->cell(0, 1), today.toString("dd/MM/yyyy"));
}

TEST_F(AlgorithmListTest, SaveStoresTheTrimmedFieldsAndKeepsTheDate) {
    const qint64 id = addAlgorithm("Alfa", "2024-01-15", "vecchia");
    page.RefreshData();
    // The apostrophe would end an SQL text literal early if it reached the statement unescaped, so
    // this name also checks the quoting.
    page.txtNome()->setText("  Zeta l'ultimo ");
    page.txtDescrizione()->setPlainText("\n nuova descrizione \n");
    page.cmdSalvaAgoritmo()->Push();
    EXPECT_EQ(value(QStringLiteral("select AL01_DATA || '|' || AL01_NOME || '|' || AL01_DESCR from AL01_ALGORITMI "
                                   "where AL01_ID = %1")
                        .arg(id)),
              "2024-01-15|Zeta l'ultimo|nuova descrizione");
    EXPECT_EQ(page.grdAlgoritmi()->cell(0, 1), "15/01/2024");
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(AlgorithmListTest, FieldsAreCutToTheirLengthWhenTheyLoseTheFocus) {
    addAlgorithm("Alfa");
    page.RefreshData();
    page.txtNome()->setText(QString(300, 'n'));
    loseFocus(page.txtNome());
    EXPECT_EQ(page.txtNome()->text(), QString(255, 'n'));
    page.txtDescrizione()->setPlainText(QString(1200, 'd'));
    loseFocus(page.txtDescrizione());
    EXPECT_EQ(page.txtDescrizione()->toPlainText(), QString(1000, 'd'));
    // Losing the focus shortens only the text in the fields; the database keeps the old name until
    // the algorithm is saved.
    EXPECT_EQ(value("select AL01_NOME from AL01_ALGORITMI"), "Alfa");
}

TEST_F(AlgorithmListTest, DeleteAsksThenRemovesTheAlgorithmAndItsRules) {
    const qint64 alfa = addAlgorithm("Alfa");
    const qint64 beta = addAlgorithm("Beta");
    addRule(alfa, 1);
    addRule(alfa, 2);
    addRule(beta, 1);
    page.RefreshData();

    answer = false;
    page.cmdEliminaAlgoritmo()->Push();
    // Taking the titles also empties the record, so dialogs[0] and dialogs[1] below belong to the
    // second, confirmed attempt.
    EXPECT_EQ(takeDialogTitles(), QStringList{"Elimina Algoritmo"});
    EXPECT_EQ(value("select count(*) from AL02_REGOLE"), "3");

    answer = true;
    page.cmdEliminaAlgoritmo()->Push();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].explanation, QString::fromUtf8("Stai per eliminare questo algoritmo.\n\nSe prosegui non potrai "
                                                        "pi\u00f9 recuperarlo.\n\nSicuro di voler cancellare?"));
    EXPECT_EQ(dialogs[1].title, "Algoritmo Eliminato");
    EXPECT_EQ(dialogs[1].explanation, QString::fromUtf8("L'algoritmo \u00e8 stato eliminato."));
    EXPECT_EQ(value(QStringLiteral("select count(*) from AL02_REGOLE where AL02_ID_AL01 = %1").arg(alfa)), "0");
    // The one rule left is Beta's: the deletion is limited to the rules of the chosen algorithm.
    EXPECT_EQ(value("select count(*) from AL02_REGOLE"), "1");
    EXPECT_EQ(menuRows(menu), QStringList{"Beta#" + QString::number(beta)});
}

// The fixture's default answer is true, so the question is confirmed without setting it. Removing
// the last algorithm must also clear the rule list, the menu and the name field, and disable the
// rule buttons.
TEST_F(AlgorithmListTest, DeletingTheLastAlgorithmEmptiesThePage) {
    const qint64 alfa = addAlgorithm("Alfa");
    addRule(alfa, 1);
    page.RefreshData();
    ASSERT_EQ(page.grdRegole()->rowCount(), 1);
    page.cmdEliminaAlgoritmo()->Push();
    EXPECT_EQ(page.grdAlgoritmi()->listIndex(), -1);
    EXPECT_EQ(page.grdRegole()->rowCount(), 0);
    EXPECT_EQ(menu.count(), 0);
    EXPECT_EQ(page.txtNome()->text(), "");
    EXPECT_FALSE(page.cmdNuovaRegola()->isEnabled());
    EXPECT_FALSE(page.cmdSalvaRegola()->isEnabled());
}

} // namespace
