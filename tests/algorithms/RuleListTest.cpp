/*
 * Checks the rule list of the algorithms page through its widgets: the rows the grid shows, the
 * controls that are enabled and what the range fields hold. Where rows matter, a test first stores
 * algorithms and rules with the fixture's helpers, then has the page read them with RefreshData or
 * RefreshDataRegole, and looks at the grid, combos and buttons after that. The last test adds a
 * second connection that locks the database, to see the page keep its rows and catch up.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "data/DbSQLite.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"

#include "AlgorithmsTestSupport.h"

namespace {

using RuleListTest = AlgorithmsPageTest;

// The eight rule controls, in the order the page enables them.
std::vector<QWidget*> ruleControls(const contAlgoritmi& page) {
    return {page.cboComando(), page.cboTipologia(),     page.txtDal(), page.txtAl(),
            page.cmdSalvaRegola(), page.cmdEliminaRegola(), page.cmdSu(),  page.cmdGiu()};
}

AL01_ALGORITMI algorithm(qint64 id) {
    AL01_ALGORITMI algoritmo;
    algoritmo.AL01_ID = id;
    return algoritmo;
}

// Returns an optional so that a call can stand opposite std::nullopt in one conditional
// expression, as the table of cases below needs.
std::optional<AL02_REGOLE> rule(qint64 id) {
    AL02_REGOLE regola;
    regola.AL02_ID = id;
    return regola;
}

TEST_F(RuleListTest, AlgorithmWithoutRulesShowsOnlyTheHeadings) {
    addAlgorithm("Alfa");
    QSignalSpy refreshed(&page, &contAlgoritmi::AfterRefreshDataRegole);
    page.RefreshData();
    EXPECT_EQ(page.grdRegole()->rowCount(), 0);
    EXPECT_EQ(page.grdRegole()->listIndex(), -1);
    // The first two columns have no width, so the text a player sees starts at column 2 and the
    // range is in columns 4 and 5.
    EXPECT_EQ(page.grdRegole()->columnWidths(), "0,0,200,*,60,60");
    EXPECT_EQ(page.grdRegole()->heading(4), "Da");
    EXPECT_EQ(refreshed.count(), 0);
    for (QWidget* control : ruleControls(page))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(page.cmdNuovaRegola()->isEnabled());
}

TEST_F(RuleListTest, ReloadListsTheRulesInPositionOrderAndShowsTheFirst) {
    const qint64 alfa = addAlgorithm("Alfa");
    // Stored before the rule at position 1, so that the order of insertion differs from the order
    // of position. After the algorithm come the position, the command code, the typology code and
    // the two ends of the range.
    addRule(alfa, 5, 2, 4, 10, 20);
    addRule(alfa, 1, 1, 1, 3, 12);
    // Position 2 falls between Alfa's 1 and 5, so a list that mixed in other algorithms' rules
    // would show three rows, with this one in the middle.
    addRule(addAlgorithm("Beta"), 2);
    QSignalSpy refreshed(&page, &contAlgoritmi::AfterRefreshDataRegole);
    page.RefreshData();
    EXPECT_EQ(refreshed.count(), 1);
    ASSERT_EQ(page.grdRegole()->rowCount(), 2);
    EXPECT_EQ(ruleRow(0), (QStringList{"Deseleziona", QString::fromUtf8("Numeri pi\u00f9 frequenti"), "3", "12"}));
    EXPECT_EQ(ruleRow(1), (QStringList{"Disabilita", "Numeri esatti", "10", "20"}));
    // The row keeps the stored position: the second row still says 5, not 2.
    EXPECT_EQ(page.grdRegole()->rowTag(1).value("AL02_POS").toDouble(), 5.0);
    EXPECT_EQ(page.grdRegole()->listIndex(), 0);
    EXPECT_EQ(page.cboComando()->currentIndex(), 1);
    EXPECT_EQ(page.cboTipologia()->currentIndex(), 1);
    EXPECT_EQ(page.txtDal()->text(), "3");
    EXPECT_EQ(page.txtAl()->text(), "12");
    EXPECT_TRUE(page.cmdSalvaRegola()->isEnabled());
}

// "Sposta prima" is off on the first row, "Sposta dopo" on the last; a rule that is not listed selects nothing.
TEST_F(RuleListTest, MoveButtonsFollowTheSelectedRowsPlace) {
    const qint64 alfa = addAlgorithm("Alfa");
    const qint64 only = addAlgorithm("Beta");
    // A braced list is evaluated from left to right, so ids[0], ids[1] and ids[2] are the rules at
    // positions 1, 2 and 7, that is rows 0, 1 and 2.
    const qint64 ids[] = {addRule(alfa, 1), addRule(alfa, 2), addRule(alfa, 7)};
    const qint64 single = addRule(only, 1);
    page.RefreshData();
    struct Case {
        qint64 algorithm;
        qint64 rule; // 0: none given
        int selectedRow;
        bool up;
        bool down;
    };
    // Alfa's three rows give the first, middle and last place; Beta's only row is first and last
    // at once, so both buttons are off. The last case asks for Beta's rule in Alfa's list, where
    // it matches no row.
    const Case cases[] = {
        {alfa, 0, 0, false, true},        {alfa, ids[1], 1, true, true}, {alfa, ids[2], 2, true, false},
        {only, single, 0, false, false},  {alfa, single, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "algorithm " << c.algorithm << " rule " << c.rule);
        page.RefreshDataRegole(algorithm(c.algorithm), c.rule != 0 ? rule(c.rule) : std::nullopt);
        EXPECT_EQ(page.grdRegole()->listIndex(), c.selectedRow);
        EXPECT_EQ(page.cmdSu()->isEnabled(), c.up);
        EXPECT_EQ(page.cmdGiu()->isEnabled(), c.down);
        EXPECT_EQ(page.cmdSalvaRegola()->isEnabled(), c.selectedRow >= 0);
    }
    // A click does what a reload does.
    page.RefreshDataRegole(algorithm(alfa), std::nullopt);
    // The reload before this selected row 0, where the two buttons are the other way round, so
    // states left over from it would fail both checks.
    page.grdRegole()->setListIndex(2);
    EXPECT_TRUE(page.cmdSu()->isEnabled());
    EXPECT_FALSE(page.cmdGiu()->isEnabled());
}

// The twins and the decades have no range: the list shows none and the range fields and labels are hidden, keeping
// their values; every other typology shows them.
TEST_F(RuleListTest, TypologiesWithoutARangeHideIt) {
    const qint64 alfa = addAlgorithm("Alfa");
    // Positions follow the typology codes, so the grid row equals the code. Typology 3, for
    // example, is at position 4 on row 3, with the range 4 to 23.
    for (int typology = 0; typology < 8; ++typology)
        addRule(alfa, typology + 1, 0, typology, typology + 1, typology + 20);
    page.RefreshData();
    // isVisible is false for every child of a window that is not shown, so without this the ranged
    // typologies would fail.
    page.show();
    for (int typology = 0; typology < 8; ++typology) {
        SCOPED_TRACE(typology);
        const bool ranged = typology != 3 && typology != 7;
        page.grdRegole()->setListIndex(typology);
        EXPECT_EQ(page.grdRegole()->cell(typology, 4), ranged ? QString::number(typology + 1) : QString());
        EXPECT_EQ(page.grdRegole()->cell(typology, 5), ranged ? QString::number(typology + 20) : QString());
        for (QWidget* control : std::initializer_list<QWidget*>{page.lbl(6), page.lbl(7), page.txtDal(), page.txtAl()})
            EXPECT_EQ(control->isVisible(), ranged) << control->objectName().toStdString();
        // Also checked while the field is hidden: for typology 3 the cell is empty but the field
        // still holds 4.
        EXPECT_EQ(page.txtDal()->text(), QString::number(typology + 1));
    }
}

TEST_F(RuleListTest, CodesThatNameNoRowShowEmptyCells) {
    const qint64 alfa = addAlgorithm("Alfa");
    // Command 9 and typology 12 match no entry of the combos. The range is still listed and shown,
    // since such a typology is not one of those that hide it.
    addRule(alfa, 1, 9, 12, 4, 5);
    page.RefreshData();
    EXPECT_EQ(ruleRow(0), (QStringList{"", "", "4", "5"}));
    EXPECT_EQ(page.cboComando()->currentIndex(), -1);
    EXPECT_EQ(page.cboTipologia()->currentIndex(), -1);
    // This test does not show the page, so it asks whether the field would be visible if the page
    // were.
    EXPECT_TRUE(page.txtDal()->isVisibleTo(&page));
}

// Needs no page: CheckNumero rewrites the field it is given, so the text left there is the result.
// Text without a number becomes 1, 56 comes down to 55, and a valid number is written back in
// plain form, 07 as 7.
TEST(CheckNumero, ClampsToAWholeNumberFrom1To55) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"", "1"},   {"0", "1"},  {"-3", "1"}, {"ab", "1"}, {"07", "7"},
                 {"7", "7"},  {"55", "55"}, {"56", "55"}, {"99", "55"}, {"4.", "4"}};
    QLineEdit field;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field.setText(c.typed);
        contAlgoritmi::CheckNumero(field);
        EXPECT_EQ(field.text(), c.kept);
    }
}

TEST_F(RuleListTest, RangeFieldsAreClampedWhenTheyLoseTheFocus) {
    page.txtDal()->setText("0");
    page.txtAl()->setText("70");
    loseFocus(page.txtDal());
    loseFocus(page.txtAl());
    EXPECT_EQ(page.txtDal()->text(), "1");
    EXPECT_EQ(page.txtAl()->text(), "55");
}

// On the rollback journal a long write of the program's own locks readers out for most of its length: the list and
// the creation page's menu keep what they show, the rules of an algorithm selected meanwhile are listed once the write
// is over, and so is the list.
TEST_F(RuleListTest, DuringALongWriteOnTheRollbackJournalTheListsAreReadOnceItIsOver) {
    addAlgorithm("Alfa");
    const qint64 beta = addAlgorithm("Beta");
    addRule(beta, 1);
    addRule(beta, 2);
    page.RefreshData();
    std::unique_ptr<DbSQLite> saver = user.connect();
    const auto lockedOut = [&saver](const QString& sql) {
        // The hold goes back to the caller, because it must last as long as the transaction opened
        // on the next line; ended here, it would announce the write as over while the lock still
        // stands.
        Database::WriteHold hold = saver->holdWrites(QStringLiteral("è in corso il salvataggio di un sistema"));
        // The transaction stays open after this call, and until the commit no other connection can
        // read the file.
        EXPECT_TRUE(saver->execute(QStringLiteral("begin exclusive; ") + sql));
        return hold;
    };

    Database::WriteHold hold = lockedOut(QStringLiteral("select 1;"));
    selectAlgorithm(beta);
    EXPECT_EQ(page.grdRegole()->rowCount(), 0);
    // Commit first, then end the hold: the page reads again once the hold ends, and the file must
    // be readable by then.
    ASSERT_TRUE(saver->execute(QStringLiteral("commit;")));
    hold = {};
    // The rules arrive through the event loop, which this wait keeps running, so they cannot be
    // checked right after the hold ends.
    EXPECT_TRUE(QTest::qWaitFor([this] { return page.grdRegole()->rowCount() == 2; }, 10000));

    // Gamma is not committed yet, so the list must stay at two rows and reach three only after the
    // commit.
    hold = lockedOut(QStringLiteral("insert into AL01_ALGORITMI (AL01_NOME) values ('Gamma');"));
    page.RefreshData();
    EXPECT_EQ(page.grdAlgoritmi()->rowCount(), 2) << "the rows shown stay";
    EXPECT_EQ(menu.count(), 2);
    ASSERT_TRUE(saver->execute(QStringLiteral("commit;")));
    hold = {};
    EXPECT_TRUE(QTest::qWaitFor([this] { return page.grdAlgoritmi()->rowCount() == 3 && menu.count() == 3; }, 10000));
    // Being locked out is no error to the player: no dialog was shown during either write.
    EXPECT_EQ(takeDialogTitles(), QStringList());
}

} // namespace
