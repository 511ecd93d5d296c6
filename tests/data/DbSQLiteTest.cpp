/*
 * Checks how DbSQLite looks up columns, adds them, creates the settings table and reads or updates
 * the stored version, all on a user database file. The fixture points the connection under test at
 * the file of a SchemaDatabase and gathers the error reports in a vector. The tests never open db
 * themselves: each tested method connects on its own, and several tests assert that nothing stays
 * open afterwards. Where the stored result matters, a second connection from user.connect() reads
 * it back, so the check does not rest on db's own answer.
 */
#include "SchemaDatabase.h"

#include "data/DbSQLite.h"
#include "data/DbSettings.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

// Holds the three arguments of one reporter call; the braces in SetUp fill the fields by position,
// so their order must stay that of the callback.
struct Report {
    QString title;
    QString message;
    QString explanation;
};

// A user database connection whose failures are collected instead of shown.
class DbSQLiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.setDatabaseFile(user.path());
        // The callback captures the fixture, so the reports live as long as the test. Tests that
        // need the log instead replace it with an empty reporter.
        db.setErrorReporter([this](const QString& title, const QString& message, const QString& explanation) {
            reports.push_back({title, message, explanation});
        });
    }

    SchemaDatabase user{SchemaDatabase::Kind::User};
    DbSQLite db;
    std::vector<Report> reports;
};

TEST_F(DbSQLiteTest, CheckFiledExtistIgnoresLetterCaseAndClosesAfter) {
    // The column is asked for in lower case on purpose.
    EXPECT_TRUE(db.CheckFiledExtist("SS01_SISTEMI", "ss01_gruppo3_nums"));
    EXPECT_FALSE(db.isConnected());
    EXPECT_FALSE(db.CheckFiledExtist("SS01_SISTEMI", "SS01_NOTHING"));
    // A missing table counts as a missing column: the answer is false, with no report.
    EXPECT_FALSE(db.CheckFiledExtist("NO_TABLE", "X"));
    EXPECT_FALSE(db.isConnected());
    EXPECT_TRUE(reports.empty());
}

TEST_F(DbSQLiteTest, CheckFiledExtistCannotBeTurnedIntoOtherSql) {
    // The table argument carries a second statement. The next check finds a column of
    // SS02_COLONNE, which proves that the drop never ran.
    EXPECT_FALSE(db.CheckFiledExtist("SS01_SISTEMI; drop table SS02_COLONNE", "SS01_ID"));
    EXPECT_TRUE(db.CheckFiledExtist("SS02_COLONNE", "SS02_ID"));
}

TEST_F(DbSQLiteTest, CreateFieldIfNotExistsAddsOnlyMissingColumns) {
    // The result is 0 when the column is already there, 1 when it was added and 2 when adding it
    // failed.
    EXPECT_EQ(db.CreateFieldIfNotExists("SS01_SISTEMI", "SS01_NOME", "TEXT", false, 0), 0);
    EXPECT_EQ(db.CreateFieldIfNotExists("SS01_SISTEMI", "SS01_NEW", "nvarchar", true, 30), 1);
    EXPECT_TRUE(db.CheckFiledExtist("SS01_SISTEMI", "SS01_NEW"));
    EXPECT_FALSE(db.isConnected());
    EXPECT_TRUE(reports.empty());

    auto check = user.connect();
    // The length 30 becomes part of the declared type, so the schema must show nvarchar(30).
    auto rs = check->select("select type from pragma_table_info('SS01_SISTEMI') where name = 'SS01_NEW'");
    ASSERT_TRUE(rs && rs->rowCount() == 1);
    EXPECT_EQ(rs->field("type")->stringValue(), "nvarchar(30)");
}

TEST_F(DbSQLiteTest, CreateFieldWritesNoLengthWhenNotPositive) {
    // Zero and a negative length both take the path without brackets; the declared type stays
    // INTEGER and does not become INTEGER(0).
    EXPECT_TRUE(db.CreateField("SS02_COLONNE", "A", "INTEGER", false, 0));
    EXPECT_TRUE(db.CreateField("SS02_COLONNE", "B", "INTEGER", false, -4));
    auto check = user.connect();
    auto rs = check->select("select type from pragma_table_info('SS02_COLONNE') where name in ('A', 'B')");
    ASSERT_TRUE(rs && rs->rowCount() == 2);
    EXPECT_EQ(rs->field("type")->stringValue(), "INTEGER");
}

TEST_F(DbSQLiteTest, CreateFieldOnAMissingTableReportsTheDatabaseError) {
    // The lookup finds no column and stays silent, so the add is tried. Only that second step
    // reports, hence exactly one entry.
    EXPECT_EQ(db.CreateFieldIfNotExists("NO_TABLE", "X", "INTEGER", false, 0), 2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "Error");
    EXPECT_EQ(reports[0].message, "Routine CreateField module UTENTI");
    EXPECT_EQ(reports[0].explanation, "1 - no such table: NO_TABLE");
    EXPECT_FALSE(db.isConnected());
}

