// The file steps on the working databases with the files SQLite keeps beside them: a copy kept of a file in use holds
// what its write-ahead log holds, and a log never meets a file that is not its own.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

#include <sqlite3.h>

#include "AppTestSupport.h"
#include "DatabaseFileFixtures.h"
#include "FolderContents.h"
#include "SqliteTestFile.h"
#include "app/DatabaseFiles.h"
#include "platform/Database.h"
#include "platform/ReadOnlyRun.h"

namespace {

const QDateTime kWhen(QDate(2025, 3, 1), QTime(20, 30));

const QString kTable = QStringLiteral("create table T (N integer);");
const QString kRows = QStringLiteral("with recursive k(n) as (select 1 union all select n + 1 from k where n < 500) "
                                     "insert into T select n from k;");

class DatabaseFilesTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_folder;
};

// A program killed while it wrote leaves the last rows in the log beside the file: the copy is both, as they were.
TEST_F(DatabaseFilesTest, ACopyKeptOfAFileInUseIsTheFileAndItsLogByteForByte) {
    const QString file = path("UserData.s3db");
    ASSERT_TRUE(leaveInLog(file, kTable + kRows));
    const QByteArray fileBefore = contentOf(file);
    const QByteArray logBefore = contentOf(file + QStringLiteral("-wal"));
    ASSERT_FALSE(logBefore.isEmpty()) << "the rows are in the log, not yet in the file";
    Database db;
    db.setDatabaseFile(file);
    ASSERT_TRUE(db.connect());

    QString why;
    const std::optional<QString> copy = DatabaseFiles::keepCopy(db, kWhen, why);

    ASSERT_TRUE(copy.has_value()) << why.toStdString();
    EXPECT_EQ(*copy, path("UserData-danneggiato-2025-03-01-203000.s3db"));
    EXPECT_EQ(journalFilesBeside(*copy), QStringList{"-wal"}) << "the log goes with the copy, its index does not";
    EXPECT_EQ(contentOf(*copy), fileBefore);
    EXPECT_EQ(contentOf(*copy + QStringLiteral("-wal")), logBefore);
    EXPECT_EQ(contentOf(file), fileBefore) << "nothing was written to the file before it was copied";
    EXPECT_EQ(contentOf(file + QStringLiteral("-wal")), logBefore);
    EXPECT_EQ(DatabaseFiles::keepCopy(db, kWhen.addSecs(1), why), copy) << "a copy of the same bytes is kept once";
    EXPECT_TRUE(db.execute(QStringLiteral("insert into T values (501)"))) << "the file stays in use";
    EXPECT_EQ(queryText(*copy, QStringLiteral("select count(*) from T")), QStringLiteral("500"));
}

// The copy is read through the program's connection, never through a descriptor of its own whose close would drop
// every lock the program holds on the file: another program can neither lock the file for itself after the copy
// nor, as it closes the file, copy the log into it and remove it under the program's next save.
TEST_F(DatabaseFilesTest, ACopyKeptOfADamagedFileInUseLeavesTheProgramsLocksOnIt) {
    const QString file = path("UserData.s3db");
    ASSERT_TRUE(makeDatabase(file, QStringLiteral("create table D (N integer); insert into D values (1);") + kTable));
    ASSERT_TRUE(damageTable(file, QStringLiteral("D")));
    ASSERT_TRUE(leaveInLog(file, kRows));
    const QByteArray fileBefore = contentOf(file);
    const QByteArray logBefore = contentOf(file + QStringLiteral("-wal"));
    Database db;
    db.setDatabaseFile(file);
    ASSERT_TRUE(db.connect());
    Database page;
    page.setDatabaseFile(file);
    ASSERT_TRUE(page.connect());
    ASSERT_TRUE(page.execute(QStringLiteral("begin; select count(*) from T;"))) << "a page holds a read lock";

    QString why;
    const std::optional<QString> copy = DatabaseFiles::keepCopy(db, kWhen, why);

    ASSERT_TRUE(copy.has_value()) << why.toStdString();
    EXPECT_EQ(runSqlInAnotherProcess(file, QStringLiteral("pragma locking_mode = exclusive; begin exclusive;")),
              SQLITE_BUSY)
        << "the program's locks on the file hold";
    EXPECT_EQ(runSqlInAnotherProcess(file, QStringLiteral("select count(*) from T")), SQLITE_OK);
    EXPECT_EQ(journalFilesBeside(file), (QStringList{"-wal", "-shm"})) << "the other program left the log in place";
    ASSERT_TRUE(page.execute(QStringLiteral("commit")));
    EXPECT_TRUE(db.execute(QStringLiteral("insert into T values (501)"))) << db.errorMessage().toStdString();
    EXPECT_EQ(queryText(file, QStringLiteral("select count(*) from T")), QStringLiteral("501"));
    page.close();
    db.close();
    EXPECT_EQ(contentOf(*copy), fileBefore);
    EXPECT_EQ(contentOf(*copy + QStringLiteral("-wal")), logBefore);
    EXPECT_EQ(queryText(*copy, QStringLiteral("select count(*) from T")), QStringLiteral("500"));
}

