// Whether a database file can be trusted: the quick check and the tables it lacks.
#include "data/DatabaseCheck.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include "SchemaDatabase.h"
#include "SqliteTestFile.h"

namespace {

using DatabaseCheck::Verdict;

// Every case fills a new user database, damages the file, and only then opens the connection that
// is checked, so the check meets the damage from its first read.
TEST(DatabaseCheckTest, TellsASoundFileFromADamagedOneAndFromOneOfWhichNothingCanBeRead) {
    const struct {
        const char* name;
        std::function<bool(const QString&)> damage;
        Verdict verdict;
    } cases[] = {
        {"sound", [](const QString&) { return true; }, Verdict::Sound},
        {"a damaged table", [](const QString& path) { return damageTable(path, "SS02_COLONNE"); }, Verdict::Damaged},
        {"its list of tables cut off", truncateToHalf, Verdict::Unreadable},
        {"no database at all",
         [](const QString& path) {
             QFile file(path);
             // WriteOnly alone truncates the file, so nothing of the old database remains.
             // Comparing the count makes a short write fail the case's setup instead of its
             // verdict.
             return file.open(QIODevice::WriteOnly) && file.write(QByteArray(8192, 'x')) == 8192;
         },
         Verdict::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchemaDatabase user(SchemaDatabase::Kind::User);
        // Rows enough for the columns' table to span pages past the middle of the file.
        ASSERT_TRUE(user.run("with recursive k(n) as (select 1 union all select n + 1 from k where n < 2000) "
                             "insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL) select 1, n from k;"));
        ASSERT_TRUE(c.damage(user.path()));
        const auto db = user.connect();
        const DatabaseCheck::Finding finding = DatabaseCheck::quickCheck(*db);
        EXPECT_EQ(finding.verdict, c.verdict) << finding.detail.toStdString();
        // The detail must be empty for a sound file and filled for the other verdicts.
        EXPECT_EQ(finding.detail.isEmpty(), c.verdict == Verdict::Sound) << finding.detail.toStdString();
    }
}

TEST(DatabaseCheckTest, AConnectionThatCannotRunTheCheckSaysNothingOfTheFile) {
    SchemaDatabase user(SchemaDatabase::Kind::User);
    const auto db = user.connect();
    // The file itself is intact; with the connection closed the answer must be Unchecked, not
    // Damaged or Unreadable.
    db->Close();
    EXPECT_EQ(DatabaseCheck::quickCheck(*db).verdict, Verdict::Unchecked);
}

TEST(DatabaseCheckTest, ListsTheReferenceTablesThatTheFileLacks) {
    SchemaDatabase reference(SchemaDatabase::Kind::User);
    // The lower-case ss01_sistemi must count as SS01_SISTEMI, so case doesn't matter. The view
    // SS03_SISTEMI_MATRICE isn't expected in the list either, and the extra table MINE must not be
    // reported.
    SqliteTestFile file("create table ss01_sistemi (x); create view SS03_SISTEMI_MATRICE as select 1;"
                        "create table MINE (x);");
    DbSQLite db;
    db.setDatabaseFile(file.path());
    ASSERT_TRUE(db.Connect());
    EXPECT_EQ(DatabaseCheck::missingTables(db, reference.path()),
              (QStringList{"AL01_ALGORITMI", "AL02_REGOLE", "IM00_SETTINGS", "IM01_IMP_STAMPANTE", "SS02_COLONNE",
                           "SS04_MATRICE"}));
    // Compared with itself, a file lacks nothing, whatever tables it holds.
    EXPECT_TRUE(DatabaseCheck::missingTables(db, file.path()).isEmpty());
}

} // namespace
