// A connection that holds a file's writes for a long write of its own has every other connection's write refused at
// once, and a file's write-ahead log is switched on only where it can work, copied into the file by a thread of its
// own, and given back at the close so that the file alone holds everything.
#include "FullDisk.h"
#include "SqliteTestFile.h"
#include "StrayWrites.h"

#include "platform/Database.h"
#include "platform/Log.h"
#include "platform/LogCopies.h"
#include "platform/SharedDatabaseFile.h"
#include "platform/Transaction.h"
#include "platform/WriteAheadLogPlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

namespace {

const char* const kTable = "create table T (ID INTEGER PRIMARY KEY, N INTEGER); insert into T (N) values (1), (2);";
const QString kReason = QStringLiteral("è in corso il salvataggio di un sistema");

std::unique_ptr<Database> connectTo(const QString& path, Database::OpenMode mode = Database::OpenMode::ReadWrite) {
    auto db = std::make_unique<Database>();
    db->setDatabaseFile(path);
    EXPECT_TRUE(db->connect(mode)) << db->errorMessage().toStdString();
    return db;
}

qint64 count(Database& db, const QString& sql = QStringLiteral("select count(*) from T")) {
    const std::unique_ptr<RecordSet> rs = db.select(sql);
    return rs ? rs->idxField(1)->integerValue() : -1;
}

// What a copy of the file alone holds, without the log beside it: what a player who copies the file finds.
struct FileAlone {
    qint64 rows = -1;
    // What a quick check of the copy says: "ok" when it is whole.
    QString check;
};

FileAlone theFileAlone(const QString& path) {
    const QString alone = path + QStringLiteral(".alone");
    QFile::remove(alone);
    if (!QFile::copy(path, alone))
        return {};
    FileAlone found;
    {
        const std::unique_ptr<Database> db = connectTo(alone, Database::OpenMode::ReadOnly);
        found.rows = count(*db);
        const std::unique_ptr<RecordSet> check = db->select(QStringLiteral("pragma quick_check"));
        found.check = check ? check->idxField(1)->stringValue() : db->errorMessage();
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(alone + QString::fromLatin1(suffix));
    return found;
}

qint64 rowsOfTheFileAlone(const QString& path) {
    return theFileAlone(path).rows;
}

// Rows enough that the log's copy into the file grows it by more than half a megabyte.
const QString kManyRows =
    QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 5000) "
                   "insert into T (N) select randomblob(100) from c");

// While it lives, a test's step runs once as the next copy of a log reserves its room, on the copying thread, once
// the reservation in place has reserved it: the copy holds its turn meanwhile and has not begun.
class WhileReserving {
public:
    explicit WhileReserving(std::function<void()> step) {
        std::lock_guard lock(s_mutex);
        s_step = std::move(step);
        s_before = LogCopies::setReservation(reserveThenStep);
    }
    ~WhileReserving() {
        std::lock_guard lock(s_mutex);
        LogCopies::setReservation(s_before);
        s_step = nullptr;
    }
    WhileReserving(const WhileReserving&) = delete;
    WhileReserving& operator=(const WhileReserving&) = delete;

private:
    static int reserveThenStep(int descriptor, const char* path, qint64 bytes) {
        std::function<void()> step;
        LogCopies::Reservation before = nullptr;
        {
            std::lock_guard lock(s_mutex);
            step = std::exchange(s_step, nullptr);
            before = s_before;
        }
        const int error = before(descriptor, path, bytes);
        if (step)
            step();
        return error;
    }

    static inline std::mutex s_mutex;
    static inline std::function<void()> s_step;
    static inline LogCopies::Reservation s_before = nullptr;
};

class HeldWrites : public ::testing::Test {
protected:
    SqliteTestFile file{kTable};
    std::unique_ptr<Database> saver = connectTo(file.path());
    std::unique_ptr<Database> page = connectTo(file.path());
};

