// The list of saved systems and the selected system's numbers and columns.
#include "SavedTestSupport.h"
#include "SqliteGate.h"
#include "SqliteTestFile.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "data/userDB.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "saved/SystemColumnsLoad.h"
#include "ui/CustButton.h"

namespace {

using ListTest = SavedPageTest;

// The seven buttons that act on the selected system. The tests go through this one list, so a new
// command of that kind has to be added here to be covered.
std::vector<CustButton*> commands(const contSistemiSalvati& page) {
    return {page.cmdCaricaSistema(), page.cmdEliminaSistema(),  page.cmdRinominaSistema(), page.cmdVerificaSistema(),
            page.cmdEsportaCSV(),    page.cmdStampaProspetto(), page.cmdStampaSistema()};
}

void expectCommandsEnabled(const contSistemiSalvati& page, bool enabled) {
    for (const CustButton* button : commands(page)) {
        // Without the trace a failure in the loop would not tell which button had the wrong state.
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->isEnabled(), enabled);
    }
}

TEST_F(ListTest, WithoutSavedSystemsTheListIsLaidOutEmptyAndTheCommandsAreOff) {
    page = std::make_unique<contSistemiSalvati>();
    // Connected before open(), so a signal sent during the opening would be counted as well as one
    // from the refresh.
    QSignalSpy refreshed(page.get(), &contSistemiSalvati::AfterRefreshData);
    page->open();
    page->RefreshData(0);
    const ListGrid& list = *page->grdSistemi();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.listIndex(), -1);
    // The identifier column has width 0: it is in the grid and has a heading, but takes no room.
    // The star stands in the place of the name's width.
    EXPECT_EQ(list.columnWidths(), "0,80,*,100,100,100,100");
    EXPECT_EQ((QStringList{list.heading(0), list.heading(1), list.heading(2), list.heading(3), list.heading(4),
                           list.heading(5), list.heading(6)}),
              (QStringList{"ID", "Data", "Nome", "Tot.Numeri", "Garanzia del", "con X numeri", "Tot.Colonne"}));
    EXPECT_EQ(list.columnAlignment(0), Qt::AlignRight);
    EXPECT_EQ(list.columnAlignment(2), Qt::AlignLeft);
    EXPECT_EQ(list.columnAlignment(6), Qt::AlignHCenter);
    // The refresh ran but had no system to select, and in that case the signal is not sent. The
    // next test counts one signal for each refresh that ends with a selection.
    EXPECT_EQ(refreshed.count(), 0);
    EXPECT_EQ(page->grdColonne()->rowCount(), 0);
    expectCommandsEnabled(*page, false);
}

