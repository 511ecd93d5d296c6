/*
 * Covers the version text kept in IM01_SETTINGS: reading it, storing a new one and turning it into
 * a number. Reads answer any trouble with empty text and no log line, whereas a failed update
 * returns false and logs a line of its own format.
 */
#include "SchemaDatabase.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/mDBVersion.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionNumberTest, RemovesTheFirstPointAndReadsTheNumber) {
    // Only the first point goes and reading stops at the next character that is no digit: "1.0.1"
    // becomes "10.1" and then 10. Text without a leading number gives 0, as does empty text.
    const struct {
        QString text;
        qint64 number;
    } cases[] = {{"5.10", 510}, {"1.0.1", 10}, {"", 0}, {" 2.13 ", 213}, {"1.00", 100}, {"abc", 0}, {"5", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(mDB::VersionNumber(c.text), c.number);
    }
}

class mDBVersionTest : public ::testing::Test {
protected:
    ArchiveInUse archive;
    Log::Capture log;
};

TEST_F(mDBVersionTest, ShippedVersionReadsAsText) {
    EXPECT_EQ(mDB::GetDatabaseVersion(), "5.10");
    EXPECT_EQ(mDB::VersionNumber(mDB::GetDatabaseVersion()), 510);
    auto reference = archive.database().connect(Database::OpenMode::ReadOnly);
    EXPECT_EQ(mDB::GetDatabaseVersionIni(reference.get()), "5.10");
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBVersionTest, UnreadableVersionIsEmptyAndSilent) {
    EXPECT_EQ(mDB::GetDatabaseVersionIni(nullptr), "");
    ASSERT_TRUE(archive.database().run("delete from IM01_SETTINGS;"));
    EXPECT_EQ(mDB::GetDatabaseVersion(), "");
    ASSERT_TRUE(archive.database().run("drop table IM01_SETTINGS;"));
    EXPECT_EQ(mDB::GetDatabaseVersion(), "");
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBVersionTest, UpdateStoresTheTrimmedTextWithItsQuotes) {
    EXPECT_TRUE(mDB::AggiornaVersioneDatabase("  6.01 "));
    EXPECT_EQ(mDB::GetDatabaseVersion(), "6.01");
    EXPECT_TRUE(mDB::AggiornaVersioneDatabase("6'01"));
    EXPECT_EQ(mDB::GetDatabaseVersion(), "6'01");
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBVersionTest, UpdateWithoutRowOneChangesNothing) {
    // The update addresses the row with identifier 1. Once that is renumbered it matches nothing,
    // yet still returns true.
    ASSERT_TRUE(archive.database().run("update IM01_SETTINGS set IM01_ID = 2;"));
    EXPECT_TRUE(mDB::AggiornaVersioneDatabase("6.01"));
    EXPECT_TRUE(log.lines().isEmpty());
    // A plain select without a condition on IM01_ID, so the renumbered row is found and shown to
    // be unchanged.
    auto rs = DbStatement::Select(mDB::DB.get(), "select IM01_VERSION from IM01_SETTINGS");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->field("IM01_VERSION")->stringValue(), "5.10");
}

TEST_F(mDBVersionTest, FailedUpdateLogsItsOwnLine) {
    ASSERT_TRUE(archive.database().run("drop table IM01_SETTINGS;"));
    EXPECT_FALSE(mDB::AggiornaVersioneDatabase("6.01"));
    EXPECT_EQ(log.lines(),
              QStringList{"mDB.AggiornaVersioneDatabase - ErrorCode: 1 - ErrorMessage: no such table: IM01_SETTINGS"});
}

TEST_F(mDBVersionTest, ReadOnlyArchiveRefusesTheUpdate) {
    // Reading still works on this connection; only the write is refused, with SQLite's code 8.
    mDB::DB = archive.database().connect(Database::OpenMode::ReadOnly);
    EXPECT_FALSE(mDB::AggiornaVersioneDatabase("6.01"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith("mDB.AggiornaVersioneDatabase - ErrorCode: 8 - ErrorMessage: "));
    EXPECT_EQ(mDB::GetDatabaseVersion(), "5.10");
}

} // namespace
