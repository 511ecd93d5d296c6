// The main window over the start-up's whole check of the user database. In a file of its own, listed last: the suite
// that starts the program's one main window runs first.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "AppTestSupport.h"
#include "DatabaseFileFixtures.h"
#include "ShownDialogs.h"
#include "SqliteTestFile.h"
#include "StageGate.h"
#include "app/App.h"
#include "app/DatabaseStartup.h"
#include "app/DatabaseStartupCheck.h"
#include "app/wMain.h"
#include "creator/contCreaSistema.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "saved/contSistemiSalvati.h"
#include "ui/CustButton.h"
#include "ui/contCheckBox.h"

namespace {

// Opens the program's databases again, the user database from folder, as a start does, with its whole check held
// before it reads the file; the gate that holds it. With letGoAtStop, the check is let go only as it is stopped, so
// that it ends stopped before its verdict.
std::shared_ptr<StageGate> startHoldingTheCheck(const QTemporaryDir& folder, bool letGoAtStop = false) {
    App* app = App::instance();
    DatabaseStartup::closeDatabases();
    DatabaseStartup::openArchive(app->cStart->pathAppIni(), App::NonReleaseVersion, app->VersioneMaxjMin());
    const auto gate = std::make_shared<StageGate>();
    gate->holdAt("check");
    DatabaseStartupCheck::Trace trace = StageGate::sink(gate);
    if (letGoAtStop) {
        trace = [gate, hold = std::move(trace)](const std::string& step) {
            if (step == "stop")
                gate->release();
            hold(step);
        };
    }
    DatabaseStartup::openUserDatabase(folder.path() + u'/', app->cStart->pathContIni(), App::NonReleaseVersion,
                                      app->VersioneMaxjMin(), trace);
    return gate;
}

} // namespace

// The program's one main window, shown on the databases the start opens: it shows while the whole check of the user
// database still runs, and closing it stops the check before the databases close, telling nothing of a check that
// was stopped.
TEST(StartedWindow, ShowsWhileTheWholeCheckRunsAndItsCloseStopsTheCheck) {
    wMain* window = startedWindow();
    App* app = App::instance();
    QTemporaryDir folder;
    const QString user = folder.filePath(QStringLiteral("UserData.s3db"));
    ASSERT_TRUE(QFile::copy(app->cStart->pathContIni() + QStringLiteral("UserData.s3db"), user));
    ASSERT_TRUE(QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(damageTable(user, "SS02_COLONNE"));

    ShownDialogs dialogs;
    const std::shared_ptr<StageGate> gate = startHoldingTheCheck(folder);
    window->show();
    ASSERT_TRUE(gate->waitUntilHeld());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(DatabaseStartup::isCheckingUserDatabase());

    gate->release();
    window->close();

    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(DatabaseStartup::isCheckingUserDatabase());
    EXPECT_FALSE(userDB::uDB->isConnected());
    EXPECT_TRUE(dialogs.onceQueuedWorkRan().isEmpty());
    // The window's next user finds it on the program's own databases.
    reopenDatabases();
}

// The first start after the program's upgrade, on a user database of an earlier version, shows the window as any
// start does: it shows, and the saved-systems page lists and restores what the file holds, while the whole check
// still runs. The file gets the later columns once the check has cleared it.
TEST(StartedWindow, ShowsAnEarlierUserDatabaseWhileTheCheckRunsAndUpgradesItOnceCleared) {
    wMain* window = startedWindow();
    QTemporaryDir folder;
    const QString user = folder.filePath(QStringLiteral("UserData.s3db"));
    ASSERT_TRUE(makeUserDatabase(user, 10) && makeItAnEarlyVersion(user));

    ShownDialogs dialogs;
    const std::shared_ptr<StageGate> gate = startHoldingTheCheck(folder);
    window->show();
    ASSERT_TRUE(gate->waitUntilHeld());
    EXPECT_TRUE(window->isVisible());
    contSistemiSalvati* page = window->cntSistSalvati();
    page->RefreshData(1);
    EXPECT_EQ(page->grdSistemi()->rowCount(), 1);
    // Restored, a system of the earlier file has neither fixed numbers nor groups, as the upgrade stores it.
    contCreaSistema* creation = window->cntCreaSist();
    creation->chkFissa1->setValue(true);
    creation->chkGrpNum1->setValue(true);
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->isLoadingColumns(); }));
    page->cmdCaricaSistema()->Push();
    EXPECT_EQ(creation->Ridotte.size(), 10);
    EXPECT_FALSE(creation->chkFissa1->Value());
    EXPECT_FALSE(creation->chkGrpNum1->Value());
    EXPECT_FALSE(columnsOfSavedSystems(user).contains(QStringLiteral("SS01_FISSA1")));

    gate->release();
    ASSERT_TRUE(waitForTheUserDatabaseCheck());
    const QStringList columns = columnsOfSavedSystems(user);
    for (const QString& column : kLaterColumns)
        EXPECT_TRUE(columns.contains(column)) << column.toStdString();
    EXPECT_TRUE(dialogs.onceQueuedWorkRan().isEmpty());
    reopenDatabases();
}