TEST_F(HeldWrites, EveryWriteOfAnotherConnectionIsRefusedAtOnceWithTheHoldsReasonAndReadsGoOn) {
    const struct {
        const char* name;
        std::function<bool(Database&)> write;
    } writes[] = {
        {"a statement", [](Database& db) { return db.execute(QStringLiteral("update T set N = 5")); }},
        {"a statement among others",
         [](Database& db) { return db.execute(QStringLiteral("select 1; insert into T (N) values (3)")); }},
        {"a record",
         [](Database& db) {
             return db.insertRecord(QStringLiteral("T"), {{QStringLiteral("N"), 4}});
         }},
        {"rows of integers",
         [](Database& db) {
             return db.insertIntegerRows(QStringLiteral("T"), {QStringLiteral("N")}, 3,
                                         [](qint64 row, std::span<qint64> values) { values[0] = row; });
         }},
        {"a transaction", [](Database& db) { return Transaction(db).isActive(); }},
        {"an edited row",
         [](Database& db) {
             const std::unique_ptr<RecordSet> rs = db.select(QStringLiteral("select ID, N from T"));
             if (!rs)
                 return false;
             rs->edit();
             rs->field(QStringLiteral("N"))->setValue(9);
             return rs->update();
         }},
        {"a write through a query",
         [](Database& db) {
             return db.select(QStringLiteral("insert into T (N) values (7) returning ID")) != nullptr;
         }},
    };
    const Database::WriteHold hold = saver->holdWrites(kReason);
    ASSERT_TRUE(hold);
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        EXPECT_FALSE(w.write(*page));
        EXPECT_EQ(page->errorCode(), Database::WritesHeld);
        EXPECT_EQ(page->errorCode() & 0xFF, SQLITE_BUSY);
        EXPECT_EQ(page->errorMessage(), kReason);
        EXPECT_EQ(count(*page), 2) << "reads go on, and nothing was written";
    }
    EXPECT_TRUE(saver->execute(QStringLiteral("insert into T (N) values (3)"))) << "the holder writes";
    EXPECT_EQ(count(*page), 3);
}

TEST_F(HeldWrites, OneConnectionHoldsThemAtATimeAndTheyComeBackWhenTheHoldEnds) {
    {
        const Database::WriteHold hold = saver->holdWrites(kReason);
        ASSERT_TRUE(hold);
        const Database::WriteHold again = saver->holdWrites(QStringLiteral("ancora"));
        EXPECT_TRUE(again) << "the holder may hold them again";
        const Database::WriteHold other = page->holdWrites(QStringLiteral("un'altra scrittura"));
        EXPECT_FALSE(other);
        EXPECT_EQ(page->errorCode(), Database::WritesHeld);
        EXPECT_EQ(page->errorMessage(), kReason);
    }
    EXPECT_TRUE(page->execute(QStringLiteral("insert into T (N) values (3)"))) << page->errorMessage().toStdString();
    EXPECT_TRUE(page->holdWrites(kReason));
}

// On the rollback journal a long write locks readers out for most of its length, minutes for the largest system: a
// read of another connection gives way at once with the hold's reason instead of waiting for the busy timeout, and
// reads as usual once the write has ended. A lock that no hold keeps is waited for as before.
TEST_F(HeldWrites, OnTheRollbackJournalAReadThatMeetsTheLongWriteGivesWayAtOnce) {
    ASSERT_EQ(saver->select(QStringLiteral("pragma journal_mode"))->idxField(1)->stringValue(),
              QStringLiteral("delete"));
    Database::WriteHold hold = saver->holdWrites(kReason);
    ASSERT_TRUE(hold);
    ASSERT_TRUE(saver->execute(QStringLiteral("begin exclusive; insert into T (N) values (3)")));
    EXPECT_TRUE(page->writesHeld());
    EXPECT_FALSE(saver->writesHeld()) << "the holder's own writes are no other's";
    EXPECT_EQ(count(*page), -1);
    EXPECT_EQ(page->errorCode(), Database::MetLongWrite);
    EXPECT_EQ(page->errorCode() & 0xFF, SQLITE_BUSY);
    EXPECT_EQ(page->errorMessage(), kReason);

    ASSERT_TRUE(saver->execute(QStringLiteral("commit")));
    hold = {};
    EXPECT_FALSE(page->writesHeld());
    EXPECT_EQ(count(*page), 3);
    EXPECT_FALSE(page->error());

    std::unique_ptr<Database> other = connectTo(file.path());
    ASSERT_TRUE(other->execute(QStringLiteral("begin exclusive; insert into T (N) values (4)")));
    std::thread ends([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(other->execute(QStringLiteral("commit")));
    });
    EXPECT_EQ(count(*page), 4) << page->errorMessage().toStdString();
    ends.join();
}

