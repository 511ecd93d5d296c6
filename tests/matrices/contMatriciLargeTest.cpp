// A matrix large enough for the page to read its columns, develop it and save the development on workers: each
// step's handler returns while its worker is held, and the page shows the outcome once the worker is done.
#include "MatricesTestSupport.h"
#include "SqliteGate.h"
#include "StageGate.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include "data/userDB.h"
#include "matrices/contMatrici.h"
#include "platform/ListGrid.h"
#include "saved/ColumnsLoad.h"
#include "saved/contSistemiSalvati.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/wNomeSistema.h"

namespace {

using MatrixRules::Positions;

// Taken from the loader's own threshold, so the matrix stays just large enough for the worker when
// that constant changes. The last row's cells expected below rely on kLarge - 1 leaving remainder
// 1 when divided by 3.
constexpr qint64 kLarge = ColumnsLoad<std::vector<SS04_MATRICE>>::kBackgroundFrom;

class MatrixLargeTest : public MatricesPageTest {
protected:
    // A matrix of 7 numbers with kLarge columns: column k holds the positions 1 to 5 moved up by k modulo 3.
    qint64 addLargeMatrix() {
        // k = 0 gives 1 to 5, k = 1 gives 2 to 6 and k = 2 gives 3 to 7, then the cycle starts
        // again. The highest position is 7, which is why the matrix needs 7 numbers.
        std::vector<Positions> columns;
        for (qint64 k = 0; k < kLarge; ++k) {
            const qint64 shift = k % 3;
            columns.push_back({1 + shift, 2 + shift, 3 + shift, 4 + shift, 5 + shift});
        }
        return addMatrix("Grande", 7, 3, columns);
    }
    // Keeps the event loop running while it waits, since the page takes in a worker's outcome on
    // the main thread. Returns false if the condition still fails after 60 seconds.
    bool waitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }
    // Selects the large matrix and waits for its columns.
    void showLargeMatrix() {
        // The matrix must be stored before the reload, which is what makes the page list and
        // select it. Id 0 matches no row, so the first one is selected. The ASSERT macros need a
        // function returning void, here and in developLargeMatrix.
        addLargeMatrix();
        page().RefreshData(0, QString());
        ASSERT_TRUE(waitUntil([this] { return !page().isLoadingColumns(); }));
        ASSERT_EQ(page().grdColonne()->rowCount(), kLarge);
    }
    // Clears any earlier choice, then picks the numbers out of order. Sorted they are 3, 9, 14,
    // 22, 31, 40, 55, and position p of a column stands for the p-th of these, so a development
    // that skipped the sorting would show other rows.
    void chooseSeven() {
        page().cmdAzzera()->Push();
        for (const int n : {55, 3, 40, 9, 22, 31, 14})
            page().oNumeri()->SelezionaNumero(n);
    }
    // Needs the matrix's columns already shown. One developed row is expected for each column.
    void developLargeMatrix() {
        chooseSeven();
        page().cmdSviluppo()->Push();
        ASSERT_TRUE(waitUntil([this] { return !page().isDeveloping(); }));
        ASSERT_EQ(page().grdSviluppo()->rowCount(), kLarge);
    }
    // Null unless the name dialog exists under the host's window, so a test checks it before use.
    wNomeSistema* nameDialog() { return host->hostWindow()->findChild<wNomeSistema*>(); }
};

