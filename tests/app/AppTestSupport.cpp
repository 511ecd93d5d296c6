#include "AppTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <grp.h>
#include <unistd.h>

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
    QDir().mkpath(resourceFolder());
    for (const QString& name : STARTUP::copyList())
        QFile::copy(QStringLiteral(TEST_RESOURCE_DIR "/") + name, resourceFolder() + name);
}

STARTUP::Locations InstalledFolders::locations() const {
    return {dataRoot(), m_root.filePath(QStringLiteral("prefix/bin/dorvane"))};
}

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

namespace {

constexpr int kNobody = 65534;
const QString kDropPrivileges = QStringLiteral("DORVANE_TEST_DROP_PRIVILEGES");

// Gives the folder and everything in it to the unprivileged user.
bool giveToTheUnprivilegedUser(const QString& folder) {
    bool given = ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        given = (entry.isDir() ? giveToTheUnprivilegedUser(entry.filePath())
                               : ::chown(QFile::encodeName(entry.filePath()).constData(), kNobody, kNobody) == 0) &&
                given;
    }
    return given;
}

} // namespace

void expectToPassAsAnUnprivilegedUser() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_filter=%1.%2")
                            .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
    // The child makes its files in a temporary folder of this process, which removes it whatever the child leaves
    // there: files it handed to the unprivileged user, or everything when it is killed. The unprivileged child must
    // still reach its own folder inside it.
    const QTemporaryDir childTemporary;
    ASSERT_TRUE(QFile::setPermissions(childTemporary.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                 QFile::ExeGroup | QFile::ExeOther));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kDropPrivileges, QStringLiteral("1"));
    environment.insert(QStringLiteral("TMPDIR"), childTemporary.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child did not end";
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

bool runsToDropPrivileges() {
    return qEnvironmentVariableIsSet(kDropPrivileges.toLatin1().constData());
}

bool ranAsAnUnprivilegedUser() {
    if (::geteuid() != 0 || runsToDropPrivileges())
        return false;
    expectToPassAsAnUnprivilegedUser();
    return true;
}

bool dropPrivileges(const QString& workingFolder) {
    // The folder is handed over so that the unprivileged user can still look into it and write there; the parent
    // process removes it.
    return giveToTheUnprivilegedUser(workingFolder) && ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 &&
           ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
}

OpenedAddresses::OpenedAddresses() {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

OpenedAddresses::~OpenedAddresses() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void OpenedAddresses::open(const QUrl& url) {
    addresses << url.toString();
}