// The three systems are saved oldest day first, so the expected order cannot come from the saving
// order alone: the day sorts downwards, while two systems of the same day keep the order in which
// they were saved.
TEST_F(ListTest, ListsNewestDayFirstThenInSavingOrderAndSelectsTheSystemAsked) {
    const qint64 older = addSystem("Vecchio", "2024-01-05", "1,2,3,4,5", numbered({{1, 2, 3, 4, 5}}));
    const qint64 first = addSystem("Primo di marzo", "2024-03-01", "1,2,3,4,5,6", numbered({{1, 2, 3, 4, 5}}));
    const qint64 second = addSystem("Secondo di marzo", "2024-03-01", "7,8,9,10,11", numbered({{7, 8, 9, 10, 11}}));
    openPage();
    const ListGrid& list = *page->grdSistemi();
    ASSERT_EQ(list.rowCount(), 3);
    // The stored day 2024-03-01 is shown as 01/03/2024. The count 6 comes from the list
    // "1,2,3,4,5,6", and the last cell is the single column saved.
    EXPECT_EQ(rowCells(list, 0),
              (QStringList{QString::number(first), "01/03/2024", "Primo di marzo", "6", "5", "5", "1"}));
    EXPECT_EQ(rowCells(list, 1).at(2), "Secondo di marzo");
    EXPECT_EQ(rowCells(list, 2).at(2), "Vecchio");
    EXPECT_EQ(list.listIndex(), 0);
    // The row's tag carries the record's fields under their database names, so code that needs the
    // key or the raw number list reads them there and not from the cells.
    EXPECT_EQ(list.rowTag(2).value("SS01_ID").toLongLong(), older);
    EXPECT_EQ(list.rowTag(0).value("SS01_NUMERI").toString(), "1,2,3,4,5,6");
    EXPECT_EQ(list.rowTag(0).size(), 57);

    QSignalSpy refreshed(page.get(), &contSistemiSalvati::AfterRefreshData);
    // Asks for a row in the middle, for the last one, and for an identifier that no system has.
    // The unknown 9999 falls back to row 0, and it still counts as a refresh that sends the
    // signal.
    for (const auto& [asked, row] : {std::pair{second, 1}, std::pair{older, 2}, std::pair{qint64{9999}, 0}}) {
        SCOPED_TRACE(asked);
        page->RefreshData(asked);
        EXPECT_EQ(list.listIndex(), row);
        EXPECT_EQ(page->idSistemaCaricato(), list.rowTag(row).value("SS01_ID").toLongLong());
    }
    EXPECT_EQ(refreshed.count(), 3);
}

// Covers the refresh that follows a save, where 0 is passed instead of an identifier and the page
// has to find the new system through the order of the list.
TEST_F(ListTest, AfterASaveTheFirstSystemOfTheNewestDayIsSelected) {
    addSystem("Ieri", "2024-03-01", "1,2,3,4,5", numbered({{1, 2, 3, 4, 5}}));
    openPage();
    SS01_SISTEMI nuovo;
    nuovo.SS01_DATA = DateTime(2024, 3, 2);
    nuovo.SS01_NOME = "Nuovo";
    nuovo.SS01_NUMERI = "10,20,30,40,50";
    // The count of 1 asks for a single column, so the function ignores the index it is given and
    // fills in fixed values.
    ASSERT_TRUE(userDB::saveSystem(nuovo, 1, [](qint64, SS02_COLONNE& c) {
        c.SS02_NCOL = 1;
        c.SS02_NUM1 = 10;
        c.SS02_NUM2 = 20;
        c.SS02_NUM3 = 30;
        c.SS02_NUM4 = 40;
        c.SS02_NUM5 = 50;
    }));
    page->RefreshData(0);
    EXPECT_EQ(page->grdSistemi()->listIndex(), 0);
    // nuovo had no identifier before the save, so this comparison also relies on saveSystem
    // writing the new key back into the record passed to it.
    EXPECT_EQ(page->idSistemaCaricato(), nuovo.SS01_ID);
    EXPECT_EQ(rowCells(*page->grdColonne(), 0), (QStringList{"1°", "10", "20", "30", "40", "50", "0", "0"}));

    // A second save on the same day is listed after the first one, which stays selected.
    SS01_SISTEMI stessoGiorno = nuovo;
    // A count of 0 needs no function to fill columns. The copy still holds the identifier of the
    // first save, yet it is stored as a system of its own: the list ends with 3 rows, not 2.
    ASSERT_TRUE(userDB::saveSystem(stessoGiorno, 0, {}));
    page->RefreshData(0);
    EXPECT_EQ(page->idSistemaCaricato(), nuovo.SS01_ID);
    EXPECT_EQ(page->grdSistemi()->rowCount(), 3);
}

