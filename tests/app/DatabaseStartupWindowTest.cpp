// The main window over the start-up's whole check of the user database. In a file of its own, listed last: the suite
// that starts the program's one main window runs first.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "AppTestSupport.h"
#include "ShownDialogs.h"
#include "SqliteTestFile.h"
#include "StageGate.h"
#include "app/App.h"
#include "app/DatabaseStartup.h"
#include "app/wMain.h"
#include "data/userDB.h"

// The program's one main window, shown on the databases the start opens: it shows while the whole check of the user
// database still runs, and closing it stops the check before the databases close, telling nothing of a check that
// was stopped.
TEST(StartedWindow, ShowsWhileTheWholeCheckRunsAndItsCloseStopsTheCheck) {
    if (!PageHost::main()) {
        // Kept to the end of the process, as the window is, and removed then.
        static const InstalledFolders installed;
        App::instance()->Open(std::make_unique<STARTUP>(installed.locations(), [](const QString&) {}));
    }
    App* app = App::instance();
    wMain* window = wMain::instance();
    QTemporaryDir folder;
    const QString user = folder.filePath(QStringLiteral("UserData.s3db"));
    ASSERT_TRUE(QFile::copy(app->cStart->pathContIni() + QStringLiteral("UserData.s3db"), user));
    ASSERT_TRUE(QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(damageTable(user, "SS02_COLONNE"));

    ShownDialogs dialogs;
    DatabaseStartup::closeDatabases();
    DatabaseStartup::openArchive(app->cStart->pathAppIni(), App::NonReleaseVersion, app->VersioneMaxjMin());
    const auto gate = std::make_shared<StageGate>();
    gate->holdAt("check");
    DatabaseStartup::openUserDatabase(folder.path() + u'/', app->cStart->pathContIni(), App::NonReleaseVersion,
                                      app->VersioneMaxjMin(), StageGate::sink(gate));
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
