// A generation driven through the page: the start, the timer's watch, the end, "Ferma" in each stage, the lock,
// and what the page refuses or defers while a run is active.
#include "RunTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSlider>
#include <QTest>

#include "ui/CustButton.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"

namespace {

// The counts are grouped by the user's locale: pinned to the Italian one for the test.
class ItalianLocale {
public:
    // The previous locale is already saved when this body runs, because members are initialised
    // first.
    ItalianLocale() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    // Also runs when a failed ASSERT leaves the test early, so the Italian locale does not reach
    // later tests.
    ~ItalianLocale() { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale takes the default in force at that moment, which is the one to
    // restore.
    QLocale m_previous;
};

TEST_F(RunTest, ARunLocksThePageShowsEachStageAndEndsWithItsCounts) {
    const ItalianLocale italian;
    setBoard(range(1, 30));
    // The hold is set before the start, so the run cannot get past the stage first. While it is
    // held, the first two stages are finished and the third has counted nothing.
    gate->holdAt("thrCondizionate");
    page.cmdElabora->Push();
    EXPECT_TRUE(page.isGenerating());
    EXPECT_EQ(captions(), QStringList({"Matrice: (00:00:00)", "Sistema integrale: (00:00:00)",
                                       "Sistema condizionato: (00:00:00)", "Sistema ridotto: (00:00:00)"}));
    ASSERT_TRUE(gate->waitUntilHeld());
    // The clock counts microseconds: 3725 seconds are 3600 + 120 + 5, shown as 01:02:05. The wait
    // below keeps the event loop running, so that the page's timer can update the caption.
    clock->store(3725'000'000);
    ASSERT_TRUE(QTest::qWaitFor([this] { return page.lblColSistCond->text() == "Sistema condizionato: (01:02:05)"; }));
    // Thirty numbers taken five at a time give 30 * 29 * 28 * 27 * 26 / 120 = 142506 columns.
    EXPECT_EQ(counts(), QStringList({"142.506", "142.506", "0", "0"}));
    // The third bar runs up to the number of columns the second stage produced, while the finished
    // first bar is already back at 100 and disabled.
    EXPECT_EQ(page.prgCond->maximum(), 142506);
    EXPECT_EQ(page.prgMat->maximum(), 100);
    EXPECT_FALSE(page.prgMat->isEnabled());
    EXPECT_FALSE(page.oNumeri->isEnabled());
    EXPECT_FALSE(page.cmdElabora->isEnabled());
    EXPECT_TRUE(page.cmdFerma->isEnabled());

    gate->release();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(counts(), QStringList({"142.506", "142.506", "142.506", "142.506"}));
    // The clock has not moved since the third stage was held, so this stage shows zero: it is
    // timed from its own start, not from that of the run.
    EXPECT_EQ(page.lblColSistRid->text(), "Sistema ridotto: (00:00:00)");
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Elaborazione sistema");
    EXPECT_EQ(dialogs[0].message, "Elaborazione terminata");
    EXPECT_EQ(dialogs[0].explanation, "Il sistema è stato elaborato correttamente.");
    EXPECT_EQ(dialogs[0].actionCaption, "Ok");
    EXPECT_TRUE(page.cmdElabora->isEnabled());
    EXPECT_FALSE(page.cmdFerma->isEnabled());
    EXPECT_TRUE(page.oNumeri->isEnabled());
    for (const QProgressBar* bar : {page.prgMat, page.prgInt, page.prgCond, page.prgRid})
        EXPECT_EQ(bar->value(), 0) << bar->objectName().toStdString();
    EXPECT_EQ(page.Ridotte.size(), 142506);
    EXPECT_EQ(page.Ridotte.origin(), ReducedSystem::Origin::CompleteRun);
    // Columns are indexed from 0, but their IDs start at 1.
    EXPECT_EQ(page.Ridotte.colonna(0).ID, 1);
    EXPECT_FALSE(page.bSistemaDaRiElaborare);
    for (const char* line : {"tmrMatrice - end", "tmrIntegrali - end", "tmrCondizionate - end", "tmrRidotte - end"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
}

TEST_F(RunTest, FermaInEachStageEndsTheRunAndUnlocksThePage) {
    for (const char* stage : {"thrMatrice", "thrIntegrali", "thrCondizionate", "thrRidotte"}) {
        SCOPED_TRACE(stage);
        dialogs.clear();
        setBoard(range(1, 12));
        // The mark forces a full run. Without it a run could go straight to the reduction and
        // never reach the earlier stage that the gate holds.
        page.bSistemaDaRiElaborare = true;
        gate->holdAt(stage);
        page.cmdElabora->Push();
        ASSERT_TRUE(gate->waitUntilHeld());
        // The stop is asked for while the stage is held and the gate opens only afterwards; in the
        // other order the run could finish before the stop arrived.
        page.cmdFerma->Push();
        gate->release();
        ASSERT_TRUE(waitForEnd());
        EXPECT_FALSE(engine->isRunning());
        EXPECT_EQ(counts(), QStringList({"0", "0", "0", "0"}));
        // These are the idle captions, without a time, and not the ones shown at the start of a
        // run.
        EXPECT_EQ(captions(),
                  QStringList({"Matrice:", "Colonne integrale:", "Colonne condizionato:", "Colonne ridotto:"}));
        EXPECT_FALSE(page.prgMat->isEnabled());
        EXPECT_EQ(page.prgMat->maximum(), 100);
        EXPECT_EQ(dialogMessages(), QStringList({"Elaborazione annullata"}));
        EXPECT_EQ(dialogs[0].explanation, "Il sistema è annullato durante l'elaborazione.");
        EXPECT_EQ(dialogs[0].actionCaption, "Ok");
        EXPECT_TRUE(page.cmdElabora->isEnabled());
        EXPECT_TRUE(page.cmdSalvaSistema->isEnabled());
        EXPECT_FALSE(page.cmdFerma->isEnabled());
        EXPECT_EQ(page.Ridotte.origin(), ReducedSystem::Origin::StoppedRun);
        // The stopped stages are partial: the next run rebuilds them.
        EXPECT_TRUE(page.bSistemaDaRiElaborare);
    }
}

TEST_F(RunTest, FewerThanFiveNumbersAreRefusedAndNothingStarts) {
    setBoard(range(1, 4));
    page.cmdElabora->Push();
    EXPECT_FALSE(page.isGenerating());
    EXPECT_TRUE(page.cmdElabora->isEnabled());
    EXPECT_EQ(dialogMessages(), QStringList({"Numeri insufficienti"}));
    // The caption still has its initial text, without the colon and time that a start would add.
    EXPECT_EQ(page.lblColSistMat->text(), "Matrice");
}

TEST_F(RunTest, ARunWithNoColumnSaysSo) {
    setBoard(range(1, 6));
    page.chkFissa1->setValue(true);
    // Six numbers give 6 columns, and 50 is not among them, so no column can hold the fixed
    // number. The run still counts as completed and only its explanation differs.
    page.txtFissa1->setText(QStringLiteral("50"));
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(counts(), QStringList({"6", "6", "0", "0"}));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].explanation,
              "Nessuna colonna soddisfa le condizioni impostate: il sistema elaborato non contiene colonne.");
    EXPECT_TRUE(page.Ridotte.isEmpty());
}

TEST_F(RunTest, AFixedNumberOfZeroOrLessIsSwitchedOffBeforeTheRun) {
    setBoard(range(1, 6));
    page.chkFissa1->setValue(true);
    // The start itself corrects this row: -3 becomes 0 and its box is unticked. The 7 of the
    // second row is kept although it is not on the board's selection, since only the sign matters
    // here.
    page.txtFissa1->setText(QStringLiteral("-3"));
    page.chkFissa2->setValue(true);
    page.txtFissa2->setText(QStringLiteral("7"));
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(page.txtFissa1->text(), "0");
    EXPECT_FALSE(page.chkFissa1->Value());
    EXPECT_EQ(page.txtFissa2->text(), "7");
    EXPECT_TRUE(page.chkFissa2->Value());
}

TEST_F(RunTest, ImportsAndRestoresAreRefusedWhileARunIsActive) {
    setBoard(range(1, 8));
    gate->holdAt("thrIntegrali");
    page.cmdElabora->Push();
    ASSERT_TRUE(gate->waitUntilHeld());
    // Both calls show the refusal themselves, which is why the same message is expected twice
    // below.
    EXPECT_FALSE(page.importNumbers({20, 21}));
    EXPECT_TRUE(page.refuseDuringGeneration());
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), range(1, 8));
    EXPECT_EQ(dialogMessages(), QStringList({"Impossibile modificare il sistema durante l'elaborazione.",
                                             "Impossibile modificare il sistema durante l'elaborazione."}));
    gate->release();
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(page.refuseDuringGeneration());
    // Numbers outside 1 to 55 are skipped without failing the import, and the others join the
    // existing selection instead of replacing it.
    EXPECT_TRUE(page.importNumbers({20, 21, 0, 56}));
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), unite(range(1, 8), {20, 21}));
}