// The window closed before the start's check has cleared the user database (it may be damaged, and is kept as it is
// once found so) leaves the file and the log beside it exactly as the player left them: nothing of the log is copied
// into the file. Closed once the check has cleared the file, the window gives it back to its rollback journal, the
// file alone holding everything its log held.
TEST(StartedWindow, ItsCloseLeavesAFileNotYetClearedAsThePlayerLeftItAndAClearedOneWhole) {
    wMain* window = startedWindow();
    const struct {
        const char* name;
        bool cleared;
    } cases[] = {{"while the check is held", false}, {"once the check has cleared the file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString user = folder.filePath(QStringLiteral("UserData.s3db"));
        const QString log = user + QStringLiteral("-wal");
        // A kill left the last save in the log beside the file, with columns enough that a copy into the file would
        // grow it.
        ASSERT_TRUE(makeUserDatabase(user, 10) &&
                    leaveInLog(user, QStringLiteral("insert into SS01_SISTEMI (SS01_ID, SS01_NOME, SS01_TOT_COLONNE) "
                                                    "values (2, 'Nel registro', 20000); "
                                                    "insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL) with recursive "
                                                    "k(n) as (select 1 union all select n + 1 from k where n < 20000) "
                                                    "select 2, n from k")));
        const QByteArray fileAsLeft = contentOf(user);
        const QByteArray logAsLeft = contentOf(log);

        ShownDialogs dialogs;
        const std::shared_ptr<StageGate> gate = startHoldingTheCheck(folder, true);
        window->show();
        ASSERT_TRUE(gate->waitUntilHeld());
        if (c.cleared) {
            gate->release();
            ASSERT_TRUE(waitForTheUserDatabaseCheck());
        }
        window->close();

        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(userDB::uDB->isConnected());
        EXPECT_TRUE(dialogs.onceQueuedWorkRan().isEmpty());
        if (!c.cleared) {
            EXPECT_EQ(contentOf(user), fileAsLeft) << "the file, byte for byte";
            EXPECT_EQ(contentOf(log), logAsLeft) << "its log, byte for byte";
        } else {
            EXPECT_FALSE(QFileInfo::exists(log));
            EXPECT_EQ(queryText(user, QStringLiteral("pragma journal_mode")), QStringLiteral("delete"));
            EXPECT_EQ(queryText(user, QStringLiteral("select SS01_NOME from SS01_SISTEMI where SS01_ID = 2")),
                      QStringLiteral("Nel registro"));
            EXPECT_EQ(queryText(user, QStringLiteral("pragma quick_check")), QStringLiteral("ok"));
        }
        reopenDatabases();
    }
}
