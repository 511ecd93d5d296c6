// Closing the main window: it waits for a save to end, stops and joins every worker, then closes the databases.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "AppTestSupport.h"
#include "MainWindowTest.h"
#include "SqliteGate.h"
#include "StageGate.h"
#include "app/MainMenuBar.h"
#include "app/wMain.h"
#include "creator/contCreaSistema.h"
#include "data/userDB.h"
#include "engine/GenerationRun.h"
#include "matrices/contMatrici.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "platform/SingleInstance.h"
#include "saved/SystemColumnsLoad.h"
#include "saved/contSistemiSalvati.h"
#include "stats/wStatsFreqAmbi.h"
#include "ui/CustButton.h"
#include "ui/CustTabButton.h"
#include "ui/Numbers55.h"
#include "ui/Numbers55light.h"
#include "ui/wNomeSistema.h"

namespace {

// Each test closes the window, which the next one shows again.
class ClosingTheWindow : public MainWindowTest {
protected:
    // A close put off by a save ends later, from the event loop, so the wait keeps events running.
    // It returns false if the window is still shown after 60 seconds.
    bool waitUntilHidden() {
        return QTest::qWaitFor([this] { return !window->isVisible(); }, 60000);
    }

    // The window stays, says why and takes no new work.
    void expectWaitingForTheSave() {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(databasesOpen());
        // A failure here leaves only this helper, which spares the lines below a null label; the
        // calling test still goes on.
        ASSERT_NE(window->lblChiusura(), nullptr);
        EXPECT_TRUE(window->lblChiusura()->isVisible());
        EXPECT_TRUE(window->lblChiusura()->text().contains(QStringLiteral("Salvataggio in corso...")));
        EXPECT_FALSE(window->tbPage()->isEnabled());
        EXPECT_FALSE(window->cmdCreaSistema()->isEnabled());
        EXPECT_FALSE(window->menuBar()->isEnabled());
    }
};

TEST_F(ClosingTheWindow, WithNothingRunningItEndsTheEventLoopAtOnceWithTheDatabasesClosed) {
    // The close is queued so that it runs inside exec(): a request to quit made before the loop
    // starts would not end it.
    QTimer::singleShot(0, window, &QWidget::close);
    // Only there to turn a close that never ends the loop into a failure instead of a hang.
    QTimer neverEnded;
    neverEnded.setSingleShot(true);
    QObject::connect(&neverEnded, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    neverEnded.start(60000);

    // The code tells what ended the loop: 0 comes from the close, 1 from the timer.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(databasesClosed());
}

TEST_F(ClosingTheWindow, DuringASaveItWaitsForTheWholeSystemAndThenEnds) {
    giveThePageABigSystem();
    saveSystem(QStringLiteral("Chiuso durante il salvataggio"));
    // Taken before the close, because the checks at the end read the file by its path once the
    // program has given up its connection.
    const QString userFile = userDB::uDB->databaseFile();

    window->close();
    expectWaitingForTheSave();
    // Asked again while waiting: the save still goes on.
    window->close();
    expectWaitingForTheSave();

    ASSERT_TRUE(waitUntilHidden());
    EXPECT_TRUE(databasesClosed());
    EXPECT_FALSE(window->cntCreaSist()->isSaving());
    const QString newest = QStringLiteral("(select max(SS01_ID) from SS01_SISTEMI)");
    EXPECT_EQ(queryText(userFile, "select SS01_NOME from SS01_SISTEMI where SS01_ID = " + newest),
              "Chiuso durante il salvataggio");
    // The total in the header and the rows really stored must agree, so a save cut short by the
    // close would fail one of these two checks.
    EXPECT_EQ(queryText(userFile, "select SS01_TOT_COLONNE from SS01_SISTEMI where SS01_ID = " + newest), "142506");
    EXPECT_EQ(queryText(userFile, "select count(*) from SS02_COLONNE where SS02_ID_SS01 = " + newest), "142506");
}

TEST_F(ClosingTheWindow, ASaveThatFailsGivesTheWindowBackWithItsMessage) {
    // The trigger refuses the columns and not the header, so the save gets under way and only then
    // fails.
    ASSERT_TRUE(userDB::uDB->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON SS02_COLONNE BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    giveThePageABigSystem();
    // The save's worker is held as it writes the header, so that the refused save is still running when the window
    // is closed.
    SqliteGate gate("insert into SS01_SISTEMI");
    saveSystem(QStringLiteral("Non salvato"));
    ASSERT_TRUE(gate.waitUntilHeld());

    window->close();
    expectWaitingForTheSave();
    gate.release();
    // It is the notice that goes away here, not the window, so waiting for the window to hide
    // would run to the limit.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->lblChiusura()->isVisible(); }, 60000));

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(databasesOpen());
    EXPECT_TRUE(window->tbPage()->isEnabled());
    EXPECT_TRUE(window->cmdCreaSistema()->isEnabled());
    EXPECT_TRUE(window->menuBar()->isEnabled());
    EXPECT_EQ(dialogs.messages(), QStringList({"Operazione non riuscita"}));
    // The player sees only the general message; the reason raised by the trigger goes to the log.
    EXPECT_TRUE(log.contains(QStringLiteral("refused")));

    // With the trigger gone and no save running, the second close is complete when close()
    // returns, hence no wait.
    ASSERT_TRUE(userDB::uDB->execute(QStringLiteral("DROP TRIGGER refuse")));
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(databasesClosed());
}

TEST_F(ClosingTheWindow, DuringAMatrixImportItWaitsForEveryColumnAndThenEnds) {
    const qint64 id = addMatrix(QStringLiteral("Importata alla chiusura"), 55);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("colonne.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first number goes from 1 to 51 and starts over: row 0 is 1;52;53;54;55, row 50 begins
    // with 51 and row 51 with 1 again. Each row holds five different numbers, but the rows repeat,
    // so the count at the end also shows that repeated columns are kept.
    for (int i = 0; i < 300000; ++i)
        file.write(QByteArray::number(i % 51 + 1) + ";52;53;54;55\n");
    file.close();
    contMatrici* page = window->cntMatrici();
    page->RefreshData(id, QString());
    {
        // The preset answer replaces the file dialog only for this block, as the push asks for the
        // file before it returns.
        FileDialogs::PresetFileChoice answer([&](const FileDialogs::OpenRequest&) { return file.fileName(); });
        page->cmdImpColDaFile()->Push();
    }
    // An import already over would leave the close nothing to wait for, and the test would prove
    // nothing.
    ASSERT_TRUE(page->isImporting());
    const QString userFile = userDB::uDB->databaseFile();

    window->close();
    expectWaitingForTheSave();

    ASSERT_TRUE(waitUntilHidden());
    EXPECT_TRUE(databasesClosed());
    EXPECT_FALSE(page->isImporting());
    EXPECT_EQ(queryText(userFile, QStringLiteral("select count(*) from SS04_MATRICE where SS04_ID_SS03 = %1").arg(id)),
              "300000");
}

TEST_F(ClosingTheWindow, DuringTheSaveOfADevelopmentItWaitsForTheWholeSystemAndThenEnds) {
    const qint64 id = addMatrix(QStringLiteral("Sviluppata alla chiusura"), 6);
    ASSERT_TRUE(userDB::appendMatrixRows(*userDB::uDB, id, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {6, 1, 5, 2, 4}}));
    contMatrici* page = window->cntMatrici();
    page->RefreshData(id, QString());
    page->cmdAzzera()->Push();
    for (const int n : {3, 8, 17, 25, 40, 51})
        page->oNumeri()->SelezionaNumero(n);
    page->cmdSviluppo()->Push();
    // One developed row for each of the three matrix columns.
    ASSERT_EQ(page->grdSviluppo()->rowCount(), 3);
    // Three columns are saved in a moment, so the worker is held at the header to keep the save
    // running while the window is closed.
    SqliteGate gate("insert into SS01_SISTEMI");
    page->cmdSalvaSviluppo()->Push();
    wNomeSistema* dialog = shownNameDialog(*window);
    ASSERT_NE(dialog, nullptr);
    dialog->txtNome->setText(QStringLiteral("Sviluppo alla chiusura"));
    dialog->cmdSalva->Push();
    ASSERT_TRUE(gate.waitUntilHeld());
    ASSERT_TRUE(page->isSaving());
    const QString userFile = userDB::uDB->databaseFile();

    window->close();
    expectWaitingForTheSave();
    gate.release();

    ASSERT_TRUE(waitUntilHidden());
    EXPECT_TRUE(databasesClosed());
    EXPECT_FALSE(page->isSaving());
    const QString saved =
        QStringLiteral("(select SS01_ID from SS01_SISTEMI where SS01_NOME = 'Sviluppo alla chiusura')");
    EXPECT_EQ(queryText(userFile, "select SS01_NUMERI from SS01_SISTEMI where SS01_ID = " + saved), "3,8,17,25,40,51");
    EXPECT_EQ(queryText(userFile, "select count(*) from SS02_COLONNE where SS02_ID_SS01 = " + saved), "3");
}

TEST_F(ClosingTheWindow, DuringAGenerationItStopsAndJoinsTheRunBeforeClosingTheDatabases) {
    contCreaSistema* page = window->cntCreaSist();
    // Shared, because the run's sink is built on it and the releasing thread keeps a copy of its
    // own.
    auto gate = std::make_shared<StageGate>();
    auto owned = std::make_unique<GenerationRun>(RandomSource(7), StageGate::sink(gate));
    // The page takes ownership below; this plain pointer stays good only as long as the page keeps
    // the run, which it must still do after the close.
    GenerationRun* run = owned.get();
    page->setGenerationRun(std::move(owned));
    for (int n = 1; n <= 12; ++n)
        page->oNumeri->SelezionaNumero(n);
    gate->holdAt("thrRidotte");
    page->cmdElabora->Push();
    ASSERT_TRUE(gate->waitUntilHeld());
    // Lets the held worker go once it has been asked to stop, as it would at its next column.
    std::jthread releaser([run, gate](std::stop_token ending) {
        // close() blocks the test's own thread until the run is joined, so the gate has to be
        // opened from this one. The stop token ends the wait if the run is never asked to stop.
        while (!run->bFerma() && !ending.stop_requested())
            std::this_thread::yield();
        gate->release();
    });

    window->close();
    // Checked with no event handled in between: the run has to be over when close() returns, not
    // some time later.
    EXPECT_FALSE(run->isRunning());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(databasesClosed());
    releaser.request_stop();
    releaser.join();
    // The page may hear of the end only through a queued event, so it is given the chance to
    // handle it.
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->isGenerating(); }));
}