TEST_F(HeldWrites, AHoldOnOneFileLeavesAnotherFileFree) {
    SqliteTestFile other{kTable};
    const Database::WriteHold hold = saver->holdWrites(kReason);
    ASSERT_TRUE(hold);
    EXPECT_TRUE(connectTo(other.path())->execute(QStringLiteral("insert into T (N) values (3)")));
}

class FileLog : public ::testing::Test {
protected:
    SqliteTestFile file{kTable};
    Log::Capture log;
};

// A thread of the file's own copies the log into the file after a commit, so that the file alone soon holds it, and
// the file goes back to its rollback journal once its last other connection has closed. Until then the end says
// whether the file alone holds everything.
TEST_F(FileLog, TheLogIsCopiedIntoTheFileAfterACommitAndGivenBackAtTheEnd) {
    std::unique_ptr<Database> db = connectTo(file.path());
    ASSERT_TRUE(db->useWriteAheadLog());
    std::unique_ptr<Database> reader = connectTo(file.path(), Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db->execute(QStringLiteral("insert into T (N) values (3)")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowsOfTheFileAlone(file.path()) == 3; }))
        << "the file alone holds the commit once the file's thread has copied it";

    ASSERT_TRUE(reader->execute(QStringLiteral("begin; select count(*) from T;")));
    ASSERT_TRUE(db->execute(QStringLiteral("insert into T (N) values (4)")));
    EXPECT_FALSE(db->leaveWriteAheadLog()) << "a reader keeps the last commit in the log";
    EXPECT_EQ(db->errorCode() & 0xFF, SQLITE_BUSY);
    EXPECT_TRUE(log.contains(QStringLiteral("the file alone lacks changes")));
    ASSERT_TRUE(reader->execute(QStringLiteral("commit")));
    EXPECT_TRUE(db->leaveWriteAheadLog()) << "the log could go into the file, though the reader keeps it beside it";
    EXPECT_EQ(db->select(QStringLiteral("pragma journal_mode"))->idxField(1)->stringValue(), QStringLiteral("wal"));
    EXPECT_EQ(rowsOfTheFileAlone(file.path()), 4);

    reader.reset();
    ASSERT_TRUE(db->leaveWriteAheadLog()) << db->errorMessage().toStdString();
    EXPECT_EQ(db->select(QStringLiteral("pragma journal_mode"))->idxField(1)->stringValue(), QStringLiteral("delete"));
    db->close();
    EXPECT_EQ(journalFilesBeside(file.path()), QStringList());
    EXPECT_EQ(rowsOfTheFileAlone(file.path()), 4);
}

