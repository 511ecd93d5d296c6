// The lock that keeps a second copy of the program from starting.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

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