// A run with nothing changed since the last complete one redoes only the reduction; anything that changes while a
// run is active (here the re-run mark a statistics window sets, and the archive's seeding, which waits for the end)
// makes the next run rebuild every stage.
TEST_F(RunTest, AChangeDuringARunMarksTheSystemForANewRun) {
    setBoard(range(1, 9));
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(page.bSistemaDaRiElaborare);
    // This count goes up when the earlier stages are rebuilt, so it tells a full run from one that
    // only redoes the reduction.
    EXPECT_EQ(gate->count("iRndNumber"), 1);

    // Changing the reduction does not mark the system, so the next run reuses the columns it has
    // and the count stays at 1.
    page.cboRiduzione->setCurrentIndex(2);
    gate->holdAt("thrRidotte");
    page.cmdElabora->Push();
    ASSERT_TRUE(gate->waitUntilHeld());
    EXPECT_EQ(gate->count("iRndNumber"), 1);
    // Set while the run is held. A completed run normally clears the mark, as checked above, but
    // must not clear one that was set after it started.
    page.bSistemaDaRiElaborare = true;
    page.seedFromArchive(140, std::pair<qint64, qint64>(12, 40));
    // The seeding is held back while the run is active, so the field keeps its old value; 90 and
    // the distance of 40 appear only after the end.
    EXPECT_EQ(page.txtSommaMin->text(), "100");
    gate->release();
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(page.bSistemaDaRiElaborare);
    EXPECT_EQ(page.txtSommaMin->text(), "90");
    EXPECT_EQ(page.sldDistanzaMax->value(), 40);

    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(gate->count("iRndNumber"), 2);
}