TEST_F(ListTest, SelectingASystemShowsItsNumbersAndColumnsAndVerifiesThem) {
    // The columns are stored under the numbers 1 and 12, so the grid's first cell has to show the
    // stored number and not the position of the row.
    addSystem("Sei numeri", "2024-03-01", "3,8,17,25,40,55", {{1, {3, 8, 17, 25, 40}}, {12, {4, 9, 23, 31, 50}}});
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    // Typed before the refresh because selecting the system verifies it at once against whatever
    // the fields hold then; no button is pushed in this test.
    typeDraw({"4", "9", "23", "", ""}, {"50", "", "", "", ""});
    page->RefreshData(0);

    const ListGrid& numbers = *page->lstNumeri();
    EXPECT_EQ(numbers.rowCount(), 1);
    // The strip is a single row with one cell for each number of the system, so its column count
    // changes with the selection: six here.
    EXPECT_EQ(numbers.columnCount(), 6);
    EXPECT_EQ(numbers.columnWidths(), "25,25,25,25,25,25");
    EXPECT_EQ(rowCells(numbers, 0), (QStringList{"3", "8", "17", "25", "40", "55"}));
    EXPECT_EQ(numbers.columnAlignment(5), Qt::AlignHCenter);

    const ListGrid& grid = *page->grdColonne();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(rowCells(grid, 0), (QStringList{"1°", "3", "8", "17", "25", "40", "0", "0"}));
    // Against the draw 4, 9, 23 with the extra number 50, column 12 has three hits and one extra.
    // Column 1 shares no number with either and keeps 0 and 0.
    EXPECT_EQ(rowCells(grid, 1), (QStringList{"12°", "4", "9", "23", "31", "50", "3", "1"}));
    EXPECT_EQ(page->Ridotte()->size(), 2);
    expectCommandsEnabled(*page, true);
}

// Guards the step from a column's stored number to its grid row. With 1, 5 and 9 stored, the
// results of column 5 belong in row 1; using the stored number less one as the row would look for
// row 4, which does not exist.
TEST_F(ListTest, HitsGoToTheRowOfTheirOwnColumnWhenStoredNumbersHaveGaps) {
    addSystem("Con salti", "2024-03-01", "1,2,3,4,5,6,7",
              {{1, {1, 2, 3, 4, 5}}, {5, {3, 4, 5, 6, 7}}, {9, {1, 2, 5, 6, 7}}});
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    typeDraw({"6", "7", "", "", ""}, {});
    page->RefreshData(0);
    const ListGrid& grid = *page->grdColonne();
    // Column 1 holds neither 6 nor 7, so its zeros would reveal results written one row too high.
    EXPECT_EQ(rowCells(grid, 0).mid(6), (QStringList{"0", "0"}));
    EXPECT_EQ(rowCells(grid, 1), (QStringList{"5°", "3", "4", "5", "6", "7", "2", "0"}));
    EXPECT_EQ(rowCells(grid, 2), (QStringList{"9°", "1", "2", "5", "6", "7", "2", "0"}));
}

// A system with no columns is a valid state and not a read failure: the commands stay on, and the
// verification still lays out its six rows, for 0 to 5 hits, with nothing counted.
TEST_F(ListTest, ASystemWithoutColumnsShowsItsNumbersAndAnEmptyVerification) {
    addSystem("Vuoto", "2024-03-01", "5,6,7,8,9", {});
    openPage();
    EXPECT_EQ(page->grdColonne()->rowCount(), 0);
    EXPECT_EQ(rowCells(*page->lstNumeri(), 0), (QStringList{"5", "6", "7", "8", "9"}));
    expectCommandsEnabled(*page, true);
    ASSERT_EQ(page->grdRis()->rowCount(), 6);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(rowCells(*page->grdRis(), row), (QStringList{QString::number(row), "0", "0"}));
}

