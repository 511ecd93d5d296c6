/*
 * Gives the application's tests a temporary installation, the one main window they share, and
 * small tools for looking at files and opened addresses. startedWindow opens the application on an
 * installation of its own at the first call and hands out the same window later. reopenDatabases
 * takes its folders from the application's start-up object, so the application must have been
 * opened before it is called.
 */
#include "AppTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include "SqliteTestFile.h"
#include "app/App.h"
#include "app/DatabaseStartup.h"
#include "app/wMain.h"
#include "data/DbSettings.h"
#include "platform/Database.h"
#include "ui/PageHost.h"

InstalledFolders::InstalledFolders(bool shipped) {
    QDir().mkpath(m_root.filePath(QStringLiteral("prefix/bin")));
    QDir().mkpath(m_root.filePath(QStringLiteral("data")));
    if (!shipped)
        return;
    // QFile::copy makes no folders, so the target must exist before the loop.
    QDir().mkpath(resourceFolder());
    for (const QString& name : STARTUP::copyList())
        QFile::copy(QStringLiteral(TEST_RESOURCE_DIR "/") + name, resourceFolder() + name);
}

// Only the folder of the executable exists; the path names a file that is never made here.
STARTUP::Locations InstalledFolders::locations() const {
    return {dataRoot(), m_root.filePath(QStringLiteral("prefix/bin/dorvane"))};
}

// Ends with a slash, as callers append file names directly.
QString InstalledFolders::resourceFolder() const {
    return m_root.filePath(QStringLiteral("prefix/share/dorvane/"));
}

QString InstalledFolders::dataRoot() const {
    return m_root.filePath(QStringLiteral("data"));
}

QString InstalledFolders::databaseFolder() const {
    return dataRoot() + u'/' + DbSettings::dataFolderName() + QStringLiteral("/IniFiles/");
}

wMain* startedWindow() {
    if (!PageHost::main()) {
        // Kept to the end of the process, as the window is, and removed then.
        static const InstalledFolders installed;
        // The callback drops the texts that start-up hands it.
        App::instance()->Open(std::make_unique<STARTUP>(installed.locations(), [](const QString&) {}));
    }
    return wMain::instance();
}

void reopenDatabases() {
    App* app = App::instance();
    DatabaseStartup::closeDatabases();
    DatabaseStartup::openArchive(app->cStart->pathAppIni(), App::NonReleaseVersion, app->VersioneMaxjMin());
    DatabaseStartup::openUserDatabase(app->cStart->pathAppIni(), app->cStart->pathContIni(), App::NonReleaseVersion,
                                      app->VersioneMaxjMin());
    EXPECT_TRUE(waitForTheUserDatabaseCheck());
}

// Runs the event loop while it waits, for at most qWaitFor's default of five seconds.
bool waitForTheUserDatabaseCheck() {
    return QTest::qWaitFor([] { return !DatabaseStartup::isCheckingUserDatabase(); });
}

bool makeDatabase(const QString& path, const QString& statements) {
    return runSqlOnFile(path, statements, true);
}

QString queryText(const QString& path, const QString& sql) {
    Database db;
    db.setDatabaseFile(path);
    if (!db.connect(Database::OpenMode::ReadOnly))
        return QStringLiteral("<none>");
    const std::unique_ptr<RecordSet> rs = db.select(sql);
    return rs && !rs->eof() ? rs->idxField(1)->stringValue() : QStringLiteral("<none>");
}

// Qt keeps one handler per scheme for the whole process and calls the slot by its name, so a
// second object alive at the same time would take the addresses from the first.
OpenedAddresses::OpenedAddresses() {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

// Qt would otherwise go on calling an object that no longer exists.
OpenedAddresses::~OpenedAddresses() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void OpenedAddresses::open(const QUrl& url) {
    addresses << url.toString();
}
