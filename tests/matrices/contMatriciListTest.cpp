/*
 * Checks how the matrices page lists, filters and selects matrices, with a real database behind
 * it. A test stores its matrices first and then calls RefreshData, because the page shows stored
 * rows only after a reload. Changing a filter box makes the page reload by itself, and a spy on
 * AfterRefreshData, attached after the setup, counts the reloads of the step under test. The
 * remaining tests cover a reload during another connection's write, the state of a newly opened
 * page and the colours painted in the column grid.
 */
#include "MatricesTestSupport.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include "data/DbSQLite.h"
#include "matrices/contMatrici.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/contCheckBox.h"

namespace {

class MatrixListTest : public MatricesPageTest {
protected:
    // Five matrices whose "Garanzia del" is 1 to 5, listed by total numbers 6 to 10.
    void addFiveGuarantees() {
        // For g = 2 this stores "G2" with 7 numbers, guarantee 2 and two columns. Its id goes to
        // ids[1], so ids[g - 1] belongs to guarantee g and also matches the row in the unfiltered
        // list.
        for (qint64 g = 1; g <= 5; ++g)
            ids.push_back(addMatrix(QStringLiteral("G%1").arg(g), 5 + g, g, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}));
    }

    // Column 1 holds the name; column 0 holds the id and has width 0.
    QStringList listedNames() { return columnCells(*page().grdSistemi(), 1); }

    std::vector<bool> boxes() {
        return {page().optGar2()->Value(), page().optGar3()->Value(), page().optGar4()->Value()};
    }

    std::vector<qint64> ids;
};

TEST_F(MatrixListTest, UnfilteredReloadListsEveryMatrixAndShowsTheFirst) {
    addFiveGuarantees();
    // Unticked before the spy is attached, so the reload this causes is not counted. An unfiltered
    // RefreshData must then tick the box again without that starting a second reload.
    page().optGar3()->setValue(false);
    QSignalSpy reloads(&page(), &contMatrici::AfterRefreshData);
    page().RefreshData(0, QString());

    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(listedNames(), (QStringList{"G1", "G2", "G3", "G4", "G5"}));
    // Id, name, 7 numbers, guarantee 2, then 3, and 2 columns stored.
    EXPECT_EQ(rowCells(*page().grdSistemi(), 1), (QStringList{QString::number(ids[1]), "G2", "7", "2", "3", "2"}));
    EXPECT_EQ(page().grdSistemi()->columnWidths(), "0,*,75,70,85,70");
    EXPECT_EQ(page().grdSistemi()->listIndex(), 0);
    EXPECT_EQ(page().txtNome()->text(), "G1");
    EXPECT_EQ(page().txtTotNum()->text(), "6");
    EXPECT_EQ(page().txtGarDel()->text(), "1");
    EXPECT_EQ(page().txtConXnum()->text(), "2");
    EXPECT_EQ(page().txtTotCol()->text(), "2");
    EXPECT_TRUE(page().txtNome()->isEnabled());
    EXPECT_EQ(page().grdColonne()->rowCount(), 2);
    EXPECT_TRUE(page().cmdNuovaColonna()->isEnabled());
    EXPECT_TRUE(page().cmdImpColDaFile()->isEnabled());
}

TEST_F(MatrixListTest, OneClickOnABoxFiltersTheListOnce) {
    addFiveGuarantees();
    page().RefreshData(0, QString());
    QSignalSpy reloads(&page(), &contMatrici::AfterRefreshData);
    // Forgets the statements of the first reload, so the filter looked for below can only come
    // from the click.
    log.clear();

    page().optGar3()->Push();

    EXPECT_EQ(reloads.count(), 1);
    // Leaving boxes 2 and 4 ticked also drops G1 and G5, which have no box of their own: they are
    // listed only while no filter applies.
    EXPECT_EQ(listedNames(), (QStringList{"G2", "G4"}));
    EXPECT_TRUE(log.contains("where (SS03_GARANZIA_DEL = 2 or SS03_GARANZIA_DEL = 4 )"));

    page().optGar2()->Push();
    EXPECT_EQ(listedNames(), QStringList{"G4"});
    EXPECT_EQ(page().txtNome()->text(), "G4");
    EXPECT_EQ(reloads.count(), 2);
}

