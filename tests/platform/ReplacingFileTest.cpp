/*
 * Writes files through ReplacingFile and checks what is left on the disk, both after a commit and
 * after a failure at each stage. The normal path is open(), one or more write() calls and
 * commit(), and the target must not change before commit() succeeds. Each test works in a
 * temporary folder of its own and compares the contents, the mode and the full list of entries, so
 * a forgotten temporary file makes it fail. After a refusal, systemError() must hold the errno
 * value of the call that failed, or 0 if no system call did.
 */
#include "platform/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

#include <sys/stat.h>

#include "FileSizeLimit.h"
#include "UnprivilegedRun.h"

namespace {

// A file that cannot be opened gives a marker and not an empty array, so it cannot be mistaken for
// an empty file.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed ASSERT leaves this function but not the test that called it; the caller goes on with
// its next line.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The mask drops the file type from st_mode and keeps the permission bits with setuid, setgid and
// sticky. A failed stat gives 0, which matches none of the modes expected here.
mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class ReplacingFileTest : public ::testing::Test {
protected:
    // Hidden entries and folders are listed too, so that a temporary file left behind shows up
    // whatever its name or kind.
    QStringList files() const {
        return QDir(folder.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
};

// Names of 255 bytes, the longest a file may have, leave no room for a temporary name made from them.
TEST_F(ReplacingFileTest, AFileOfTheLongestNameIsReplacedWholeAndKeepsItsMode) {
    // Each name comes to 255 bytes in its own way: 251 + 4, 1 + 125 * 2 + 4, and 1 + 50 * 5 + 4.
    // The different widths put character boundaries at different bytes, which matters to any code
    // that shortens the name.
    const QString names[] = {
        QString(251, u'a') + ".csv",
        u'a' + QStringLiteral("è").repeated(125) + ".csv",
        u'a' + QStringLiteral("a😀").repeated(50) + ".csv",
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(name.toUtf8().size(), 255);
        const QString path = folder.filePath(name);
        // The old contents are much longer than the new, so any remainder of them would show in
        // the comparison.
        writeFile(path, QByteArray(5000, 'x'));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        ReplacingFile file(path);
        ASSERT_TRUE(file.open()) << file.systemError();
        ASSERT_TRUE(file.write("1;2;3;4;5\n"));
        ASSERT_TRUE(file.write("6;7;8;9;10\n"));
        ASSERT_TRUE(file.commit()) << file.systemError();
        EXPECT_EQ(file.systemError(), 0);
        EXPECT_EQ(contents(path), "1;2;3;4;5\n6;7;8;9;10\n");
        EXPECT_EQ(modeOf(path), mode_t(0640));
        EXPECT_EQ(files(), QStringList{name});
        // Clears the folder for the next name, since files() is expected to list a single entry.
        QFile::remove(path);
    }
}

TEST_F(ReplacingFileTest, ANewFileGetsTheModeOfANewFile) {
    // A mask of 027 turns the usual 0666 of a new file into 0640. The mask belongs to the whole
    // process, so it is put back before the first ASSERT, which could leave the test early.
    const mode_t previous = ::umask(027);
    ReplacingFile file(folder.filePath("nuovo.csv"));
    const bool written = file.open() && file.write("1\n") && file.commit();
    ::umask(previous);
    ASSERT_TRUE(written) << file.systemError();
    EXPECT_EQ(modeOf(folder.filePath("nuovo.csv")), mode_t(0640));
    EXPECT_EQ(files(), QStringList{"nuovo.csv"});
}

// Whichever step fails, the old file stays byte for byte, nothing else is left in its folder, and the reason is the
// system's.
TEST_F(ReplacingFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
    const QString name = QString(251, u'a') + ".csv";
    const QString path = folder.filePath(name);
    const struct {
        const char* what;
        // Writes through the file, making it fail.
        std::function<void(ReplacingFile&)> write;
        int systemError;
    } cases[] = {
        {"a write the disk refuses",
         [](ReplacingFile& file) {
             ASSERT_TRUE(file.open());
             // The first write has 21 bytes against a limit of 8. The second is short, yet it must
             // fail too, as must the commit: once a write has failed, the file stays failed. The
             // limit ends with the lambda, before the next case writes the old file again.
             const FileSizeLimit limit(8);
             EXPECT_FALSE(file.write("1;2;3;4;5\n6;7;8;9;10\n"));
             EXPECT_FALSE(file.write("1\n"));
             EXPECT_FALSE(file.commit());
         },
         EFBIG},
        {"a write not committed",
         [](ReplacingFile& file) {
             ASSERT_TRUE(file.open());
             EXPECT_TRUE(file.write("1;2;3;4;5\n"));
         },
         0},
        {"a commit without an open", [](ReplacingFile& file) { EXPECT_FALSE(file.commit()); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, "vecchio\n");
        // Held in an optional so that reset() runs the destructor at a chosen point: after
        // systemError() is read and before the folder is searched for leftovers.
        std::optional<ReplacingFile> file(std::in_place, path);
        c.write(*file);
        EXPECT_EQ(file->systemError(), c.systemError);
        file.reset();
        EXPECT_EQ(contents(path), "vecchio\n");
        EXPECT_EQ(files(), QStringList{name});
    }
}

TEST_F(ReplacingFileTest, ATargetThatCannotBeReplacedIsLeftAsItWas) {
    // A folder that holds a file cannot be replaced by one, whoever runs the tests.
    const QString target = folder.filePath("cartella");
    ASSERT_TRUE(QDir().mkdir(target));
    writeFile(QDir(target).filePath("dentro"), "x");
    ReplacingFile file(target);
    // Opening and writing succeed even though the target is a folder. The refusal comes with
    // commit(), which must then clean up what was written.
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("1;2;3;4;5\n"));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.systemError(), EISDIR);
    EXPECT_EQ(files(), QStringList{"cartella"});
    EXPECT_EQ(contents(QDir(target).filePath("dentro")), "x");

    // Here "dentro" is a regular file used as if it were a folder, so no file can be made under it
    // and open() already fails.
    ReplacingFile inNoFolder(QDir(target).filePath("dentro/sistema.csv"));
    EXPECT_FALSE(inNoFolder.open());
    EXPECT_EQ(inNoFolder.systemError(), ENOTDIR);
}

// Root writes into any folder and over any file, so these refusals are seen only with a player's own rights: as root,
// the test runs again as an unprivileged user.
TEST_F(ReplacingFileTest, AReadOnlyFolderOrFileIsLeftAsItWas) {
    if (ranAsAnUnprivilegedUser())
        return;
    ASSERT_TRUE(!runsToDropPrivileges() || dropPrivileges(folder.path()));
    const QString path = folder.filePath("sistema.csv");
    writeFile(path, "vecchio\n");
    // The folder is still writable, and on POSIX systems its rights alone would let a rename
    // replace the file. The refusal shows that the file's own mode is respected as well.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    ReplacingFile overReadOnly(path);
    EXPECT_FALSE(overReadOnly.open());
    EXPECT_EQ(overReadOnly.systemError(), EACCES);
    // Makes the file writable again, so that the next refusal can come only from the folder.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    const QFile::Permissions rights = QFile::permissions(folder.path());
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    ReplacingFile inReadOnly(path);
    EXPECT_FALSE(inReadOnly.open());
    EXPECT_EQ(inReadOnly.systemError(), EACCES);
    // The rights go back before the folder is examined, and the temporary folder needs them to
    // remove its contents at the end.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), rights));
    EXPECT_EQ(contents(path), "vecchio\n");
    EXPECT_EQ(files(), QStringList{"sistema.csv"});
}

} // namespace
