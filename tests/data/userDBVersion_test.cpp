/*
 * Runs userDB's version and table-lookup calls against the database behind the UserDBTest fixture,
 * then a range of userDB calls with no connection at all. Tests change the state through
 * `user.run`, or by resetting the shared `userDB::uDB` pointer, and judge the outcome by the
 * returned value together with the lines left in `log`. A quiet log is part of the expected result
 * wherever a call is meant to succeed or to read as empty.
 */
#include "userDBInUse.h"

#include "data/mDBVersion.h"

#include <functional>

namespace {

using VersionTest = UserDBTest;

TEST_F(VersionTest, TableCheckMatchesExactTableNamesOnly) {
    EXPECT_TRUE(userDB::ChekIfTableExists("IM00_SETTINGS"));
    // Blanks and line breaks around the name are trimmed before the lookup, while letter case
    // still has to match.
    EXPECT_TRUE(userDB::ChekIfTableExists("  SS01_SISTEMI \n"));
    EXPECT_FALSE(userDB::ChekIfTableExists("im00_settings"));
    EXPECT_FALSE(userDB::ChekIfTableExists("IX_SS02_ID_SS01_NCOL"));
    // The quotes must stay part of the name: read as SQL, the `or` clause would hold for each row
    // and the answer would be true.
    EXPECT_FALSE(userDB::ChekIfTableExists("X' or '1'='1"));
    // Square brackets let SQLite accept an apostrophe in a table name, giving the quote handling a
    // case that must be found.
    ASSERT_TRUE(user.run("create table [it's] (a);"));
    EXPECT_TRUE(userDB::ChekIfTableExists("it's"));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(VersionTest, ShippedVersionIsReadAsStoredAndUpdatedTrimmed) {
    EXPECT_EQ(userDB::GetDatabaseVersion(), "5.10");
    ASSERT_TRUE(userDB::AggiornaVersioneDatabase("  6.02 "));
    EXPECT_EQ(userDB::GetDatabaseVersion(), "6.02");
    // Text storage keeps the trailing zero: as a number, 5.10 would come back as 5.1.
    EXPECT_EQ(text("select typeof(IM00_VERSION) from IM00_SETTINGS"), "text");
    ASSERT_TRUE(userDB::AggiornaVersioneDatabase("5.1'0"));
    EXPECT_EQ(userDB::GetDatabaseVersion(), "5.1'0");
    EXPECT_TRUE(log.lines().isEmpty());
}

// The start-up upgrade compares versions as the number left when the point is removed; a version that cannot be
// read counts as the oldest.
TEST_F(VersionTest, VersionRuleComparesTheNumberWithoutThePoint) {
    // 2.13 becomes 213 and 5.10 becomes 510, so the stored version counts as older.
    ASSERT_TRUE(userDB::AggiornaVersioneDatabase("2.13"));
    EXPECT_EQ(mDB::VersionNumber(userDB::GetDatabaseVersion()), 213);
    EXPECT_LT(mDB::VersionNumber(userDB::GetDatabaseVersion()), mDB::VersionNumber("5.10"));
    ASSERT_TRUE(user.run("delete from IM00_SETTINGS;"));
    EXPECT_EQ(userDB::GetDatabaseVersion(), "");
    EXPECT_EQ(mDB::VersionNumber(userDB::GetDatabaseVersion()), 0);
    // With the table present but no row in it, the update changes nothing and still reports
    // success; it does not insert a row, so the next read stays empty.
    EXPECT_TRUE(userDB::AggiornaVersioneDatabase("5.10"));
    EXPECT_EQ(userDB::GetDatabaseVersion(), "");
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(VersionTest, MissingVersionTableReadsEmptyAndFailsTheUpdateWithItsPrefix) {
    ASSERT_TRUE(user.run("drop table IM00_SETTINGS;"));
    EXPECT_EQ(userDB::GetDatabaseVersion(), "");
    EXPECT_FALSE(userDB::ChekIfTableExists("IM00_SETTINGS"));
    // Checked before the update, because that call adds the one expected line.
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_FALSE(userDB::AggiornaVersioneDatabase("5.10"));
    EXPECT_EQ(log.lines(), QStringList{"userDB.AggiornaVersioneDatabase - ErrorCode: 1 - ErrorMessage: no such table: "
                                       "IM00_SETTINGS"});
}

// Every operation on a missing connection gives its failure value and logs one line instead of crashing.
TEST_F(VersionTest, MissingConnectionIsAFailureValue) {
    userDB::uDB.reset();
    SS01_SISTEMI header;
    // Each entry folds its call's own failure value (null, -1, 0.0, false or an empty optional)
    // into true, so one loop can check them all.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"GetRs_SS01", [] { return userDB::GetRs_SS01(0) == nullptr; }},
        {"GetRs_LastSS01", [] { return userDB::GetRs_LastSS01() == -1; }},
        {"Insert_SS02", [] { return !userDB::Insert_SS02(SS02_COLONNE{}); }},
        {"GetClass_IM01", [] { return !userDB::GetClass_IM01().has_value(); }},
        {"GetRs_LastPosAL02", [] { return userDB::GetRs_LastPosAL02(1) == 0.0; }},
        {"Update_SS03", [] { return !userDB::Update_SS03(SS03_SISTEMI_MATRICE{}); }},
        {"GetRs_SS04", [] { return userDB::GetRs_SS04(1, 0) == nullptr; }},
        {"ChekIfTableExists", [] { return !userDB::ChekIfTableExists("SS01_SISTEMI"); }},
        {"saveSystem", [&] { return !userDB::saveSystem(header, 1, [](qint64, SS02_COLONNE&) {}); }},
        {"readSystemColumns", [] { return !userDB::readSystemColumns(1).has_value(); }},
        {"deleteAlgorithm", [] { return !userDB::deleteAlgorithm(AL01_ALGORITMI{}); }},
        {"moveMatrixRow", [] { return !userDB::moveMatrixRow(SS04_MATRICE{}, SS04_MATRICE{}); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_TRUE(call());
        // Has to be an ASSERT, as `first()` on an empty list is not allowed.
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().contains("21 - no database connection"));
    }
    EXPECT_EQ(userDB::GetDatabaseVersion(), "");
}

} // namespace
