/*
 * Develops stored matrices into systems through the page's own controls, then checks the
 * development grid, the message dialogs and the user database. A test stores a matrix with
 * addMatrix and calls RefreshData to list it before it chooses numbers and pushes cmdSviluppo.
 * Saving needs a development first and can go on after cmdSalva is pushed, so the fixture waits
 * for isSaving to turn false before results are read back.
 */
#include "FullDisk.h"
#include "MatricesTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "data/userDB.h"
#include "matrices/contMatrici.h"
#include "platform/ListGrid.h"
#include "platform/RecordSet.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/wNomeSistema.h"

namespace {

using MatrixRules::Positions;

class MatrixDevelopTest : public MatricesPageTest {
protected:
    // Clears the board first, so that the given numbers are the whole selection whatever an
    // earlier call left there.
    void choose(std::initializer_list<int> numbers) {
        page().cmdAzzera()->Push();
        for (const int n : numbers)
            page().oNumeri()->SelezionaNumero(n);
    }

    int selectedCount() {
        page().oNumeri()->GetNumeriStats();
        return page().oNumeri()->TotNumSelezionati;
    }

    std::vector<QStringList> developedRows() {
        std::vector<QStringList> rows;
        for (int row = 0; row < page().grdSviluppo()->rowCount(); ++row)
            rows.push_back(rowCells(*page().grdSviluppo(), row));
        return rows;
    }