// A reader that began before a commit keeps that commit's pages in the log; once it ends, the file's thread copies
// them in without being asked again.
TEST_F(FileLog, ACheckpointThatAReaderCutShortIsFinishedOnceTheReaderEnds) {
    std::unique_ptr<Database> db = connectTo(file.path());
    ASSERT_TRUE(db->useWriteAheadLog());
    std::unique_ptr<Database> reader = connectTo(file.path(), Database::OpenMode::ReadOnly);
    ASSERT_TRUE(reader->execute(QStringLiteral("begin")));
    ASSERT_EQ(count(*reader), 2);
    ASSERT_TRUE(db->execute(QStringLiteral("insert into T (N) values (3)")));

    EXPECT_FALSE(db->checkpoint()) << "the reader keeps the commit's pages in the log";
    EXPECT_FALSE(db->error());
    EXPECT_EQ(rowsOfTheFileAlone(file.path()), 2);
    ASSERT_TRUE(reader->execute(QStringLiteral("commit")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowsOfTheFileAlone(file.path()) == 3; }));
    EXPECT_TRUE(db->checkpoint());
}

// Whichever way the log is to go into the file, on a disk without the room for the copy nothing is copied: a copy of
// the file alone stays whole, older but readable, and the log beside it keeps every change until the disk has room.
TEST_F(FileLog, ADiskWithoutRoomForTheCopyLeavesTheFileAloneWholeAndTheLogBesideIt) {
    const struct {
        const char* name;
        std::function<void(Database& db, const QString& path)> copy;
    } ways[] = {
        {"the file's own thread",
         [this](Database&, const QString& path) {
             SharedDatabaseFile::of(path)->requestCheckpoint();
             EXPECT_TRUE(QTest::qWaitFor([&] {
                 return log.contains(QFileInfo(path).fileName() + QStringLiteral(" - 13 - database or disk is full"));
             }));
         }},
        {"a long write's own copy",
         [](Database& db, const QString&) {
             EXPECT_FALSE(db.checkpoint());
             EXPECT_EQ(db.errorCode(), SQLITE_FULL);
         }},
        {"the way back to the rollback journal",
         [](Database& db, const QString&) {
             EXPECT_FALSE(db.leaveWriteAheadLog());
             EXPECT_EQ(db.errorCode(), SQLITE_FULL);
         }},
        {"the close of the last connection", [](Database& db, const QString&) { db.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const SqliteTestFile file{kTable};
        ASSERT_TRUE(leaveInLog(file.path(), kManyRows));
        {
            const FullDisk full(QFileInfo(file.path()).absolutePath(), 64 * 1024);
            std::unique_ptr<Database> db = connectTo(file.path());
            ASSERT_EQ(count(*db), 5002);
            way.copy(*db, file.path());
            db->close();
            const FileAlone alone = theFileAlone(file.path());
            EXPECT_EQ(alone.check, QStringLiteral("ok"));
            EXPECT_EQ(alone.rows, 2);
            EXPECT_TRUE(journalFilesBeside(file.path()).contains(QStringLiteral("-wal")));
        }
        std::unique_ptr<Database> db = connectTo(file.path());
        ASSERT_TRUE(db->leaveWriteAheadLog()) << "with room again " << db->errorMessage().toStdString();
        db->close();
        EXPECT_EQ(journalFilesBeside(file.path()), QStringList());
        const FileAlone alone = theFileAlone(file.path());
        EXPECT_EQ(alone.check, QStringLiteral("ok"));
        EXPECT_EQ(alone.rows, 5002);
    }
}

// Whichever way the log goes into the file, and with the program's connections copying at once, only SQLite writes
// into the file, under its own locks: a byte of the program's (such as the room reserved for a copy) could land on a
// page that another connection has just copied, and damage the database.
TEST_F(FileLog, EveryCopyOfTheLogLeavesTheFileToSQLitesOwnLockedWrites) {
    const struct {
        const char* name;
        std::function<void(Database& db, const QString& path)> copy;
        // The rows the file alone holds after it: the log's, and the writes of the way itself.
        qint64 rows = 5002;
    } ways[] = {
        {"the file's own thread",
         [](Database&, const QString& path) {
             SharedDatabaseFile::of(path)->requestCheckpoint();
             EXPECT_TRUE(QTest::qWaitFor([&] { return rowsOfTheFileAlone(path) == 5002; }));
         }},
        {"a long write's own copy", [](Database& db, const QString&) { EXPECT_TRUE(db.checkpoint()); }},
        {"the way back to the rollback journal",
         [](Database& db, const QString&) { EXPECT_TRUE(db.leaveWriteAheadLog()); }},
        {"the close of the last connection", [](Database& db, const QString&) { db.close(); }},
        {"all of them at once, while another connection writes",
         [](Database& db, const QString& path) {
             std::unique_ptr<Database> writer = connectTo(path);
             std::jthread copies([&path](std::stop_token stop) {
                 const std::unique_ptr<Database> other = connectTo(path);
                 while (!stop.stop_requested())
                     (void)other->checkpoint();
             });
             for (int round = 0; round < 5; ++round) {
                 EXPECT_TRUE(writer->execute(kManyRows));
                 (void)db.checkpoint();
             }
             copies.request_stop();
             copies.join();
             writer.reset();
             EXPECT_TRUE(db.leaveWriteAheadLog()) << db.errorMessage().toStdString();
         },
         5002 + 5 * 5000},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const SqliteTestFile file{kTable};
        ASSERT_TRUE(leaveInLog(file.path(), kManyRows));
        const StrayWrites strays;
        {
            std::unique_ptr<Database> db = connectTo(file.path());
            ASSERT_EQ(count(*db), 5002);
            way.copy(*db, file.path());
        }
        EXPECT_EQ(strays.found(), QStringList());
        const FileAlone alone = theFileAlone(file.path());
        EXPECT_EQ(alone.check, QStringLiteral("ok"));
        EXPECT_EQ(alone.rows, way.rows);
    }
}

// A copy of the log reserves the room for every commit that it brings into the file, those that another connection
// makes while the copy reserves its room included: when the disk fills meanwhile, nothing is copied, and the file
// alone stays whole and older, while the file with its log holds every commit.
TEST_F(FileLog, ACommitMadeWhileACopyReservesItsRoomHasItsRoomReservedToo) {
    auto disk = std::make_unique<FullDisk>(QFileInfo(file.path()).absolutePath(), 1 << 30);
    std::unique_ptr<Database> db = connectTo(file.path());
    ASSERT_TRUE(db->useWriteAheadLog());
    std::unique_ptr<Database> writer = connectTo(file.path());
    {
        // Only the copy under test runs.
        const SharedDatabaseFile::CheckpointPause still(SharedDatabaseFile::of(file.path()));
        ASSERT_TRUE(writer->execute(kManyRows));
        const WhileReserving meanwhile([&] {
            EXPECT_TRUE(writer->execute(kManyRows)) << writer->errorMessage().toStdString();
            disk->setFreeBytes(0);
        });
        EXPECT_FALSE(db->checkpoint());
        EXPECT_EQ(db->errorCode(), SQLITE_FULL) << db->errorMessage().toStdString();
    }
    writer.reset();
    db->close();
    ASSERT_TRUE(journalFilesBeside(file.path()).contains(QStringLiteral("-wal"))) << "the log stays beside the file";
    disk.reset();
    const FileAlone alone = theFileAlone(file.path());
    EXPECT_EQ(alone.check, QStringLiteral("ok"));
    EXPECT_EQ(alone.rows, 2) << "the file alone is as it was before both commits";

    db = connectTo(file.path());
    EXPECT_EQ(count(*db), 10002);
    ASSERT_TRUE(db->leaveWriteAheadLog()) << db->errorMessage().toStdString();
    db->close();
    EXPECT_EQ(theFileAlone(file.path()).rows, 10002);
}

// An interrupt, which the main thread sends to its workers' connections, never waits for a close: the close may wait
// for another connection's copy of the log and make one of its own, which here holds on as it reserves its room.
TEST_F(FileLog, AnInterruptDoesNotWaitForACloseThatCopiesTheLog) {
    std::unique_ptr<Database> db = connectTo(file.path());
    ASSERT_TRUE(db->useWriteAheadLog());
    // The file's thread leaves the log to the close.
    const SharedDatabaseFile::CheckpointPause still(SharedDatabaseFile::of(file.path()));
    ASSERT_TRUE(db->execute(kManyRows));
    std::mutex mutex;
    std::condition_variable changed;
    bool copying = false;
    bool released = false;
    const WhileReserving meanwhile([&] {
        std::unique_lock lock(mutex);
        copying = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    std::thread closing([&] { db->close(); });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::minutes(1), [&] { return copying; }))
            << "the close never copied the log";
    }

    std::future<void> interrupted = std::async(std::launch::async, [&] { db->interrupt(); });
    EXPECT_EQ(interrupted.wait_for(std::chrono::minutes(1)), std::future_status::ready)
        << "the interrupt waited for the close's copy";
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    closing.join();
    interrupted.wait();
    EXPECT_FALSE(db->isConnected());
    EXPECT_EQ(journalFilesBeside(file.path()), QStringList()) << "the close copied the log and removed it";
    EXPECT_EQ(rowsOfTheFileAlone(file.path()), 5002);
}

TEST_F(FileLog, AFileOpenReadOnlyKeepsItsJournalAndNoLogFileIsMade) {
    std::unique_ptr<Database> db = connectTo(file.path(), Database::OpenMode::ReadOnly);
    EXPECT_FALSE(db->useWriteAheadLog());
    EXPECT_EQ(db->errorCode(), SQLITE_READONLY);
    EXPECT_EQ(journalFilesBeside(file.path()), QStringList());
    EXPECT_EQ(count(*db), 2);
}

// Where the log's shared memory cannot be mapped, the file keeps its rollback journal, with one log line, and is read
// and written as before; the file itself is never switched to a log it could not use.
TEST_F(FileLog, WhereTheSharedMemoryCannotBeMappedTheFileKeepsItsJournal) {
    const RefusedSharedMemory refused;
    std::unique_ptr<Database> db = connectTo(file.path());
    EXPECT_FALSE(db->useWriteAheadLog());
    EXPECT_EQ(log.lines().filter(QStringLiteral("keeps its rollback journal")).size(), 1)
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(db->execute(QStringLiteral("insert into T (N) values (3)"))) << db->errorMessage().toStdString();
    EXPECT_EQ(count(*db), 3);
    EXPECT_EQ(db->select(QStringLiteral("pragma journal_mode"))->idxField(1)->stringValue(), QStringLiteral("delete"));
    EXPECT_EQ(QDir(QFileInfo(file.path()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(file.path()).fileName()})
        << "the trial leaves nothing behind";
}

TEST(WriteAheadLogPlace, NamesTheNetworkFileSystemsThatSharedMemoryMustNotBeUsedOn) {
    const struct {
        long type;
        const char* name;
    } types[] = {
        {0x6969, "nfs"},    {0xFF534D42, "cifs"}, {0xFE534D42, "smb2"}, {0x517B, "smb"},
        {0x01021997, "9p"}, {0xEF53, ""},         {0x58465342, ""},     {0x01021994, ""},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        EXPECT_EQ(WriteAheadLogPlace::networkFileSystem(t.type), QString::fromLatin1(t.name));
    }
}

// A full disk takes no log's shared memory: the reason is a full disk, not a disk that cannot be read or written.
TEST_F(FileLog, AnInputOutputErrorOfAFullDiskIsToldAsAFullDisk) {
    ASSERT_TRUE(leaveInLog(file.path(), QStringLiteral("insert into T (N) values (3)")));
    QFile::remove(file.path() + QStringLiteral("-shm"));
    const FullDisk full(QFileInfo(file.path()).absolutePath(), 0);
    std::unique_ptr<Database> db = connectTo(file.path());
    EXPECT_EQ(count(*db), -1);
    EXPECT_EQ(db->errorCode(), SQLITE_FULL) << db->errorMessage().toStdString();
}

} // namespace