TEST_F(ListTest, AnOversizedNumberListShowsEachNumberOfTheBoardOnceAndCountsEachOnce) {
    // A damaged header: the numbers 1 to 55 and some stray pieces, over and over.
    QStringList pieces;
    // Each round adds 55 numbers and three stray pieces, so the header holds 40 * 58 = 2320
    // pieces, of which only 55 may reach the strip.
    for (int round = 0; round < 40; ++round) {
        for (int number = 55; number >= 1; --number)
            pieces << QString::number(number);
        pieces << "0"
               << "abc"
               << "";
    }
    addSystem("Danneggiato", "2024-03-01", pieces.join(u','), numbered({{1, 2, 3, 4, 5}}));
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    typeDraw({"1", "2", "3", "", ""}, {"55", "", "", "", ""});
    // Emptied here so that the count at the end covers only what this refresh logs.
    log.clear();
    page->RefreshData(0);

    const ListGrid& numbers = *page->lstNumeri();
    ASSERT_EQ(numbers.columnCount(), 55);
    // The numbers keep the order in which they first appear. Each round counts down, so 55 comes
    // first and 1 last; a sorted strip would show them the other way round.
    EXPECT_EQ(rowCells(numbers, 0).first(), "55");
    EXPECT_EQ(rowCells(numbers, 0).last(), "1");
    // 1, 2 and 3 occur 40 times each in the header, yet they count as three winning numbers and
    // not as 120. The extra 55 counts once in the same way.
    EXPECT_EQ(page->iNumeriVincenti, 3);
    EXPECT_EQ(page->iExtraVincenti, 1);
    // One line covers the whole header, however many pieces were dropped from it.
    EXPECT_EQ(log.lines().filter("SS01_NUMERI").size(), 1) << log.lines().join(u'\n').toStdString();
}

// A saved system as a player's user database may hold it, and what selecting it shows against the draw 2, 3, 4 with
// the extra number 7, whose other fields are empty.
struct StoredSystemCase {
    const char* name;
    std::vector<StoredColumn> columns; // none: a system of kBackgroundFrom columns
    qint64 header;                     // the column count its header records
    const char* change;                // SQL run on the stored system, or "damage" to damage the columns' table
    int rows;                          // the rows of the column grid
    QStringList hits;                  // the "Ris." column, top to bottom (only for the small systems)
    int notedRow;
    QStringList noted;      // the cells of that row
    const char* unreadable; // the reason told, or none when the system is shown
};