// With no box ticked the filter would match nothing, so the page goes back to the unfiltered list.
// Ticking the three boxes again must not reload once for each: the spy allows a single reload for
// the whole click.
TEST_F(MatrixListTest, UntickingTheLastBoxTicksAllThreeAndListsEveryMatrix) {
    addFiveGuarantees();
    page().RefreshData(0, QString());
    page().optGar2()->Push();
    page().optGar4()->Push();
    ASSERT_EQ(listedNames(), QStringList{"G3"});
    QSignalSpy reloads(&page(), &contMatrici::AfterRefreshData);

    page().optGar3()->Push();

    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(listedNames(), (QStringList{"G1", "G2", "G3", "G4", "G5"}));
    EXPECT_EQ(page().grdSistemi()->listIndex(), 0);
}

TEST_F(MatrixListTest, ReloadSelectsTheGivenMatrixElseTheFirst) {
    addFiveGuarantees();
    page().RefreshData(ids[3], QString());
    EXPECT_EQ(page().grdSistemi()->listIndex(), 3);
    EXPECT_EQ(page().txtNome()->text(), "G4");
    // No matrix has this id, so the selection falls back to the first row.
    page().RefreshData(9999, QString());
    EXPECT_EQ(page().grdSistemi()->listIndex(), 0);
}

