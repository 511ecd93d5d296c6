/*
 * Checks how STARTUP derives its folders from the program's and the data location, and what
 * CreaCartelleProgramma does with the shipped files there. The copy is run on a folder not yet
 * made, on one filled by an earlier run, and on ones where a file or folder is missing or cannot
 * be deleted. Results are read from three places: the files' bytes, the lines that Log::Capture
 * took, and the messages that STARTUP hands to its callback. Where a later start is played, a
 * first run fills the folder, the test then alters files in it, and the second run is the one
 * judged. The last test looks at the shipped reference archive itself.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AppTestSupport.h"
#include "DatabaseFileFixtures.h"
#include "SqliteTestFile.h"
#include "app/App.h"
#include "app/STARTUP.h"
#include "data/DbSettings.h"
#include "data/mDBVersion.h"
#include "platform/Log.h"
#include "platform/ReadOnlyRun.h"

namespace {

// Replaces the whole content, as opening for writing only truncates the file. The file is closed
// on return, so the bytes are on disk before the caller goes on. A failed ASSERT_TRUE leaves only
// this function: the test is marked as failed but continues.
void writeContent(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The callback given to start holds this object's address, so an Installer must stay where it was
// built and not be copied or moved. The list is declared before start, so it exists before STARTUP
// can report anything and outlives it.
struct Installer {
    explicit Installer(const InstalledFolders& folders)
        : start(folders.locations(), [this](const QString& text) { messages << text; }) {}
    QStringList messages;
    STARTUP start;
};

} // namespace

TEST(STARTUP, PathsFollowTheExecutableAndTheDataLocation) {
    const STARTUP start({QStringLiteral("/home/u/.local/share/"), QStringLiteral("/opt/dv/bin/dorvane")});
    // The root is two levels above the executable: /opt/dv/bin/dorvane gives /opt/dv/, and the
    // shipped files lie below it in share/dorvane/.
    EXPECT_EQ(start.pathContents(), QStringLiteral("/opt/dv/"));
    EXPECT_EQ(start.pathContIni(), QStringLiteral("/opt/dv/share/dorvane/"));
    EXPECT_EQ(start.pathAppData(), QStringLiteral("/home/u/.local/share/") + DbSettings::dataFolderName() + u'/');
    EXPECT_EQ(start.pathAppIni(), start.pathAppData() + QStringLiteral("IniFiles/"));

    // The same data location without its final slash must give the same folder, not one whose name
    // is run together with "share".
    const STARTUP noSlash({QStringLiteral("/home/u/.local/share"), QStringLiteral("/opt/dv/bin/dorvane")});
    EXPECT_EQ(noSlash.pathAppData(), start.pathAppData());
}

TEST(STARTUP, FirstStartMakesTheFoldersAndCopiesTheFourFilesInOrder) {
    const InstalledFolders folders;
    Installer installer(folders);
    const QString dest = installer.start.pathAppIni();
    const QString orig = installer.start.pathContIni();
    // Building a STARTUP makes no folder; only the call below does, which is what makes this a
    // first start.
    ASSERT_FALSE(QFileInfo::exists(installer.start.pathAppData()));

    Log::Capture log;
    installer.start.CreaCartelleProgramma();

    // The log is compared whole, so order counts too: an opening line, four lines for each name in
    // the order of copyList, and a closing line.
    QStringList expected{QStringLiteral("##### COPIA FILES INI #####")};
    for (const QString& name : STARTUP::copyList())
        expected << QStringLiteral("File...: ") + name << QStringLiteral("itmOrig: ") + orig + name
                 << QStringLiteral("itmDest: ") + dest + name
                 << QStringLiteral("itmDest: ") + dest + name + QStringLiteral(" -> Copiato!");
    expected << QStringLiteral("##### COPIA FILES END #####");
    EXPECT_EQ(log.lines(), expected);
    EXPECT_TRUE(installer.messages.isEmpty());
    for (const QString& name : STARTUP::copyList())
        EXPECT_EQ(contentOf(dest + name), contentOf(orig + name)) << name.toStdString();
}

TEST(STARTUP, LaterStartKeepsTheUsersFilesAndRefreshesTheReferenceAndTheIcon) {
    const InstalledFolders folders;
    Installer installer(folders);
    installer.start.CreaCartelleProgramma();
    const QString dest = installer.start.pathAppIni();
    const QString orig = installer.start.pathContIni();
    // Content that no shipped file has tells a file that was kept from one that was copied again.
    for (const QString& name : STARTUP::copyList())
        writeContent(dest + name, "changed in the last run");

    // Begun after the first run, so that the line count at the end covers the second run only.
    Log::Capture log;
    installer.start.CreaCartelleProgramma();

    EXPECT_EQ(contentOf(dest + QStringLiteral("Dorvane.s3db")), QByteArray("changed in the last run"));
    EXPECT_EQ(contentOf(dest + QStringLiteral("UserData.s3db")), QByteArray("changed in the last run"));
    EXPECT_EQ(contentOf(dest + QStringLiteral("Dorvane_ini.s3db")),
              contentOf(orig + QStringLiteral("Dorvane_ini.s3db")));
    EXPECT_EQ(contentOf(dest + QStringLiteral("VXN_128.png")), contentOf(orig + QStringLiteral("VXN_128.png")));

    const QStringList lines = log.lines();
    EXPECT_FALSE(lines.contains(QStringLiteral("itmDest: ") + dest + QStringLiteral("Dorvane.s3db -> Copiato!")));
    for (const QString& name : {QStringLiteral("Dorvane_ini.s3db"), QStringLiteral("VXN_128.png")}) {
        // indexOf gives -1 for a line that was not logged. The first check below therefore proves
        // the deletion, and the second that the copy follows it directly: the old file has to go
        // first, as QFile::copy does not overwrite.
        const auto deleted =
            lines.indexOf(QStringLiteral("itmDest: ") + dest + name + QStringLiteral(" -> Cancellato!"));
        const auto copied = lines.indexOf(QStringLiteral("itmDest: ") + dest + name + QStringLiteral(" -> Copiato!"));
        EXPECT_GE(deleted, 0) << name.toStdString();
        EXPECT_EQ(copied, deleted + 1) << name.toStdString();
    }
    // Opening and closing lines make 2, the name, source and destination of four files make 12,
    // and the two refreshed files add a deletion and a copy each, 4 more: 18 in all. A kept file
    // thus logs no outcome.
    EXPECT_EQ(lines.size(), 2 + 4 * 3 + 4);
}

// A copy that runs read-only leaves the folders as they are, even where they would take every file: a missing user
// database is not copied back, nor the reference archive refreshed, while another copy may hold the folder.
TEST(STARTUP, AReadOnlyRunCopiesNothing) {
    const InstalledFolders folders;
    Installer installer(folders);
    installer.start.CreaCartelleProgramma();
    const QString dest = installer.start.pathAppIni();
    writeContent(dest + QStringLiteral("Dorvane_ini.s3db"), "from the last run");
    ASSERT_TRUE(QFile::remove(dest + QStringLiteral("UserData.s3db")));

    // Made after the first run, which has to fill the folder. An ordinary start would now undo
    // both changes above, so finding them untouched shows that the copy was skipped.
    const ReadOnlyRun readOnly;
    installer.start.CreaCartelleProgramma();

    EXPECT_EQ(contentOf(dest + QStringLiteral("Dorvane_ini.s3db")), QByteArray("from the last run"));
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("UserData.s3db")));
    EXPECT_TRUE(installer.messages.isEmpty());
}

TEST(STARTUP, OnlyTheMissingUserDatabaseIsCopiedBack) {
    const InstalledFolders folders;
    Installer installer(folders);
    installer.start.CreaCartelleProgramma();
    const QString dest = installer.start.pathAppIni();
    writeContent(dest + QStringLiteral("Dorvane.s3db"), "draws of the user");
    // The file goes, and its log, which SQLite would read into any file put at that path, stays behind.
    const QString user = dest + QStringLiteral("UserData.s3db");
    ASSERT_TRUE(leaveInLog(user, QStringLiteral("create table T (N integer); insert into T values (1);")));
    QFile::remove(user);

    installer.start.CreaCartelleProgramma();

    EXPECT_EQ(contentOf(dest + QStringLiteral("Dorvane.s3db")), QByteArray("draws of the user"));
    EXPECT_EQ(contentOf(user), contentOf(installer.start.pathContIni() + QStringLiteral("UserData.s3db")));
    EXPECT_FALSE(QFile::exists(user + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(user + QStringLiteral("-shm")));
    // Comes last because opening the database lets SQLite make a log and an index of its own,
    // which would blur the checks above.
    EXPECT_EQ(queryText(user, QStringLiteral("pragma quick_check")), QStringLiteral("ok"));
}

TEST(STARTUP, AMissingDataLocationIsMadeWithItsParentsAndAMissingIniFilesFolderIsRemade) {
    const InstalledFolders folders;
    STARTUP::Locations locations = folders.locations();
    // None of these three levels exists yet, so the data folder can be made only together with its
    // parents.
    locations.applicationDataFolder = folders.dataRoot() + QStringLiteral("/not/yet/there");
    STARTUP start(locations, [](const QString&) {});
    start.CreaCartelleProgramma();
    for (const QString& name : STARTUP::copyList())
        EXPECT_TRUE(QFileInfo::exists(start.pathAppIni() + name)) << name.toStdString();

    // The data folder stays and only IniFiles goes. The same STARTUP is used again, so it has to
    // look at the disk on each call instead of relying on its first run.
    ASSERT_TRUE(QDir(start.pathAppIni()).removeRecursively());
    start.CreaCartelleProgramma();
    for (const QString& name : STARTUP::copyList())
        EXPECT_TRUE(QFileInfo::exists(start.pathAppIni() + name)) << name.toStdString();
}

TEST(STARTUP, AReferenceArchiveThatCannotBeDeletedStaysAndTheOthersGoOn) {
    const InstalledFolders folders;
    Installer installer(folders);
    const QString dest = installer.start.pathAppIni();
    // A folder that is not empty stands where the reference archive goes: deleting it fails.
    ASSERT_TRUE(QDir().mkpath(dest + QStringLiteral("Dorvane_ini.s3db/kept")));

    Log::Capture log;
    installer.start.CreaCartelleProgramma();

    EXPECT_TRUE(QFileInfo::exists(dest + QStringLiteral("Dorvane_ini.s3db/kept")));
    // Any outcome line for this file would contain this text, so after the failed deletion neither
    // a copy nor a failed copy is logged for it.
    EXPECT_TRUE(log.lines().filter(QStringLiteral("Dorvane_ini.s3db -> ")).isEmpty());
    EXPECT_TRUE(log.lines().contains(QStringLiteral("itmDest: ") + dest + QStringLiteral("VXN_128.png -> Copiato!")));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("##### COPIA FILES END #####")));
    EXPECT_TRUE(installer.messages.isEmpty());
}

TEST(STARTUP, AMissingResourceFolderIsShownAndNothingIsCopied) {
    const InstalledFolders folders(false);
    Installer installer(folders);

    Log::Capture log;
    installer.start.CreaCartelleProgramma();

    // The run ends early, between two steps: the data folder has been made and the opening line
    // logged, but IniFiles has not been made and the closing line is absent. Unlike a single
    // file's failure, this one reaches the callback.
    EXPECT_EQ(installer.messages, QStringList{QStringLiteral("3. itmOrig.Exists = False")});
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("##### COPIA FILES INI #####")});
    EXPECT_TRUE(QFileInfo(installer.start.pathAppData()).isDir());
    EXPECT_FALSE(QFileInfo::exists(installer.start.pathAppIni()));
}

TEST(STARTUP, AFailedCopyIsLoggedAsSuchAndTheOthersGoOn) {
    const InstalledFolders folders;
    Installer installer(folders);
    // The resource folder itself stays, so the run gets past the check for it and fails at this
    // one file.
    QFile::remove(installer.start.pathContIni() + QStringLiteral("UserData.s3db"));

    Log::Capture log;
    installer.start.CreaCartelleProgramma();

    const QString dest = installer.start.pathAppIni();
    EXPECT_FALSE(
        log.lines().contains(QStringLiteral("itmDest: ") + dest + QStringLiteral("UserData.s3db -> Copiato!")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("itmDest: ") + dest + QStringLiteral("UserData.s3db -> Copia non riuscita")));
    EXPECT_TRUE(QFileInfo::exists(dest + QStringLiteral("VXN_128.png")));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("##### COPIA FILES END #####")));
}

TEST(ShippedFiles, TheReferenceArchiveIsNeverNewerThanTheProgram) {
    const QString reference = QStringLiteral(TEST_RESOURCE_DIR "/Dorvane_ini.s3db");
    ASSERT_TRUE(QFileInfo::exists(reference));
    const QString version =
        queryText(reference, QStringLiteral("select IM01_VERSION from IM01_SETTINGS where IM01_ID = 1"));
    // A number of 0 or less would pass the comparison below by itself, so it is ruled out first.
    EXPECT_GT(mDB::VersionNumber(version), 0) << version.toStdString();
    EXPECT_LE(mDB::VersionNumber(version), App::NonReleaseVersion) << version.toStdString();
}