TEST_F(ClosingTheWindow, DuringAColumnReadItStopsTheReadBeforeClosingTheDatabases) {
    // Exactly kBackgroundFrom columns, enough for the read to be still going on when RefreshData
    // returns.
    std::vector<std::array<int, 5>> columns(SystemColumnsLoad::kBackgroundFrom, {1, 2, 3, 4, 5});
    SS01_SISTEMI header;
    header.SS01_NOME = QStringLiteral("Letto alla chiusura");
    header.SS01_TOT_COLONNE = static_cast<qint64>(columns.size());
    // Saving also sets the new system's id in the header, which the page is then asked to show.
    ASSERT_TRUE(userDB::saveSystem(header, header.SS01_TOT_COLONNE, userDB::numberedColumns(columns)));
    contSistemiSalvati* page = window->cntSistSalvati();
    page->RefreshData(header.SS01_ID);
    ASSERT_TRUE(page->isLoadingColumns());

    window->close();
    EXPECT_FALSE(page->isLoadingColumns());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(databasesClosed());
}

TEST_F(ClosingTheWindow, DuringAStatisticsSearchItClosesTheWindowAndJoinsItsSearch) {
    MainMenuBar::instance()->item(QStringLiteral("mnuStatsFreqAmbi"))->trigger();
    // The pointer turns null when the window is destroyed, so the check after the close tells a
    // deleted window from a hidden one.
    QPointer<wStatsFreqAmbi> statistics = SingleInstance<wStatsFreqAmbi>::existing();
    ASSERT_NE(statistics, nullptr);
    statistics->cmdElabora()->Push();
    ASSERT_TRUE(statistics->search().isRunning());

    window->close();
    EXPECT_EQ(statistics, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(databasesClosed());
}

} // namespace
