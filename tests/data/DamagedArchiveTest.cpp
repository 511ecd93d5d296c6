/*
 * Checks how the archive's functions fail when the database can't serve them: a file overwritten
 * with junk, a missing file, no connection object, and a file without its tables. Each test puts
 * the global mDB::DB into one of these states and hands the expected SQLite code and message to
 * expectEachFailsWithOneLine. That helper runs the whole table of calls, whose lambdas turn the
 * different failure values, false or null, into a plain true.
 */
#include "SchemaDatabase.h"

#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "data/mDBGiocaOnline.h"
#include "data/mDBTotals.h"
#include "data/mDBVersion.h"
#include "platform/Log.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every archive builder with the failure value it must give.
const std::vector<std::pair<const char*, std::function<bool()>>> kFailingBuilders = {
    {"Insert_ES01",
     [] { return !mDB::Insert_ES01(2024, DateTime(2024, 1, 2), "13:00:00", 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1); }},
    {"Insert_ES04", [] { return !mDB::Insert_ES04(2024, DateTime(2024, 1, 2), "13:00:00", {}); }},
    {"GetRs_ESXX", [] { return mDB::GetRs_ESXX(3000) == nullptr; }},
    {"GetRs_ESXX_Anno", [] { return mDB::GetRs_ESXX_Anno(2024, true) == nullptr; }},
    {"GetRs_ESXXbyDateTime", [] { return mDB::GetRs_ESXXbyDateTime(DateTime(2024, 1, 2), "13:00:00") == nullptr; }},
    {"GetRs_ES01", [] { return mDB::GetRs_ES01("order by ES01_ANNO desc") == nullptr; }},
    {"Insert_ST01", [] { return !mDB::Insert_ST01(); }},
    {"Insert_ST02", [] { return !mDB::Insert_ST02(2024); }},
    {"Insert_ST03", [] { return !mDB::Insert_ST03(7, 0); }},
    {"Insert_ST04", [] { return !mDB::Insert_ST04(2024, 7, 0); }},
    {"Update_ST01_SOMME", [] { return !mDB::Update_ST01_SOMME(); }},
    {"Update_ST02_SOMME", [] { return !mDB::Update_ST02_SOMME(2024); }},
    {"GetRs_ST01", [] { return mDB::GetRs_ST01() == nullptr; }},
    {"GetRs_ST02", [] { return mDB::GetRs_ST02(2024) == nullptr; }},
    {"GetRs_ST03", [] { return mDB::GetRs_ST03(7) == nullptr; }},
    {"GetRs_ST04", [] { return mDB::GetRs_ST04(2024, 7) == nullptr; }},
    {"GetRs_UP01", [] { return mDB::GetRs_UP01() == nullptr; }},
    {"InsertUpdate_TB01", [] { return !mDB::InsertUpdate_TB01(TB01_GIOCAONLINE{}); }},
    {"GetRs_TB01", [] { return mDB::GetRs_TB01() == nullptr; }},
    {"AggiornaVersioneDatabase", [] { return !mDB::AggiornaVersioneDatabase("5.10"); }},
};

// Each builder writes exactly one line, which names the error code and message.
void expectEachFailsWithOneLine(int code, const QString& message) {
    for (const auto& [name, call] : kFailingBuilders) {
        SCOPED_TRACE(name);
        // A new capture for each call, so that the count below belongs to this call alone.
        Log::Capture log;
        EXPECT_TRUE(call());
        // Must be an ASSERT, since first() needs a line to be there. It leaves the helper, so the
        // calls after the failing one are not tried.
        ASSERT_EQ(log.lines().size(), 1);
        const QString line = log.lines().first();
        EXPECT_TRUE(line.contains(QString::number(code) + QStringLiteral(" - ")) && line.contains(message))
            << line.toStdString();
    }
    // Kept out of the table because it fails differently: it returns an empty string and logs
    // nothing.
    Log::Capture log;
    EXPECT_EQ(mDB::GetDatabaseVersion(), "");
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(DamagedArchiveTest, EveryBuilderFailsWithOneLineOnADamagedFile) {
    SchemaDatabase archive(SchemaDatabase::Kind::Archive);
    QFile file(archive.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(8192, '\x5a'));
    // Closing flushes the junk to disk before the connection below reads the file.
    file.close();
    mDB::DB = archive.connect();
    // 26 is SQLITE_NOTADB: the 8192 equal bytes leave no SQLite header at the start of the file.
    expectEachFailsWithOneLine(26, QStringLiteral("file is not a database"));
    // The connection is global and would otherwise outlive the local archive, and still be there
    // for the next test.
    mDB::DB.reset();
}

TEST(DamagedArchiveTest, EveryBuilderFailsWithOneLineWhenTheFileIsMissing) {
    SchemaDatabase archive(SchemaDatabase::Kind::Archive);
    ASSERT_TRUE(QFile::remove(archive.path()));
    // Built by hand so that the result of Connect can be checked: it must fail on the missing
    // file. The object stays in mDB::DB unopened, which is the state under test.
    mDB::DB = std::make_unique<DbSQLite>();
    mDB::DB->setDatabaseFile(archive.path());
    EXPECT_FALSE(mDB::DB->Connect());
    expectEachFailsWithOneLine(21, QStringLiteral("database is not open"));
    mDB::DB.reset();
}

TEST(DamagedArchiveTest, EveryBuilderFailsWithOneLineWithoutAConnection) {
    mDB::DB.reset();
    // The code is 21, SQLITE_MISUSE, as for a connection that isn't open; the message tells the
    // two states apart.
    expectEachFailsWithOneLine(21, QStringLiteral("no database connection"));
}

TEST(DamagedArchiveTest, EveryBuilderFailsWithOneLineWhenTheTablesAreMissing) {
    ArchiveInUse archive;
    ASSERT_TRUE(archive.database().run(
        "drop table ES01_ESTRAZIONI; drop table ES04_STATS; drop table ST01_TOTAL_STATS; drop table ST02_YEAR_STATS;"
        "drop table ST03_NUMBERS; drop table ST04_YEAR_NUMBERS; drop table UP01_SYNC; drop table TB01_GIOCAONLINE;"
        "drop table IM01_SETTINGS;"));
    // Here the file is sound and open, so the error is the general code 1, SQLITE_ERROR. The
    // expected text stops before the table's name because the calls use different tables.
    expectEachFailsWithOneLine(1, QStringLiteral("no such table: "));
}

} // namespace