// The case's name, so that the test's listing names the case rather than its bytes.
void PrintTo(const StoredSystemCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the page's fixture with the case table, so that each stored system is a test of its own
// with a fresh page.
class StoredSystemsTest : public SavedPageTest, public testing::WithParamInterface<StoredSystemCase> {};

// Chosen so that the rows differ against the draw 2, 3, 4 with the extra 7: the hits are 3, 2, 3
// and the extras 0, 1, 1. Results written to the wrong row would therefore show.
std::vector<StoredColumn> threeColumns() {
    return {{1, {2, 3, 4, 5, 6}}, {2, {3, 4, 5, 6, 7}}, {3, {2, 3, 4, 6, 7}}};
}

// The fourth column holds 2, 3 and 4 and so has three hits. A header that counts 3 must not cut it
// off.
std::vector<StoredColumn> fourColumns() {
    std::vector<StoredColumn> columns = threeColumns();
    columns.push_back({4, {1, 2, 3, 4, 5}});
    return columns;
}

// Column k holds k to k + 4, so the hits against 2, 3, 4 fall away as k grows: 1 to 5 and 2 to 6
// have three, 3 to 7 has two, 4 to 8 has one, and the rest have none.
std::vector<StoredColumn> tenRunningColumns() {
    std::vector<StoredColumn> columns;
    for (int k = 1; k <= 10; ++k)
        columns.push_back({k, {k, k + 1, k + 2, k + 3, k + 4}});
    return columns;
}

// The lowest number of rows that is read on a worker. Using the constant itself keeps the large
// cases on the boundary if it is ever changed, with the case that lacks a row just below it.
constexpr qint64 kLarge = SystemColumnsLoad::kBackgroundFrom;
const QStringList kLargeSecondRow = {"2°", "3", "4", "5", "6", "7", "2", "1"};

// In the cases with a change, the SQL alters the rows after the system is stored, so the header
// keeps its old count. A value that is no drawn number simply fails to hit: with 'tre' in place of
// 4, the column 2, 3, tre, 5, 6 has two hits instead of three, and the rest of its row is still
// counted.
const StoredSystemCase kStoredSystems[] = {
    {"AWholeSystem", threeColumns(), 3, "", 3, {"3", "2", "3"}, 1, {"2°", "3", "4", "5", "6", "7", "2", "1"}, nullptr},
    {"AHeaderOf12With10Rows",
     tenRunningColumns(),
     12,
     "",
     10,
     {"3", "3", "2", "1", "0", "0", "0", "0", "0", "0"},
     9,
     {"10°", "10", "11", "12", "13", "14", "0", "0"},
     nullptr},
    {"AHeaderOf3With4Rows",
     fourColumns(),
     3,
     "",
     4,
     {"3", "2", "3", "3"},
     3,
     {"4°", "1", "2", "3", "4", "5", "3", "0"},
     nullptr},
    {"ANumber0",
     threeColumns(),
     3,
     "update SS02_COLONNE set SS02_NUM1 = 0 where SS02_NCOL = 1",
     3,
     {"2", "2", "3"},
     0,
     {"1°", "0", "3", "4", "5", "6", "2", "0"},
     nullptr},
    {"ANumber56",
     threeColumns(),
     3,
     "update SS02_COLONNE set SS02_NUM5 = 56 where SS02_NCOL = 3",
     3,
     {"3", "2", "3"},
     2,
     {"3°", "2", "3", "4", "6", "56", "3", "0"},
     nullptr},
    {"ANegativeNumberAndOneBeyondAByte",
     threeColumns(),
     3,
     "update SS02_COLONNE set SS02_NUM1 = -2, SS02_NUM2 = 300 where SS02_NCOL = 2",
     3,
     {"3", "0", "3"},
     1,
     {"2°", "-2", "300", "5", "6", "7", "0", "1"},
     nullptr},
    {"AText",
     threeColumns(),
     3,
     "update SS02_COLONNE set SS02_NUM3 = 'tre' where SS02_NCOL = 1",
     3,
     {"2", "2", "3"},
     0,
     {"1°", "2", "3", "tre", "5", "6", "2", "0"},
     nullptr},
    {"ANull",
     threeColumns(),
     3,
     "update SS02_COLONNE set SS02_NUM2 = null where SS02_NCOL = 2",
     3,
     {"3", "1", "3"},
     1,
     {"2°", "3", "", "5", "6", "7", "1", "1"},
     nullptr},
    {"AWholeLargeSystem", {}, kLarge, "", kLarge, {}, 1, kLargeSecondRow, nullptr},
    {"ALargeSystemWhoseHeaderCounts1", {}, 1, "", kLarge, {}, 1, kLargeSecondRow, nullptr},
    {"ALargeSystemWhoseHeaderCounts0", {}, 0, "", kLarge, {}, 1, kLargeSecondRow, nullptr},
    {"ALargeSystemMissingARow",
     {},
     kLarge,
     "delete from SS02_COLONNE where SS02_NCOL = 7",
     kLarge - 1,
     {},
     1,
     kLargeSecondRow,
     nullptr},
    {"TheColumnsTableGone",
     threeColumns(),
     3,
     "drop table SS02_COLONNE",
     0,
     {},
     0,
     {},
     "errore del database (no such table: SS02_COLONNE)"},
    {"TheColumnsTableDamaged", threeColumns(), 3, "damage", 0, {}, 0, {}, "il file è danneggiato"},
};

// The case name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Selecting, StoredSystemsTest, testing::ValuesIn(kStoredSystems),
                         [](const testing::TestParamInfo<StoredSystemCase>& info) { return info.param.name; });