TEST_F(MatrixLargeTest, SelectingItReadsTheColumnsOnAWorkerWithTheirProgress) {
    addLargeMatrix();
    // Set only after the rows are stored and before the selection, so that the statement it stops
    // is the selection's read.
    SqliteGate gate("from SS04_MATRICE");

    page().RefreshData(0, QString());

    // The selection has returned while the worker is held inside its read.
    ASSERT_TRUE(gate.waitUntilHeld());
    EXPECT_TRUE(page().isLoadingColumns());
    EXPECT_EQ(page().grdColonne()->rowCount(), 0);
    EXPECT_FALSE(page().prgColonne()->isHidden());
    // With no columns shown yet, whatever would edit, add or develop them is off, while the
    // matrix's own name is already filled in.
    EXPECT_FALSE(page().cmdSviluppo()->isEnabled());
    EXPECT_FALSE(page().cmdSalvaColonna()->isEnabled());
    EXPECT_FALSE(page().cmdNuovaColonna()->isEnabled());
    EXPECT_FALSE(page().cmdImpColDaFile()->isEnabled());
    EXPECT_FALSE(page().txtNum(1)->isEnabled());
    EXPECT_EQ(page().txtNome()->text(), "Grande");
    // The worker must be let go before the wait, which would otherwise run to its time limit.
    gate.release();
    ASSERT_TRUE(waitUntil([this] { return !page().isLoadingColumns(); }));

    EXPECT_TRUE(page().prgColonne()->isHidden());
    ASSERT_EQ(page().grdColonne()->rowCount(), kLarge);
    // Once the rows are in, the first column is selected and its five numbers fill the edit
    // fields, so txtNum(5) shows 5.
    EXPECT_EQ(page().grdColonne()->listIndex(), 0);
    EXPECT_EQ(rowCells(*page().grdColonne(), 0), (QStringList{"1°", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(rowCells(*page().grdColonne(), kLarge - 1),
              (QStringList{QString::number(kLarge) + "°", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(page().txtNum(5)->text(), "5");
    EXPECT_TRUE(page().cmdSalvaColonna()->isEnabled());
    EXPECT_TRUE(page().cmdNuovaColonna()->isEnabled());
    EXPECT_TRUE(page().cmdSviluppo()->isEnabled());
    EXPECT_TRUE(dialogs.empty());
}

// Nothing holds the worker here, so the second selection may meet the read at any point. The small
// matrix is read within RefreshData itself, and the checks follow without a wait.
TEST_F(MatrixLargeTest, ChoosingAnotherMatrixDuringTheReadDropsIt) {
    const qint64 large = addLargeMatrix();
    // The descending numbers cannot be mistaken for a row of the large matrix, and they also show
    // that a column keeps its stored order.
    const qint64 small = addMatrix("Piccola", 6, 2, {{6, 5, 4, 3, 2}});
    page().RefreshData(large, QString());
    ASSERT_TRUE(page().isLoadingColumns());

    page().RefreshData(small, QString());

    EXPECT_FALSE(page().isLoadingColumns());
    EXPECT_TRUE(page().prgColonne()->isHidden());
    ASSERT_EQ(page().grdColonne()->rowCount(), 1);
    EXPECT_EQ(rowCells(*page().grdColonne(), 0), (QStringList{"1°", "6", "5", "4", "3", "2"}));
    // Gives anything the dropped read has posted the chance to arrive; it must not add rows to the
    // small matrix.
    QCoreApplication::processEvents();
    EXPECT_EQ(page().grdColonne()->rowCount(), 1);
}

TEST_F(MatrixLargeTest, DevelopingItRunsOnAWorkerAndShowsEveryRow) {
    showLargeMatrix();
    // Shared with the sink handed to the page. The trace has to be set before the push, or the
    // worker could pass the stage unheld.
    auto gate = std::make_shared<StageGate>();
    gate->holdAt("thrSviluppo");
    page().setDevelopmentTrace(StageGate::sink(gate));
    chooseSeven();

    page().cmdSviluppo()->Push();

    ASSERT_TRUE(gate->waitUntilHeld());
    EXPECT_TRUE(page().isDeveloping());
    EXPECT_EQ(page().grdSviluppo()->rowCount(), 0);
    EXPECT_FALSE(page().cmdSviluppo()->isEnabled());
    EXPECT_EQ(page().cmdSviluppo()->Caption(), "Sviluppo in corso...");
    EXPECT_FALSE(page().cmdSalvaSviluppo()->isEnabled());
    gate->release();
    ASSERT_TRUE(waitUntil([this] { return !page().isDeveloping(); }));

    ASSERT_EQ(page().grdSviluppo()->rowCount(), kLarge);
    // Column 0 holds positions 1 to 5 of the sorted choice, giving 3, 9, 14, 22, 31. Column 1
    // holds positions 2 to 6, giving 9, 14, 22, 31, 40, and the last column repeats it.
    EXPECT_EQ(rowCells(*page().grdSviluppo(), 0), (QStringList{"1°", "3", "9", "14", "22", "31"}));
    EXPECT_EQ(rowCells(*page().grdSviluppo(), 1), (QStringList{"2°", "9", "14", "22", "31", "40"}));
    EXPECT_EQ(rowCells(*page().grdSviluppo(), kLarge - 1),
              (QStringList{QString::number(kLarge) + "°", "9", "14", "22", "31", "40"}));
    EXPECT_EQ(page().cmdSviluppo()->Caption(), "Sviluppa Sistema");
    EXPECT_TRUE(page().cmdSviluppo()->isEnabled());
    EXPECT_TRUE(page().cmdSalvaSviluppo()->isEnabled());
    EXPECT_TRUE(dialogs.empty());
}

// While the saver writes, the page refuses every change to the matrices: a second writer would wait for its lock.
TEST_F(MatrixLargeTest, SavingTheDevelopmentRunsOnTheSaverAndRefusesChangesMeanwhile) {
    showLargeMatrix();
    // The second column has a neighbour above and one below. The loop further down asserts that
    // each button but the save one is enabled, so the selection must leave room to move both ways.
    page().grdColonne()->setListIndex(1);
    developLargeMatrix();
    // Stops the saver at the insert of the system itself, before its columns, hence the 0% in the
    // caption.
    SqliteGate gate("insert into SS01_SISTEMI");
    page().cmdSalvaSviluppo()->Push();
    ASSERT_NE(nameDialog(), nullptr);
    nameDialog()->txtNome->setText("Grande sviluppata");

    nameDialog()->cmdSalva->Push();

    ASSERT_TRUE(gate.waitUntilHeld());
    EXPECT_TRUE(page().isSaving());
    EXPECT_EQ(page().cmdSalvaSviluppo()->Caption(), "Salvataggio in corso... 0%");
    for (const auto& [name, button] : changeButtons()) {
        SCOPED_TRACE(name);
        // Emptied for each button, so that messages() holds just the refusal this push caused. The
        // save button is skipped because it is disabled and so cannot be pushed to a refusal.
        dialogs.clear();
        if (button == page().cmdSalvaSviluppo()) {
            EXPECT_FALSE(button->isEnabled());
            continue;
        }
        ASSERT_TRUE(button->isEnabled());
        button->Push();
        EXPECT_EQ(messages(), QStringList{"Impossibile modificare le matrici durante il salvataggio"});
    }
    // Drops the last refusal, so that the later check on dialogs speaks for the save alone.
    dialogs.clear();
    gate.release();
    ASSERT_TRUE(waitUntil([this] { return !page().isSaving(); }));

    EXPECT_FALSE(page().lastSaveFailed());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(page().cmdSalvaSviluppo()->Caption(), "Salva nei \"Sistemi Salvati\"");
    EXPECT_TRUE(page().cmdSalvaSviluppo()->isEnabled());
    const qint64 id = number("select SS01_ID from SS01_SISTEMI where SS01_NOME = 'Grande sviluppata'");
    EXPECT_EQ(number(QStringLiteral("select SS01_TOT_COLONNE from SS01_SISTEMI where SS01_ID = %1").arg(id)), kLarge);
    EXPECT_EQ(number(QStringLiteral("select count(*) from SS02_COLONNE where SS02_ID_SS01 = %1").arg(id)), kLarge);
    // Column numbers start at 1, so number kLarge is k = kLarge - 1, with positions 2 to 6. Its
    // fifth number is the sixth of the sorted choice, 40.
    EXPECT_EQ(number(QStringLiteral("select SS02_NUM5 from SS02_COLONNE where SS02_ID_SS01 = %1 and SS02_NCOL = %2")
                         .arg(id)
                         .arg(kLarge)),
              40);
    // The refused buttons left the matrix's rows as they were, and the page of saved systems lists
    // the new one without being asked to reload.
    EXPECT_EQ(number("select count(*) from SS04_MATRICE"), kLarge);
    EXPECT_EQ(host->cntSistSalvati()->grdSistemi()->rowCount(), 1);
}

// A matrix deleted while its columns are still being read shows the progress over the rows stored: after the first
// of three batches, not 100% from the start.
TEST_F(MatrixLargeTest, DeletingItBeforeItsColumnsAreShownTellsTheProgressOverTheRowsStored) {
    const qint64 id = addMatrix("Enorme", 7, 3, std::vector<Positions>(120000, Positions{1, 2, 3, 4, 5}));
    page().RefreshData(id, QString());
    ASSERT_TRUE(page().isLoadingColumns());

    // The 1 lets the first matching delete through and holds the second, so exactly one batch is
    // done when the caption is read.
    SqliteGate secondBatch("delete from SS04_MATRICE", 1);
    page().cmdEliminaSistema()->Push();
    ASSERT_TRUE(secondBatch.waitUntilHeld());
    // 50000 of 120000 rows are 41.67%, cut to 41. The caption changes as the event loop runs, so
    // it is waited for, and the text found is printed on failure.
    EXPECT_TRUE(waitUntil([this] { return page().cmdEliminaSistema()->Caption() == "Eliminazione in corso... 41%"; }))
        << page().cmdEliminaSistema()->Caption().toStdString();
    secondBatch.release();
    ASSERT_TRUE(waitUntil([this] { return !page().isDeleting(); }));
    EXPECT_FALSE(page().lastDeleteFailed());
    EXPECT_EQ(number(QStringLiteral("select count(*) from SS04_MATRICE where SS04_ID_SS03 = %1").arg(id)), 0);
    EXPECT_EQ(messages(), (QStringList{"Eliminazione Sistema", "Eliminazione terminata"}));
    // The read begun by the selection must end as well, even though its matrix is gone.
    ASSERT_TRUE(waitUntil([this] { return !page().isLoadingColumns(); }));
}

} // namespace
