// A connection opened in a read-only run of the program reads its file in a folder that would take any file, as the
// file stands, and changes nothing there.
#include "FolderContents.h"
#include "SqliteTestFile.h"

#include "platform/Database.h"
#include "platform/ReadOnlyRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

const QString kRows = QStringLiteral("create table T (N integer); insert into T values (1), (2), (3);");

} // namespace

// Whatever files stand beside it, the file is read with all it holds, every descriptor of it and of its log open for
// reading only, every write refused with the run's code before it reaches the file, and no file made or changed.
TEST(ReadOnlyConnection, ReadsTheFileAsItStandsWithEveryDescriptorReadOnlyAndWritesNothing) {
    const std::map<std::string, bool> file{{"UserData.s3db", true}};
    const std::map<std::string, bool> fileAndLog{{"UserData.s3db", true}, {"UserData.s3db-wal", true}};
    const std::map<std::string, bool> fileLogAndIndex{
        {"UserData.s3db", true}, {"UserData.s3db-shm", true}, {"UserData.s3db-wal", true}};
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;
        std::map<std::string, bool> held; // the files held open, each for reading only or not
    } cases[] = {
        {"a file that keeps its rollback journal", [](const QString& path) { return runSqlOnFile(path, kRows, true); },
         file},
        {"a file whose log a killed program left, with the log's index",
         [](const QString& path) { return leaveInLog(path, kRows); }, fileLogAndIndex},
        {"a file and its log without the log's index",
         [](const QString& path) { return leaveInLog(path, kRows) && QFile::remove(path + QStringLiteral("-shm")); },
         fileAndLog},
        {"a file that keeps a log, alone",
         [](const QString& path) {
             return runSqlOnFile(path, QStringLiteral("pragma journal_mode = wal; ") + kRows, true);
         },
         file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("UserData.s3db"));
        ASSERT_TRUE(c.make(path));
        const std::map<std::string, std::string> asLeft = folderContents(folder.path());

        const ReadOnlyRun readOnly;
        Database db;
        db.setDatabaseFile(path);
        ASSERT_TRUE(db.connect()) << db.errorMessage().toStdString();
        const std::unique_ptr<RecordSet> rows = db.select(QStringLiteral("select count(*) from T"));
        ASSERT_TRUE(rows) << db.errorMessage().toStdString();
        EXPECT_EQ(rows->idxField(1)->integerValue(), 3);
        EXPECT_FALSE(db.execute(QStringLiteral("insert into T values (4)")));
        EXPECT_EQ(db.errorCode(), Database::RunIsReadOnly);
        EXPECT_EQ(db.readOnlyReason(), Database::RunIsReadOnly);
        EXPECT_EQ(descriptorsHeldIn(folder.path()), c.held);
        db.close();
        EXPECT_EQ(folderContents(folder.path()), asLeft);
    }
}