// While the copy is written, the file's writes are held: a write of another connection is refused with the reason.
TEST_F(DatabaseFilesTest, ACopyIsRefusedWhileAnotherConnectionHoldsTheFilesWrites) {
    const QString file = path("UserData.s3db");
    ASSERT_TRUE(makeDatabase(file, kTable));
    Database saver;
    saver.setDatabaseFile(file);
    ASSERT_TRUE(saver.connect());
    const Database::WriteHold hold = saver.holdWrites(QStringLiteral("è in corso il salvataggio di un sistema"));
    ASSERT_TRUE(hold);
    Database db;
    db.setDatabaseFile(file);
    ASSERT_TRUE(db.connect());

    QString why;
    EXPECT_FALSE(DatabaseFiles::keepCopy(db, kWhen, why).has_value());
    EXPECT_EQ(why, file + QStringLiteral(": è in corso il salvataggio di un sistema"));
    EXPECT_EQ(keptCopies(m_folder.path()), QStringList());
}

// A copy that runs read-only writes, moves and removes no file, in a folder that would take them all: each step is
// refused with the file and why, and the folder stays as it was, byte for byte, the log and its index included.
TEST_F(DatabaseFilesTest, InARunThatIsReadOnlyEveryStepIsRefusedAndTheFolderStaysAsItWas) {
    const QString file = path("UserData.s3db");
    const QString reference = path("Dorvane_ini.s3db");
    ASSERT_TRUE(leaveInLog(file, kTable + kRows));
    ASSERT_TRUE(makeDatabase(reference, kTable));
    const std::map<std::string, std::string> before = folderContents(m_folder.path());
    const ReadOnlyRun readOnly;
    Database db;
    db.setDatabaseFile(file);
    ASSERT_TRUE(db.connect());

    const struct {
        const char* name;
        std::function<bool(QString& why)> step;
        QString refused; // the file the step names
    } steps[] = {
        {"a copy put in place", [&](QString& why) { return DatabaseFiles::copyInto(reference, file, why); }, file},
        {"a file set aside", [&](QString& why) { return DatabaseFiles::setAside(file, kWhen, why).has_value(); }, file},
        {"a copy kept", [&](QString& why) { return DatabaseFiles::keepCopy(db, kWhen, why).has_value(); },
         path("UserData-danneggiato-2025-03-01-203000.s3db")},
        {"the log of a file that is gone removed",
         [&](QString& why) { return DatabaseFiles::removeLeftovers(file, why); }, file},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        QString why;
        EXPECT_FALSE(step.step(why));
        EXPECT_EQ(why, step.refused + QStringLiteral(": Dorvane è aperto in sola lettura"));
    }
    EXPECT_EQ(queryText(file, QStringLiteral("select count(*) from T")), QStringLiteral("500")) << "the file reads";
    db.close();
    EXPECT_EQ(folderContents(m_folder.path()), before);
}

TEST_F(DatabaseFilesTest, AFileSetAsideTakesItsLogWithItAndLeavesNoneForTheNextOne) {
    const QString file = path("Dorvane.s3db");
    ASSERT_TRUE(leaveInLog(file, kTable + kRows));
    ASSERT_EQ(journalFilesBeside(file), (QStringList{"-wal", "-shm"}));

    QString why;
    const std::optional<QString> aside = DatabaseFiles::setAside(file, kWhen, why);

    ASSERT_TRUE(aside.has_value()) << why.toStdString();
    EXPECT_EQ(journalFilesBeside(file), QStringList());
    EXPECT_EQ(queryText(*aside, QStringLiteral("select count(*) from T")), QStringLiteral("500"))
        << "the set-aside file reads its own log";
    ASSERT_TRUE(makeDatabase(file, QStringLiteral("create table NEW (N integer)")));
    EXPECT_EQ(queryText(file, QStringLiteral("select count(*) from NEW")), QStringLiteral("0"));
}

TEST_F(DatabaseFilesTest, AFileCopiedInPlaceOfAnotherNeverReadsTheOthersLog) {
    const QString source = path("Dorvane_ini.s3db");
    ASSERT_TRUE(makeDatabase(source, QStringLiteral("create table NEW (N integer); insert into NEW values (7)")));
    const QString target = path("Dorvane.s3db");
    ASSERT_TRUE(leaveInLog(target, kTable + kRows));

    QString why;
    ASSERT_TRUE(DatabaseFiles::copyInto(source, target, why)) << why.toStdString();

    EXPECT_EQ(journalFilesBeside(target), QStringList());
    EXPECT_EQ(queryText(target, QStringLiteral("select N from NEW")), QStringLiteral("7"));
    EXPECT_EQ(queryText(target, QStringLiteral("pragma quick_check")), QStringLiteral("ok"));
}

} // namespace