TEST_F(DbSQLiteTest, SettingsTableHoldsTheVersionAndNeverShowsItsUserValue) {
    Log::Capture log;
    // An empty reporter brings back the default one, which writes to the log that is captured
    // here.
    db.setErrorReporter({});
    EXPECT_EQ(db.GetDatabaseVersion(), "0.0.0");
    EXPECT_TRUE(db.CreateTableSetting());
    EXPECT_EQ(db.GetDatabaseVersion(), DbSettings::programVersion());
    EXPECT_EQ(DbSettings::programVersion(), "5.10");

    // The table now exists, so creating it again fails. The logged failure must name the routine
    // but not the configured user value.
    EXPECT_FALSE(db.CreateTableSetting());
    EXPECT_TRUE(log.contains("Routine CreateTableSetting module UTENTI"));
    EXPECT_FALSE(log.contains(DbSettings::settingsTableUser()));

    auto check = user.connect();
    auto rs = check->select("select * from ST01_SETTINGS");
    ASSERT_TRUE(rs && rs->rowCount() == 1);
    EXPECT_EQ(rs->field("ST01_PASSUSER")->stringValue(), DbSettings::settingsTableUser());
    EXPECT_EQ(rs->field("ST01_PASSUSPASS")->stringValue(), "");
    EXPECT_FALSE(rs->field("ST01_PASSUSPASS")->isNull());
}

TEST_F(DbSQLiteTest, SettingsTableUserComesFromTheSetting) {
    const QString previous = DbSettings::settingsTableUser();
    DbSettings::setSettingsTableUser("other");
    EXPECT_TRUE(db.CreateTableSetting());
    // The setting is shared by the whole process. It is put back before the assertions, since a
    // failed ASSERT leaves the test at once.
    DbSettings::setSettingsTableUser(previous);
    auto check = user.connect();
    auto rs = check->select("select ST01_PASSUSER from ST01_SETTINGS");
    ASSERT_TRUE(rs && rs->rowCount() == 1);
    EXPECT_EQ(rs->field("ST01_PASSUSER")->stringValue(), "other");
}

TEST_F(DbSQLiteTest, UpdateDatabaseVersionRewritesRowOneOnly) {
    // Only row 2 exists at first, so the version reads as 0.0.0 and the update matches nothing,
    // yet still succeeds. Once row 1 is added, the same calls read 1.00 and then 5.10.
    ASSERT_TRUE(user.run("create table ST01_SETTINGS (ST01_ID INTEGER PRIMARY KEY, ST01_DBVERSION CHAR(20));"
                         "insert into ST01_SETTINGS values (2, '1.00');"));
    EXPECT_EQ(db.GetDatabaseVersion(), "0.0.0");
    EXPECT_TRUE(db.UpdateDatabaseVersion());
    EXPECT_EQ(db.GetDatabaseVersion(), "0.0.0");
    ASSERT_TRUE(user.run("insert into ST01_SETTINGS values (1, '1.00');"));
    EXPECT_EQ(db.GetDatabaseVersion(), "1.00");
    EXPECT_TRUE(db.UpdateDatabaseVersion());
    EXPECT_EQ(db.GetDatabaseVersion(), "5.10");
    EXPECT_FALSE(db.isConnected());
}

TEST_F(DbSQLiteTest, FailedConnectReportsAndLeavesTheConnectionAsItWas) {
    db.setDatabaseFile(user.path() + ".missing");
    EXPECT_FALSE(db.CheckFiledExtist("SS01_SISTEMI", "SS01_ID"));
    EXPECT_FALSE(db.CreateField("SS01_SISTEMI", "X", "INTEGER", false, 0));
    EXPECT_FALSE(db.CreateTableSetting());
    EXPECT_EQ(db.GetDatabaseVersion(), "0.0.0");
    EXPECT_FALSE(db.UpdateDatabaseVersion());
    // Each of the five calls reports once, so the index in reports follows the order of the calls
    // above.
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0].message, "Routine Error CheckFiledExtist module DB");
    EXPECT_EQ(reports[1].message, "Routine Error CreateField module DB");
    EXPECT_EQ(reports[2].message, "Routine Error CreateTableSetting module DB");
    EXPECT_EQ(reports[3].message, "Routine Error GetDatabaseVersion module DB");
    EXPECT_EQ(reports[4].message, "Routine Error UpdateDatabaseVersion module DB");
    EXPECT_EQ(reports[0].explanation, "14 - unable to open database file");
    // SQLite can create a file on opening; a failed connect must not leave one behind.
    EXPECT_FALSE(QFile::exists(user.path() + ".missing"));
}

TEST_F(DbSQLiteTest, DefaultReporterWritesOneLogLine) {
    Log::Capture log;
    db.setErrorReporter({});
    db.setDatabaseFile(user.path() + ".missing");
    EXPECT_FALSE(db.CheckFiledExtist("SS01_SISTEMI", "SS01_ID"));
    EXPECT_EQ(log.lines(),
              QStringList{"Error: Routine Error CheckFiledExtist module DB - 14 - unable to open database file"});
}

TEST_F(DbSQLiteTest, DamagedFileFailsWithoutCrashing) {
    QFile file(user.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // These bytes carry no SQLite header. SQLite reads the header only when it first needs the
    // file's content, and then fails with code 26, not a database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_FALSE(db.CheckFiledExtist("SS01_SISTEMI", "SS01_ID"));
    EXPECT_EQ(db.GetDatabaseVersion(), "0.0.0");
    EXPECT_EQ(db.CreateFieldIfNotExists("SS01_SISTEMI", "X", "INTEGER", false, 0), 2);
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().explanation.startsWith("26 - "));
}

} // namespace
