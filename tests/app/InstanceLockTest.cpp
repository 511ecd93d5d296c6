// The lock that keeps a second copy of the program from starting: a copy that runs keeps the next one out, and a lock
// file that names no running copy never does.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <stdio.h>

#include "AppTestSupport.h"
#include "ChildProcess.h"
#include "DatabaseFileFixtures.h"
#include "UnprivilegedRun.h"
#include "app/DatabaseFiles.h"
#include "app/InstanceLock.h"

TEST(InstanceLock, ASecondCopyIsRefusedUntilTheFirstEnds) {
    QTemporaryDir folder;
    const QString data = folder.filePath(QStringLiteral("not/yet/there"));
    {
        InstanceLock first(data);
        ASSERT_TRUE(first.acquire());
        InstanceLock second(data);
        EXPECT_FALSE(second.acquire());
        EXPECT_EQ(second.error(), InstanceLock::alreadyRunningMessage());
    }
    InstanceLock later(data);
    EXPECT_TRUE(later.acquire());
}

namespace {

// A data folder under root that cannot be made, since a file stands where its parent folder goes; empty when that
// file could not be made.
QString dataFolderBehindAFile(const QTemporaryDir& root) {
    QFile inTheWay(root.filePath(QStringLiteral("dati")));
    if (!inTheWay.open(QIODevice::WriteOnly))
        return {};
    return root.filePath(QStringLiteral("dati/Dorvane"));
}

} // namespace