// Stores the system, alters or damages it, selects it, and waits for a read that may run on a
// worker. It then follows one of two paths: the rows shown as stored, or one message with the grid
// left empty.
TEST_P(StoredSystemsTest, IsShownAsStoredUnlessItsColumnsCannotBeReadAtAll) {
    const StoredSystemCase& c = GetParam();
    // An empty column list marks a large system, whose columns come from the helper instead of the
    // table.
    const bool large = c.columns.empty();
    if (large) {
        addLargeSystem("Salvato", "2024-03-01", "2,3,4,5,6,7", kLarge);
        ASSERT_TRUE(user.run(QStringLiteral("update SS01_SISTEMI set SS01_TOT_COLONNE = %1;").arg(c.header)));
    } else
        addSystem("Salvato", "2024-03-01", "2,3,4,5,6,7", c.columns, c.header);
    if (QByteArray(c.change) == "damage") {
        // The connection is closed before the file is damaged and opened again afterwards. An open
        // one could go on answering from pages it had already cached, and the damage would not be
        // met.
        userDB::uDB.reset();
        ASSERT_TRUE(damageTable(user.path(), "SS02_COLONNE"));
        userDB::uDB = user.connect();
    } else {
        // Cases without a change pass an empty text, which has to run without error too.
        ASSERT_TRUE(user.run(QString::fromUtf8(c.change)));
    }
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    // Typed after open() and before the refresh, so that the hits are already in the grid when the
    // read ends.
    typeDraw({"2", "3", "4", "", ""}, {"7", "", "", "", ""});
    log.clear();
    page->RefreshData(0);
    // The rows stored decide where the columns are read, whatever the header counts.
    EXPECT_EQ(page->isLoadingColumns(), c.rows >= kLarge);
    // Passes straight through when the columns were read at once, so both kinds of read share the
    // checks below.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isLoadingColumns(); }, 10000));

    const ListGrid& grid = *page->grdColonne();
    ASSERT_EQ(grid.rowCount(), c.rows);
    if (c.unreadable == nullptr) {
        EXPECT_TRUE(dialogs.isEmpty());
        EXPECT_FALSE(page->columnsUnreadable().has_value());
        expectCommandsEnabled(*page, true);
        QStringList hits;
        // The cells of a large system are not collected: its case leaves the hits empty, and the
        // comparison is then between two empty lists. Its second row is still checked in full.
        for (int row = 0; row < grid.rowCount() && !large; ++row)
            hits.append(grid.cell(row, 6));
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(rowCells(grid, c.notedRow), c.noted);
        EXPECT_EQ(page->grdRis()->rowCount(), 6);
        // A count that differs from the rows is only logged.
        EXPECT_EQ(log.lines().filter("columns stored, the header records").size(),
                  c.header > 0 && c.header != c.rows ? 1 : 0);
        return;
    }
    ASSERT_EQ(dialogTitles(), QStringList{"Sistemi salvati"});
    EXPECT_EQ(dialogs[0].message,
              R"(Impossibile leggere le colonne del sistema "Salvato": )" + QString::fromUtf8(c.unreadable) + '.');
    EXPECT_EQ(page->columnsUnreadable(), QString::fromUtf8(c.unreadable));
    for (const CustButton* button : commands(*page)) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Deleting and renaming need only the system's header, so they stay on when the columns
        // cannot be read. The other five work on the columns and are off.
        const bool withoutColumns = button == page->cmdEliminaSistema() || button == page->cmdRinominaSistema();
        EXPECT_EQ(button->isEnabled(), withoutColumns);
    }
    // A verification asked all the same, as choosing a draw asks it, finds nothing to verify.
    page->cmdVerificaSistema()->Push();
    EXPECT_EQ(page->grdRis()->rowCount(), 0);
    EXPECT_EQ(page->iNumeriVincenti, 0);
    EXPECT_EQ(dialogs.size(), 1);
}