    // The name dialog that the save has shown within the main window, if any.
    wNomeSistema* nameDialog() { return host->hostWindow()->findChild<wNomeSistema*>(); }
    // Confirms the name dialog and waits until the page has shown how the save went.
    bool confirmAndWaitForTheSave() {
        // The name dialog must be open here, so callers assert that before they call.
        nameDialog()->cmdSalva->Push();
        // The wait processes events while it polls, so the page can learn how the save ended;
        // false means that it was still running after 60 seconds.
        return QTest::qWaitFor([this] { return !page().isSaving(); }, 60000);
    }
};

TEST_F(MatrixDevelopTest, EachPositionBecomesThatChosenNumber) {
    addMatrix("Sette", 7, 3, {{1, 2, 3, 4, 5}, {3, 4, 5, 6, 7}, {7, 1, 6, 2, 5}});
    page().RefreshData(0, QString());
    // Position p stands for the p-th smallest chosen number, not the p-th one picked. In order
    // they are 3, 9, 14, 22, 31, 40, 55, so {7, 1, 6, 2, 5} gives 55, 3, 40, 9, 31, unsorted.
    choose({55, 3, 40, 9, 22, 31, 14});

    page().cmdSviluppo()->Push();

    EXPECT_EQ(developedRows(), (std::vector<QStringList>{{"1°", "3", "9", "14", "22", "31"},
                                                         {"2°", "14", "22", "31", "40", "55"},
                                                         {"3°", "55", "3", "40", "9", "31"}}));
    EXPECT_TRUE(page().cmdSalvaSviluppo()->isEnabled());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MatrixDevelopTest, CountDifferentFromTheTotalIsRefusedAndKeepsThePreviousDevelopment) {
    addMatrix("Sette", 7, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    choose({1, 2, 3, 4, 5, 6, 7});
    page().cmdSviluppo()->Push();
    // Six numbers against a matrix of 7. The row developed before must outlast both the clearing
    // of the board and the refusal.
    choose({1, 2, 3, 4, 5, 6});

    page().cmdSviluppo()->Push();

    EXPECT_EQ(messages(), QStringList{"Impossibile continuare"});
    EXPECT_EQ(developedRows().size(), 1u);
    EXPECT_TRUE(page().cmdSalvaSviluppo()->isEnabled());
}

TEST_F(MatrixDevelopTest, StoredColumnOutsideTheChosenNumbersIsLeftOutAndTold) {
    const qint64 id = addMatrix("Sette", 7, 3, {{1, 2, 3, 4, 5}, {3, 4, 5, 6, 7}});
    // Keys 0.5 and 1.5 put the bad columns before and between the good ones. One holds 0, below
    // the first position, the other 8, above the total of 7; the good rows must still be numbered
    // without a gap.
    ASSERT_TRUE(user.run(QStringLiteral("insert into SS04_MATRICE (SS04_ID_SS03, SS04_POS, SS04_NUM1, SS04_NUM2, "
                                        "SS04_NUM3, SS04_NUM4, SS04_NUM5) values (%1, 0.5, 0, 1, 2, 3, 4), "
                                        "(%1, 1.5, 1, 2, 3, 4, 8);")
                             .arg(id)));
    page().RefreshData(0, QString());
    choose({10, 20, 30, 40, 50, 51, 52});

    page().cmdSviluppo()->Push();

    EXPECT_EQ(developedRows(),
              (std::vector<QStringList>{{"1°", "10", "20", "30", "40", "50"}, {"2°", "30", "40", "50", "51", "52"}}));
    ASSERT_EQ(messages(), QStringList{"Colonne non sviluppate"});
    EXPECT_TRUE(dialogs[0].explanation.startsWith("Colonne non sviluppate: 2"));
}

TEST_F(MatrixDevelopTest, RandomNumbersChooseTheMatrixTotalAfterClearingTheBoard) {
    addMatrix("Dodici", 12, 3, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    // Fifteen numbers exceed the total of 12, so a count of 12 afterwards shows that the earlier
    // choice was dropped, not added to.
    choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});

    page().cmdNumeriCasuali()->Push();

    EXPECT_EQ(selectedCount(), 12);
    EXPECT_EQ(page().lbl(8)->text(), "Numeri selezionati: 12");
    page().cmdSviluppo()->Push();
    EXPECT_EQ(developedRows().size(), 1u);
}

TEST_F(MatrixDevelopTest, RandomNumbersNeedATotalFromOneTo55) {
    addMatrix("Dodici", 12, 3);
    page().RefreshData(0, QString());
    // 0 and 56 lie just outside the range. The 7 chosen beforehand must stay, so a refusal has to
    // come before the board is cleared.
    for (const char* total : {"", "0", "-4", "56", "abc"}) {
        SCOPED_TRACE(total);
        dialogs.clear();
        choose({7});
        page().txtTotNum()->setText(total);
        page().cmdNumeriCasuali()->Push();
        EXPECT_EQ(messages(), QStringList{"Impossibile continuare"});
        // Index 0 of the result holds 0; the chosen numbers start at index 1.
        EXPECT_EQ(page().oNumeri()->GetNumeriSelezionati(), (std::vector<int>{0, 7}));
    }
    dialogs.clear();
    // A decimal total is cut, not rounded: 10.7 chooses 10 numbers.
    page().txtTotNum()->setText("10.7");
    page().cmdNumeriCasuali()->Push();
    EXPECT_EQ(selectedCount(), 10);
    page().cmdSviluppo()->Push();
    EXPECT_EQ(messages(), QStringList{"Impossibile continuare"});
}

TEST_F(MatrixDevelopTest, SavedDevelopmentReadsBackAsASavedSystem) {
    addMatrix("Sei numeri", 6, 3, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {6, 1, 5, 2, 4}});
    page().RefreshData(0, QString());
    // Typed but not stored: the saved system must show 3 and 3, so 5 and 12 would betray a save
    // that reads these fields instead of the stored matrix and the developed rows.
    page().txtConXnum()->setText("5");
    page().txtTotCol()->setText("12");
    choose({40, 3, 17, 25, 8, 51});
    page().cmdSviluppo()->Push();