// No lock file can be made where a file stands in place of the data folder; the answer the disk gives to a file
// written there is the case's, or the system's own for that folder.
TEST(InstanceLock, ALockFileThatCannotBeWrittenIsToldWithWhyAndTheFolder) {
    QTemporaryDir root;
    const QString data = dataFolderBehindAFile(root);
    ASSERT_FALSE(data.isEmpty());
    const struct {
        const char* name;
        int refusal; // 0: the system's own answer
        QString reason;
    } cases[] = {
        {"a full disk", ENOSPC, QStringLiteral("il disco è pieno")},
        {"a read-only folder", EROFS, QStringLiteral("la cartella è in sola lettura")},
        {"a file in the folder's place", 0, QString::fromStdString(std::generic_category().message(ENOTDIR))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DatabaseFiles::RefusedWrites> refused;
        if (c.refusal != 0)
            refused.emplace(c.refusal);
        InstanceLock lock(data);
        EXPECT_FALSE(lock.acquire());
        EXPECT_EQ(lock.error(), QStringLiteral("Impossibile verificare se Dorvane è già in esecuzione: nella cartella "
                                               "dei dati del programma non si può scrivere, perché %1.\n\nCartella: %2")
                                    .arg(c.reason, QDir::toNativeSeparators(data)));
    }
}

// The lock is skipped only when no copy started from the folder could write anything: a disk that is only full may take
// a file again, and a copy that runs holds the lock whatever this one can write.
TEST(InstanceLock, OnlyAFolderThatTakesNoFileForGoodLetsACopyRunWithoutTheLock) {
    QTemporaryDir root;
    // The file in the way keeps the lock file out as a read-only folder does; the refusal stands for the disk's answer.
    const QString data = dataFolderBehindAFile(root);
    ASSERT_FALSE(data.isEmpty());
    const struct {
        const char* name;
        int refusal;
        bool mayRun;
    } cases[] = {
        {"a read-only disk", EROFS, true},
        {"no permission to write", EACCES, true},
        {"a full disk", ENOSPC, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseFiles::RefusedWrites refused(c.refusal);
        InstanceLock lock(data, data + QStringLiteral("/IniFiles"));
        EXPECT_FALSE(lock.acquire());
        EXPECT_EQ(lock.nothingCanBeWritten(), c.mayRun);
    }
    InstanceLock running(root.path(), root.filePath(QStringLiteral("IniFiles")));
    ASSERT_TRUE(running.acquire());
    const DatabaseFiles::RefusedWrites refused(EROFS);
    InstanceLock second(root.path(), root.filePath(QStringLiteral("IniFiles")));
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.nothingCanBeWritten());
    EXPECT_EQ(second.error(), InstanceLock::alreadyRunningMessage());
}

TEST(InstanceLock, TheLockOfACopyThatDiedIsTakenOver) {
    QTemporaryDir folder;
    QFile stale(folder.filePath(QStringLiteral("dorvane.lock")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // A process number that no running process has, with this program's name and host.
    stale.write("2147483646\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
                QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    InstanceLock lock(folder.path());
    EXPECT_TRUE(lock.acquire());
}

namespace {

// A lock file's text as the lock writes it: the process number, the program's file name, the host name, the machine's
// id and the boot's id, a line each.
QByteArray lockText(qint64 pid, const QString& program, const QString& host, const QByteArray& machineId,
                    const QByteArray& bootId) {
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' + machineId + '\n' + bootId +
           '\n';
}

// The lock of the program by that name in the process of that number, on this machine since its last boot.
QByteArray lockOfThisBoot(qint64 pid, const QString& program) {
    return lockText(pid, program, QSysInfo::machineHostName(), QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId());
}

// A copy of the program that runs with the player's rights, until it is destroyed: the system's `sleep` copied under
// the program's name into a folder of its own, so that its file can be replaced while it runs.
class RunningCopy {
public:
    explicit RunningCopy(const QString& folder)
        : m_program(programIn(folder)), m_process(m_program, {QStringLiteral("600")}) {}
    bool runs() const { return m_process.started(); }
    // The lock that the copy holds.
    QByteArray lock() const { return lockOfThisBoot(pid(), QStringLiteral("dorvane")); }
    qint64 pid() const { return m_process.pid(); }
    // Puts a new program file in the place of the one that runs, as an upgrade or an install does: written beside it,
    // then renamed over it. False when it could not.
    bool replaceProgram() const {
        const QString next = m_program + QStringLiteral(".new");
        return QFile::copy(m_program, next) &&
               ::rename(QFile::encodeName(next).constData(), QFile::encodeName(m_program).constData()) == 0;
    }

private:
    // Copies `sleep` under the program's name into the folder, made when missing: the copy's path, where nothing
    // starts when the copy failed.
    static QString programIn(const QString& folder) {
        const QString program = folder + QStringLiteral("/dorvane");
        QDir().mkpath(folder);
        QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), program);
        return program;
    }

    QString m_program;
    ChildProcess m_process;
};

// Writes the lock file into the folder, last changed at that time. False when it could not.
bool writeLock(const QString& folder, const QByteArray& text, const QDateTime& changed) {
    QFile lock(folder + QStringLiteral("/dorvane.lock"));
    return QDir().mkpath(folder) && lock.open(QIODevice::WriteOnly) && lock.write(text) == text.size() &&
           lock.flush() && lock.setFileTime(changed, QFileDevice::FileModificationTime);
}

} // namespace

// As the player, whose rights the superuser's would hide: a lock that names no running copy is taken over in a
// writable folder, and in a read-only one the program starts without it, as on any folder where nothing can be
// written; a lock that may hold a copy keeps the program out of both, and says why. Each start is decided as the
// program's own is.
TEST(InstanceLock, ALockThatNamesNoRunningCopyNeverKeepsTheProgramOut) {
    if (ranAsAnUnprivilegedUser())
        return;
    const QTemporaryDir root;
    ASSERT_TRUE(!runsToDropPrivileges() || dropPrivileges(root.path()));
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const qint64 ownNumber = QCoreApplication::applicationPid();
    {
        QLockFile own(root.filePath(QStringLiteral("own.lock")));
        ASSERT_TRUE(own.tryLock(0));
        ASSERT_EQ(contentOf(own.fileName()), lockOfThisBoot(ownNumber, self))
            << "the rows write locks as the lock does";
    }
    RunningCopy live(root.filePath(QStringLiteral("live")));
    RunningCopy upgraded(root.filePath(QStringLiteral("upgraded")));
    ASSERT_TRUE(live.runs() && upgraded.runs());
    ASSERT_TRUE(upgraded.replaceProgram());
    ASSERT_TRUE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(upgraded.pid())).symLinkTarget().endsWith(" (deleted)"));
    const QByteArray anotherBoot = "0b5e55ed-0000-4000-8000-000000000001";
    ASSERT_NE(anotherBoot, QSysInfo::bootUniqueId());
    // The live copy's number, from before the last boot: only the boot id tells that it holds nothing.
    const QByteArray lockOfAnotherBoot = lockText(live.pid(), QStringLiteral("dorvane"), QSysInfo::machineHostName(),
                                                  QSysInfo::machineUniqueId(), anotherBoot);
    // No process has that number here: only the host tells that it may hold a copy.
    const QByteArray lockOfAnotherHost = lockText(2147483646, QStringLiteral("dorvane"), QStringLiteral("altro-pc"),
                                                  "5ca1ab1e5ca1ab1e5ca1ab1e5ca1ab1e", anotherBoot);

    const std::string writable = "starts, writable";
    const std::string readOnly = "starts, read-only";
    const std::string refused = "does not start";
    const std::string running = InstanceLock::alreadyRunningMessage().toStdString();
    // How long before the start the lock file last changed, in seconds; taken as each case writes its lock, so that a
    // slow run never ages a lock written "now".
    constexpr qint64 now = 0;
    constexpr qint64 anHourAgo = 3600;
    const struct {
        const char* name;
        QByteArray lock;
        qint64 age;
        std::string inAWritableFolder;
        std::string inAReadOnlyFolder;
        std::string told; // the message shown before the program ends
    } cases[] = {
        {"an empty lock, as a power cut leaves it", "", anHourAgo, writable, readOnly, {}},
        // Zeros, as some file systems leave a file whose writes a crash cut off.
        {"a garbled lock", QByteArray(64, '\0'), anHourAgo, writable, readOnly, {}},
        {"an empty lock of a copy starting now", "", now, refused, refused, running},
        {"the starting process's own number", lockOfThisBoot(ownNumber, self), now, writable, readOnly, {}},
        {"another boot id", lockOfAnotherBoot, now, writable, readOnly, {}},
        {"a live copy", live.lock(), now, refused, refused, running},
        {"another host", lockOfAnotherHost, anHourAgo, refused, refused, running},
        {"a live copy whose program file was replaced", upgraded.lock(), now, refused, refused, running},
    };
    for (const bool folderIsReadOnly : {false, true}) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(std::string(folderIsReadOnly ? "read-only folder: " : "writable folder: ") + c.name);
            const QString folder =
                root.filePath(QStringLiteral("%1/%2").arg(folderIsReadOnly ? "sola-lettura" : "scrivibile").arg(i));
            ASSERT_TRUE(writeLock(folder, c.lock, QDateTime::currentDateTimeUtc().addSecs(-c.age)));
            if (folderIsReadOnly) {
                ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            }

            InstanceLock lock(folder, folder);
            const bool taken = lock.acquire();
            const std::string start = taken ? writable : lock.nothingCanBeWritten() ? readOnly : refused;
            EXPECT_EQ(start, folderIsReadOnly ? c.inAReadOnlyFolder : c.inAWritableFolder);
            EXPECT_EQ(start == refused ? lock.error().toStdString() : std::string(), c.told);
            EXPECT_EQ(contentOf(folder + QStringLiteral("/dorvane.lock")),
                      taken ? lockOfThisBoot(ownNumber, self) : c.lock)
                << "a lock taken over names this process; any other is left as it was";
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("dorvane.lock")});
        }
    }
}