// Without a selected row only the column grid and the commands are cleared. The strip, the columns
// in memory and the results keep what the last system left, so none of these tells whether a
// system is selected.
TEST_F(ListTest, LosingTheSelectionEmptiesTheColumnsAndTurnsTheCommandsOff) {
    addSystem("Uno", "2024-03-01", "1,2,3,4,5,6", numbered({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}));
    openPage();
    page->grdSistemi()->setListIndex(-1);
    EXPECT_EQ(page->grdColonne()->rowCount(), 0);
    expectCommandsEnabled(*page, false);
    EXPECT_EQ(page->lstNumeri()->rowCount(), 1);
    EXPECT_EQ(page->Ridotte()->size(), 2);
    EXPECT_EQ(page->grdRis()->rowCount(), 6);
}

// Checks the page in the middle of a large read and again after it. Meanwhile the commands that
// need the columns are off, deleting stays possible, and the results are empty instead of showing
// figures for columns not yet read.
TEST_F(ListTest, ALargeSystemIsReadOnAWorkerAndVerifiedOnceItsColumnsAreIn) {
    addLargeSystem("Grande", "2024-03-01", "1,2,3,4,5,6,7", SystemColumnsLoad::kBackgroundFrom);
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    typeDraw({"3", "4", "5", "", ""}, {});
    page->RefreshData(0);
    ASSERT_TRUE(page->isLoadingColumns());
    EXPECT_FALSE(page->cmdVerificaSistema()->isEnabled());
    EXPECT_FALSE(page->cmdEsportaCSV()->isEnabled());
    EXPECT_FALSE(page->cmdStampaSistema()->isEnabled());
    EXPECT_TRUE(page->cmdEliminaSistema()->isEnabled());
    EXPECT_FALSE(page->prgColonne()->isHidden());
    EXPECT_EQ(page->grdRis()->rowCount(), 0);
    // Waiting this way keeps the event loop running, so that the end of the worker's read can
    // reach the page.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isLoadingColumns(); }, 10000));
    EXPECT_TRUE(page->prgColonne()->isHidden());
    EXPECT_EQ(page->grdColonne()->rowCount(), SystemColumnsLoad::kBackgroundFrom);
    // The second row holds 3 to 7, so the draw 3, 4, 5 gives three hits. The verification has thus
    // run by itself once the read was over.
    EXPECT_EQ(rowCells(*page->grdColonne(), 1).mid(6), (QStringList{"3", "0"}));
    EXPECT_EQ(page->grdRis()->rowCount(), 6);
    expectCommandsEnabled(*page, true);
}

// The largest system there is, every column of 55 numbers, as a header that counts one column may come with it:
// the rows stored send its read to a worker, and the page shows its progress meanwhile.
TEST_F(ListTest, TheLargestSystemIsReadOnAWorkerWhenItsHeaderCountsOneColumn) {
    // The number of ways to take 5 numbers out of 55: 55 * 54 * 53 * 52 * 51 / 120 = 3478761.
    constexpr qint64 kLargest = 3478761;
    addLargeSystem("Grande", "2024-03-01", "1,2,3,4,5,6,7", kLargest);
    ASSERT_TRUE(user.run("update SS01_SISTEMI set SS01_TOT_COLONNE = 1;"));
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    // The read is held as it begins, which only a connection opened from now on can be: the worker's, never the
    // main thread's.
    SqliteGate gate("order by SS02_NCOL");
    page->RefreshData(0);
    ASSERT_TRUE(gate.waitUntilHeld());
    EXPECT_TRUE(page->isLoadingColumns());
    EXPECT_FALSE(page->prgColonne()->isHidden());
    // Nothing has been read while the gate holds, so the bar is visible at 0 and the grid is
    // empty, with no race against a quick worker.
    EXPECT_EQ(page->prgColonne()->value(), 0);
    EXPECT_EQ(page->grdColonne()->rowCount(), 0);
    EXPECT_FALSE(page->cmdVerificaSistema()->isEnabled());
    gate.release();
    // Two minutes instead of the ten seconds used elsewhere, since nearly three and a half million
    // rows are read here.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isLoadingColumns(); }, 120000));
    EXPECT_TRUE(page->prgColonne()->isHidden());
    EXPECT_EQ(page->grdColonne()->rowCount(), kLargest);
    EXPECT_EQ(rowCells(*page->grdColonne(), kLargest - 1).mid(0, 6),
              (QStringList{"3478761°", "1", "2", "3", "4", "5"}));
    expectCommandsEnabled(*page, true);
}