// Calls the lock directly, without a run. On release an input that depends on a check box must
// follow that box: the button of group 2, which is ticked, comes back, while that of group 1 stays
// disabled.
TEST_F(CreatorPageTest, TheLockDisablesEveryInputAndTheReleaseFollowsTheBoxes) {
    page.chkSomme->setValue(true);
    page.chkPariDispari->setValue(true);
    page.chkGrpNum2->setValue(true);
    page.chkPariDisp05->setValue(true);
    struct Case {
        QWidget* control;
        bool released;
    };
    const Case cases[] = {
        {page.oNumeri, true},
        {page.cmdAzzera, true},
        {page.cmdNumeriCasuali, true},
        {page.cmdImportaCSV, true},
        {page.cboAlgoritmi, true},
        {page.txtEstrazioni, true},
        {page.cboRiduzione, true},
        {page.cmdElabora, true},
        {page.cmdVisualRidotto, true},
        {page.cmdSalvaSistema, true},
        {page.chkGemelli, true},
        {page.chkGrpNum3, true},
        {page.cmdAzzeraCondizioni, true},
        {page.txtSommaMin, true},
        {page.txtSommaMax, true},
        {page.chkPariDisp05, true},
        {page.chkPariDisp50, true},
        {page.cmdGrpNum2, true},
        {page.cmdGrpNum1, false},
        {page.sldDistanzaMin, false},
        {page.txtGemelliMin, false},
        {page.txtFissa1, false},
        {page.txtGrp45_55_Max, false},
    };
    // Locking twice in a row must not make the release forget which inputs were enabled, and
    // releasing twice must change nothing more.
    for (int pass = 0; pass < 2; ++pass) {
        page.AbilitaOggettiPerElaborazione(false);
        for (const Case& c : cases)
            EXPECT_FALSE(c.control->isEnabled()) << "locked " << c.control->objectName().toStdString();
        // The stop button goes the opposite way to the inputs: enabled under the lock, disabled
        // after the release.
        EXPECT_TRUE(page.cmdFerma->isEnabled());
    }
    for (int pass = 0; pass < 2; ++pass) {
        page.AbilitaOggettiPerElaborazione(true);
        for (const Case& c : cases)
            EXPECT_EQ(c.control->isEnabled(), c.released) << "released " << c.control->objectName().toStdString();
        EXPECT_FALSE(page.cmdFerma->isEnabled());
    }
    // The lock changes what is enabled, not what is ticked, so the boxes keep their values through
    // both passes.
    EXPECT_TRUE(page.chkPariDisp05->Value());
    EXPECT_TRUE(page.chkPariDisp23->Value());
    EXPECT_FALSE(page.chkPariDisp14->Value());
}

} // namespace