// Two copies started together against a lock that names no running copy, as a power cut leaves it (an empty one, an
// hour old), each held until both have judged it and are about to remove it, then let go at one instant: one removes
// it and runs, holding the lock; the other waits for that, meets the lock it took, and is told that a copy runs, never
// that the lock could not be judged.
TEST(InstanceLock, OfTwoCopiesStartedTogetherOneRunsAndTheOtherIsToldThatItRuns) {
    const QTemporaryDir root;
    const std::string running = InstanceLock::alreadyRunningMessage().toStdString();
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const QString folder = root.filePath(QString::number(round));
        ASSERT_TRUE(writeLock(folder, "", QDateTime::currentDateTimeUtc().addSecs(-3600)));
        ChildProcess first(QStringLiteral(DORVANE_LOCK_CHILD), {folder});
        ChildProcess second(QStringLiteral(DORVANE_LOCK_CHILD), {folder});
        ChildProcess* const copies[] = {&first, &second};
        for (ChildProcess* copy : copies)
            ASSERT_EQ(copy->readLine().value_or("<no answer>").toStdString(), "take over");
        for (ChildProcess* copy : copies)
            ASSERT_TRUE(copy->write("\n"));

        std::vector<std::string> starts;
        for (ChildProcess* copy : copies)
            starts.push_back(copy->readLine().value_or("<no answer>").toStdString());
        const bool firstRuns = starts[0] == "writable";
        EXPECT_EQ(starts[firstRuns ? 1 : 0], running);
        EXPECT_EQ(starts[firstRuns ? 0 : 1], "writable");
        EXPECT_EQ(contentOf(folder + QStringLiteral("/dorvane.lock")).split('\n').value(0),
                  QByteArray::number((firstRuns ? first : second).pid()))
            << "the lock names the copy that runs";
        for (ChildProcess* copy : copies) {
            copy->closeInput();
            EXPECT_EQ(copy->wait(), 0);
        }
    }
}
