// The user database keeps its changes in a write-ahead log: a read on the main connection, the start-up's check of
// the file among them, goes on while a worker writes a large system on its own connection, and a process killed
// during a save leaves all of it or nothing.
#include "userDBInUse.h"

#include "data/DatabaseCheck.h"

#include <QFile>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <latch>
#include <thread>
#include <vector>

namespace {

// The user database, switched to its write-ahead log as the start does once it has checked the file.
class WriteAheadLogTest : public UserDBTest {
protected:
    WriteAheadLogTest() { EXPECT_TRUE(userDB::uDB->useWriteAheadLog()); }
};

constexpr qint64 kLargeSystem = 60000;
// The columns of the systems saved here: how many there are matters, not which.
const std::vector<std::array<qint64, 5>> kColumns(kLargeSystem, {3, 11, 17, 28, 30});
const userDB::ColumnFiller fillColumn = userDB::numberedColumns(kColumns);

SS01_SISTEMI header(const char* name, qint64 columns) {
    SS01_SISTEMI sistema;
    sistema.SS01_NOME = QString::fromLatin1(name);
    sistema.SS01_TOT_COLONNE = columns;
    return sistema;
}

// Far enough into the save that the writer has had to put pages on the disk: with a rollback journal it would hold
// the whole file locked from then on.
constexpr qint64 kHeldAtColumn = 40000;

// The worker holds its save open at a known column, inside its transaction, until the main thread has read.
TEST_F(WriteAheadLogTest, AReadDuringAWorkersSaveDoesNotWaitForIt) {
    SS01_SISTEMI small = header("piccolo", 3);
    ASSERT_TRUE(userDB::saveSystem(small, 3, fillColumn));
    std::latch held(1);
    std::latch released(1);
    bool saved = false;
    std::thread worker([&] {
        DbSQLite db;
        db.setDatabaseFile(user.path());
        SS01_SISTEMI large = header("grande", kLargeSystem);
        // A small page cache, so that the save's pages reach the disk long before its commit.
        saved = db.Connect() && db.execute(QStringLiteral("pragma cache_size = 10")) &&
                userDB::saveSystem(db, large, kLargeSystem, [&](qint64 index, SS02_COLONNE& colonna) {
                    fillColumn(index, colonna);
                    if (index == kHeldAtColumn) {
                        held.count_down();
                        released.wait();
                    }
                });
    });
    held.wait();

    // A busy file would keep these waiting for the busy timeout and then fail: they must find the file as it was.
    const std::unique_ptr<RecordSet> list = userDB::GetRs_SS01(0);
    const bool listed = list != nullptr && !userDB::uDB->error();
    QString failure;
    const std::optional<userDB::SavedColumns> columns = userDB::readSystemColumns(small.SS01_ID, 3, &failure);
    const DatabaseCheck::Finding check = DatabaseCheck::quickCheck(*userDB::uDB);
    released.count_down();
    worker.join();

    ASSERT_TRUE(listed) << userDB::uDB->errorMessage().toStdString();
    EXPECT_EQ(list->rowCount(), 1) << "the save under way is not seen";
    ASSERT_TRUE(columns.has_value()) << failure.toStdString();
    EXPECT_EQ(columns->size(), 3);
    EXPECT_EQ(check.verdict, DatabaseCheck::Verdict::Sound) << "a file being written is no damaged file";
    EXPECT_TRUE(saved);
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), kLargeSystem + 3);
}

// Where a killed save stops: inside its transaction, or once committed, before its connection is closed.
struct KilledSave {
    const char* name;
    bool afterCommit;
    qint64 systems;
    qint64 columns;
};

// Saves a large system in a child process that tells the pipe when it reaches the point given, and waits there to
// be killed. Never returns.
[[noreturn]] void saveUntilKilled(const QString& path, const KilledSave& at, int tell) {
    DbSQLite db;
    db.setDatabaseFile(path);
    const auto reached = [tell] {
        const char byte = 'k';
        if (::write(tell, &byte, 1) != 1)
            ::_exit(2);
        for (;;)
            ::pause();
    };
    SS01_SISTEMI large = header("grande", kLargeSystem);
    const bool saved = db.Connect() && db.execute(QStringLiteral("pragma cache_size = 10")) &&
                       userDB::saveSystem(db, large, kLargeSystem, [&](qint64 index, SS02_COLONNE& colonna) {
                           fillColumn(index, colonna);
                           if (!at.afterCommit && index == kHeldAtColumn)
                               reached();
                       });
    if (saved && at.afterCommit)
        reached();
    ::_exit(1);
}

TEST_F(WriteAheadLogTest, AProcessKilledDuringASaveLeavesAllOfItOrNothing) {
    const KilledSave cases[] = {
        {"killed inside the save's transaction", false, 1, 3},
        {"killed after the commit, before closing", true, 2, kLargeSystem + 3},
    };
    for (const KilledSave& c : cases) {
        SCOPED_TRACE(c.name);
        SchemaDatabase file(SchemaDatabase::Kind::User);
        userDB::uDB = file.connect();
        ASSERT_TRUE(userDB::uDB->useWriteAheadLog());
        SS01_SISTEMI small = header("piccolo", 3);
        ASSERT_TRUE(userDB::saveSystem(small, 3, fillColumn));
        userDB::uDB.reset();

        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveUntilKilled(file.path(), c, pipeEnds[1]);
        ::close(pipeEnds[1]);
        char byte = 0;
        const bool reached = ::read(pipeEnds[0], &byte, 1) == 1;
        ::close(pipeEnds[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(reached) << "the child ended before the point to kill it at";
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_TRUE(QFile::exists(file.path() + QStringLiteral("-wal"))) << "the save was in the log when killed";

        const auto db = file.connect();
        const auto count = [&db](const char* sql) {
            const std::unique_ptr<RecordSet> rs = db->select(QString::fromLatin1(sql));
            return rs ? rs->idxField(1)->integerValue() : -1;
        };
        EXPECT_EQ(count("select count(*) from SS01_SISTEMI"), c.systems);
        EXPECT_EQ(count("select count(*) from SS02_COLONNE"), c.columns);
        const std::unique_ptr<RecordSet> check = db->select(QStringLiteral("pragma quick_check"));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->idxField(1)->stringValue(), QStringLiteral("ok"));
    }
}

} // namespace