    page().cmdSalvaSviluppo()->Push();
    wNomeSistema* dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtNome->text(), "Sei numeri");
    dialog->txtNome->setText("Sviluppo del sabato");
    ASSERT_TRUE(confirmAndWaitForTheSave());

    const std::unique_ptr<RecordSet> rs = userDB::GetRs_SS01(0);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->field("SS01_NOME")->stringValue(), "Sviluppo del sabato");
    EXPECT_EQ(rs->field("SS01_NUMERI")->stringValue(), "3,8,17,25,40,51");
    EXPECT_EQ(rs->field("SS01_TOT_NUMERI")->integerValue(), 6);
    EXPECT_EQ(rs->field("SS01_IDX_GARANZIA")->integerValue(), 2);
    EXPECT_EQ(rs->field("SS01_GARANZIA_DEL")->integerValue(), 3);
    EXPECT_EQ(rs->field("SS01_GARANZIA_CON")->integerValue(), 3);
    EXPECT_EQ(rs->field("SS01_TOT_COLONNE")->integerValue(), 3);
    EXPECT_EQ(rs->field("SS01_DATA")->dateValue(), DateTime(QDate::currentDate()));
    const std::optional<userDB::SavedColumns> columns = userDB::readSystemColumns(rs->field("SS01_ID")->integerValue());
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->size(), 3);
    EXPECT_EQ(columns->columnNumber(2), 3);
    EXPECT_EQ(columns->numbers(0), (userDB::SavedColumns::Numbers{3, 8, 17, 25, 40}));
    // {6, 1, 5, 2, 4} over 3, 8, 17, 25, 40, 51. The list of chosen numbers is saved in ascending
    // order, but a column keeps the order of its matrix.
    EXPECT_EQ(columns->numbers(2), (userDB::SavedColumns::Numbers{51, 3, 40, 8, 25}));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MatrixDevelopTest, CancelledNameStoresNothing) {
    addMatrix("Sei", 6, 2, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    choose({1, 2, 3, 4, 5, 6});
    page().cmdSviluppo()->Push();
    page().cmdSalvaSviluppo()->Push();
    ASSERT_NE(nameDialog(), nullptr);
    nameDialog()->cmdClose->Push();
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);
}

TEST_F(MatrixDevelopTest, ChangedBoardAsksForANewDevelopmentBeforeSaving) {
    addMatrix("Sei", 6, 2, {{1, 2, 3, 4, 5}});
    page().RefreshData(0, QString());
    choose({1, 2, 3, 4, 5, 6});
    page().cmdSviluppo()->Push();
    // Still six numbers, with 7 in place of 6: comparing counts would miss the change, so the
    // numbers themselves have to be compared.
    choose({1, 2, 3, 4, 5, 7});

    page().cmdSalvaSviluppo()->Push();

    EXPECT_EQ(messages(), QStringList{"Sviluppo da ripetere"});
    EXPECT_EQ(nameDialog(), nullptr);
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);
}

TEST_F(MatrixDevelopTest, FailedSaveStoresNoPartOfTheSystemAndIsTold) {
    addMatrix("Sei", 6, 2, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}});
    page().RefreshData(0, QString());
    choose({1, 2, 3, 4, 5, 6});
    page().cmdSviluppo()->Push();
    // Only the column inserts fail, so a count of 0 in SS01_SISTEMI shows that no system is kept
    // without its columns.
    failOn("insert", "SS02_COLONNE");

    page().cmdSalvaSviluppo()->Push();
    ASSERT_NE(nameDialog(), nullptr);
    ASSERT_TRUE(confirmAndWaitForTheSave());

    EXPECT_EQ(messages(), QStringList{"Operazione non riuscita"});
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);
}

TEST_F(MatrixDevelopTest, SaveOntoAFullDiskSaysWhyAndLeavesNoJournal) {
    addMatrix("Sei", 6, 2, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}});
    page().RefreshData(0, QString());
    choose({1, 2, 3, 4, 5, 6});
    page().cmdSviluppo()->Push();
    FullDisk disk(QFileInfo(user.path()).absolutePath(), 0);
    // Connects again once the disk is full, so that the save works through a connection opened in
    // that state.
    userDB::uDB = user.connect();

    page().cmdSalvaSviluppo()->Push();
    ASSERT_NE(nameDialog(), nullptr);
    ASSERT_TRUE(confirmAndWaitForTheSave());

    ASSERT_EQ(messages(), QStringList{"Operazione non riuscita"});
    EXPECT_EQ(dialogs[0].explanation, "Il sistema non è stato salvato.\nMotivo: il disco è pieno.\n\n"
                                      "Nessun dato è stato modificato.");
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);
    EXPECT_FALSE(QFile::exists(user.path() + "-journal"));
}

} // namespace
