#include "UnprivilegedRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <grp.h>
#include <unistd.h>

namespace {

constexpr int kNobody = 65534;
const char* const kDropPrivileges = "DORVANE_TEST_DROP_PRIVILEGES";

// Gives the path to the unprivileged user: 0, or the system error of the refusal.
int giveToTheUnprivilegedUser(const QString& path) {
    return ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0 ? 0 : errno;
}

// Gives the folder and everything in it to the unprivileged user: 0, or the system error of the first refusal.
int giveFolderToTheUnprivilegedUser(const QString& folder) {
    int refused = giveToTheUnprivilegedUser(folder);
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const int error = entry.isDir() ? giveFolderToTheUnprivilegedUser(entry.filePath())
                                        : giveToTheUnprivilegedUser(entry.filePath());
        refused = refused != 0 ? refused : error;
    }
    return refused;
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
    environment.insert(QString::fromLatin1(kDropPrivileges), QStringLiteral("1"));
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
    return qEnvironmentVariableIsSet(kDropPrivileges);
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
    if (const int refused = giveFolderToTheUnprivilegedUser(workingFolder); refused != 0) {
        ADD_FAILURE() << "cannot hand " << workingFolder.toStdString() << " to uid " << kNobody << ": "
                      << std::strerror(refused);
        return false;
    }
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ADD_FAILURE() << "cannot become uid " << kNobody << ": " << std::strerror(errno);
        return false;
    }
    if (::geteuid() != kNobody) {
        ADD_FAILURE() << "still runs as uid " << ::geteuid() << " after becoming uid " << kNobody;
        return false;
    }
    return true;
}