TEST_F(MatrixListTest, NoMatrixLeavesNothingSelectedAndEveryMatrixButtonOff) {
    addFiveGuarantees();
    page().RefreshData(0, QString());
    QSignalSpy reloads(&page(), &contMatrici::AfterRefreshData);

    // None of the five has guarantee 9, so the filter empties the list. AfterRefreshData is then
    // not sent, the fields are cleared, and only the button for a new matrix stays on, since it
    // needs no selection.
    page().RefreshData(0, QStringLiteral("where (SS03_GARANZIA_DEL = 9 )"));

    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(page().grdSistemi()->rowCount(), 0);
    EXPECT_EQ(page().grdColonne()->rowCount(), 0);
    EXPECT_TRUE(page().txtNome()->text().isEmpty());
    EXPECT_FALSE(page().txtNome()->isEnabled());
    for (CustButton* button :
         {page().cmdSalvaSistema(), page().cmdEliminaSistema(), page().cmdNuovaColonna(), page().cmdImpColDaFile(),
          page().cmdSalvaColonna(), page().cmdEliminaColonna(), page().cmdSu(), page().cmdGiu()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_TRUE(page().cmdNuovoSistema()->isEnabled());
}

// On the rollback journal a long write of the program's own (an import, a save) locks readers out for most of its
// length: a reload keeps the rows shown and is done again once the write is over, and a matrix selected meanwhile
// has its columns read on the worker, with the progress bar, once the write is over.
TEST_F(MatrixListTest, DuringALongWriteOnTheRollbackJournalTheListStaysAndTheColumnsComeInAfter) {
    addFiveGuarantees();
    page().RefreshData(0, QString());
    std::unique_ptr<DbSQLite> importer = user.connect();
    // The lockout tested here depends on the rollback journal; in WAL mode readers could go on
    // during the write. Field indexes start at 1.
    ASSERT_EQ(importer->select(QStringLiteral("pragma journal_mode"))->idxField(1)->stringValue(), "delete");
    Database::WriteHold hold =
        importer->holdWrites(QStringLiteral("è in corso l'importazione delle colonne di una matrice"));
    ASSERT_TRUE(hold);
    // "begin exclusive" keeps the page's connection from reading until the commit. The new matrix
    // has 5 numbers, so it sorts before G1, and guarantee 2, so it passes the filter set below. It
    // declares one column, but no column row is stored for it.
    ASSERT_TRUE(importer->execute(QStringLiteral(
        "begin exclusive; insert into SS03_SISTEMI_MATRICE (SS03_NOME, SS03_TOT_NUMERI, SS03_GARANZIA_DEL, "
        "SS03_GARANZIA_CON, SS03_TOT_COLONNE) values ('Nuova', 5, 2, 5, 1);")))
        << importer->errorMessage().toStdString();

    // Asks for a filtered reload that cannot read yet, so the five old rows must stay.
    page().optGar3()->setValue(false);
    EXPECT_EQ(listedNames(), (QStringList{"G1", "G2", "G3", "G4", "G5"})) << "the rows shown stay";
    // Selects G2 from the rows still shown. Two columns would normally be read at once; here the
    // read is left waiting with the progress bar visible.
    page().grdSistemi()->setListIndex(1);
    EXPECT_TRUE(page().isLoadingColumns());
    EXPECT_FALSE(page().prgColonne()->isHidden());

    // The commit comes before the hold is given up, so the database is already readable when the
    // page learns that the write is over.
    ASSERT_TRUE(importer->execute(QStringLiteral("commit;")));
    hold = {};
    // Waits for both delayed jobs: the column read, and the reload that turns five rows into
    // three.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page().isLoadingColumns() && listedNames().size() != 5; }, 10000));
    EXPECT_EQ(listedNames(), (QStringList{"Nuova", "G2", "G4"}));
    EXPECT_TRUE(page().prgColonne()->isHidden());
    EXPECT_EQ(page().grdColonne()->rowCount(), 0) << "the first row, the new matrix, is selected by the reload";
    // Row 1 is G2 again, and with the lock gone its two columns are there without a wait.
    page().grdSistemi()->setListIndex(1);
    EXPECT_EQ(page().grdColonne()->rowCount(), 2);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MatrixListTest, PageOpensWithItsFormState) {
    EXPECT_EQ(page().lbl(8)->text(), "Numeri selezionati: 0");
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(page().cmdSalvaSviluppo()->isEnabled());
    EXPECT_FALSE(page().cmdNuovaColonna()->isEnabled());
    EXPECT_FALSE(page().cmdSu()->isEnabled());
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(page().txtNum(k)->isEnabled());
    EXPECT_EQ(page().grdColonne()->heading(0), "Col.");
    EXPECT_EQ(page().grdSviluppo()->heading(5), "N.5");
    // Each separator stands six pixels right of the grid before it.
    EXPECT_EQ(page().ln1()->x(), page().grdSistemi()->geometry().right() + 1 + 6);
    EXPECT_EQ(page().ln2()->x(), page().grdColonne()->geometry().right() + 1 + 6);
    const int ln1 = page().ln1()->x();
    page().resize(page().width() + 100, page().height());
    // The separator takes the whole extra width, while ln2 is only held to its distance from the
    // column grid.
    EXPECT_EQ(page().ln1()->x(), ln1 + 100);
    EXPECT_EQ(page().ln2()->x(), page().grdColonne()->geometry().right() + 1 + 6);
}

TEST_F(MatrixListTest, ColumnGridPaintsNumberColumnSelectionAndDividersInFives) {
    // Seven rows are enough to reach row 5, where the first divider falls. Row 1 is selected,
    // leaving rows of both parities unselected for comparison.
    addMatrix("Sette", 7, 3, std::vector<MatrixRules::Positions>(7, MatrixRules::Positions{1, 2, 3, 4, 5}));
    page().RefreshData(0, QString());
    ListGrid& grid = *page().grdColonne();
    grid.setListIndex(1);
    const QImage image = grid.viewport()->grab().toImage();
    // The middle of a cell. The checks step 15 or 20 pixels left of it, to sample background where
    // a drawn digit would give another colour.
    const auto inside = [&grid](int row, int column) {
        return QPoint(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2,
                      grid.rowViewportPosition(row) + grid.rowHeight(row) / 2);
    };
    const auto top = [&grid](int row, int column) {
        return QPoint(grid.columnViewportPosition(column) + 3, grid.rowViewportPosition(row));
    };
    // Grid positions are used directly as image pixels, which holds at a device pixel ratio of 1.
    const auto at = [&image](QPoint p) { return image.pixelColor(p); };

    // In the number column even rows are lighter than odd ones, and the selected row 1 is darker
    // than both. In the other columns the selection is blue.
    EXPECT_EQ(at(inside(0, 0) - QPoint(20, 0)), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(at(inside(2, 0) - QPoint(20, 0)), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(at(inside(3, 0) - QPoint(20, 0)), QColor(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(at(inside(1, 0) - QPoint(20, 0)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(at(inside(1, 3) - QPoint(15, 0)), QColor(0x0F, 0x7F, 0xFE));
    EXPECT_EQ(at(inside(3, 3) - QPoint(15, 0)), QColor(0xFF, 0xFB, 0xEC));
    // The divider lies on the top edge of row 5, between the fifth and sixth columns of the
    // matrix. Row 0 has none, although 0 is also a multiple of five.
    EXPECT_EQ(at(top(5, 3)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_NE(at(top(4, 3)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_NE(at(top(0, 3) + QPoint(0, 1)), QColor(0xC0, 0xC0, 0xC0));
    // The vertical divider stands only at the left of column 1, closing off the number column.
    EXPECT_EQ(at(QPoint(grid.columnViewportPosition(1), grid.rowViewportPosition(2) + 5)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_NE(at(QPoint(grid.columnViewportPosition(2), grid.rowViewportPosition(2) + 5)), QColor(0xC0, 0xC0, 0xC0));
}

} // namespace