// Values that another program stored as a text and as a NULL: the grid shows them as the database gives them, while
// the verification, the export and the columns that printing and "Crea sistema da qui..." take read them as 0.
TEST_F(ListTest, ATextAndANullAreShownAsStoredAndTakenAs0ByEveryUseOfTheColumns) {
    addSystem("Altro programma", "2024-03-01", "2,3,4,5,6,7", numbered({{2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}}));
    ASSERT_TRUE(user.run("update SS02_COLONNE set SS02_NUM3 = 'tre' where SS02_NCOL = 1; "
                         "update SS02_COLONNE set SS02_NUM2 = null where SS02_NCOL = 2;"));
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    typeDraw({"2", "3", "4", "", ""}, {"7", "", "", "", ""});
    page->RefreshData(0);

    EXPECT_EQ(rowCells(*page->grdColonne(), 0), (QStringList{"1°", "2", "3", "tre", "5", "6", "2", "0"}));
    EXPECT_EQ(rowCells(*page->grdColonne(), 1), (QStringList{"2°", "3", "", "5", "6", "7", "1", "1"}));
    // The column in memory has 0 where the grid shows "tre". Code that needs numbers takes them
    // from Ridotte() and not from the text of the cells.
    EXPECT_EQ(page->Ridotte()->numbers(0), (userDB::SavedColumns::Numbers{2, 3, 0, 5, 6}));
    EXPECT_EQ(page->Ridotte()->numbers(1), (userDB::SavedColumns::Numbers{3, 0, 5, 6, 7}));

    QTemporaryDir folder;
    const QString path = folder.filePath("sistema.csv");
    // Answers the request for a file name with the prepared path while this object lives, so it
    // has to exist before the button is pushed.
    FileDialogs::PresetFileChoice choice([&path](const FileDialogs::SaveRequest&) { return path; });
    page->cmdEsportaCSV()->Push();
    // The export goes on after Push() returns, so the file is read only once no step is running;
    // earlier it might be incomplete.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isRunningStep(); }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line for each column, with neither headings nor the column's number, so the text and the
    // NULL can only appear as 0 in their places.
    EXPECT_EQ(file.readAll(), "2;3;0;5;6\n3;0;5;6;7\n");
    EXPECT_TRUE(dialogs.isEmpty());
}

// The large system has the later day, so opening the page selects it and starts its read. Choosing
// the small one has to end that loading state at once, without waiting for the worker.
TEST_F(ListTest, ChoosingAnotherSystemDuringALargeReadDropsIt) {
    addLargeSystem("Grande", "2024-03-02", "1,2,3,4,5,6,7", SystemColumnsLoad::kBackgroundFrom);
    const qint64 small = addSystem("Piccolo", "2024-03-01", "8,9,10,11,12", numbered({{8, 9, 10, 11, 12}}));
    openPage();
    ASSERT_TRUE(page->isLoadingColumns());
    page->RefreshData(small);
    EXPECT_FALSE(page->isLoadingColumns());
    EXPECT_EQ(page->idSistemaCaricato(), small);
    EXPECT_EQ(rowCells(*page->grdColonne(), 0).at(1), "8");
    // Lets the event loop run for a while, so that anything the dropped read still delivers would
    // arrive now and not after the test. The small system has to remain the one loaded.
    QTest::qWait(50);
    EXPECT_EQ(page->idSistemaCaricato(), small);
}

} // namespace
