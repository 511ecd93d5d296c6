/*
 * Starts the program's two databases on files built in a temporary folder, then inspects what the
 * start left on disk, in the log and in the dialogs. The archive is compared by version with a
 * reference file beside it, which may be copied over it. The user database is opened at once,
 * while a whole check runs beside the caller and later upgrades the file. Tests therefore follow
 * one order: build the files, start capturing, open, wait for the user database check, close, then
 * read the files through fresh connections. The open connections are shared statics, so each test
 * has to give them up at its end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


#include <cerrno>
#include <functional>

#include "AppTestSupport.h"
#include "DatabaseFileFixtures.h"
#include "ShownDialogs.h"
#include "SqliteTestFile.h"
#include "StageGate.h"
#include "UnprivilegedRun.h"
#include "app/DatabaseFiles.h"
#include "app/DatabaseStartup.h"
#include "creator/SystemSaver.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/Log.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one begins with an empty folder of its
// own. Tests that loop over cases have to clear that folder, or the file they use, themselves.
class DatabaseStartupTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, so connections left open by a test cut short do not reach
    // the next one. The databases are closed before the pointers are reset, and both steps come
    // before m_folder is destroyed and deletes the files beneath them.
    void TearDown() override {
        DatabaseStartup::closeDatabases();
        mDB::DB.reset();
        userDB::uDB.reset();
    }
    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    // The trailing slash is needed because callers join file names directly to the result, as in
    // folder() + aside[0].
    QString folder() const { return m_folder.path() + u'/'; }
    // The shipped databases of this build.
    static QString shipped() { return QStringLiteral(TEST_RESOURCE_DIR "/"); }
    // make puts the file, or whatever stands in for it, at the given path and returns false if it
    // could not. reason is UTF-8 text, expected word for word inside the dialog's message.
    void expectToldAsUnopened(const std::function<bool(const QString&)>& make, const char* reason);

    QTemporaryDir m_folder;
};

// One start of the archive. replaced tells whose MARK row the archive holds afterwards, stored is
// the version it then carries, and lines is the complete log expected, in order.
struct VersionPair {
    const char* archive; // nullptr: no archive file at all
    const char* reference;
    bool replaced;
    const char* stored;
    QStringList lines;
};

} // namespace

// Two decisions are told apart here: whether the reference overwrites the archive, and which
// version is stamped afterwards. With 5.00 against 6.00 the reference's rows arrive, yet the
// stored version ends as 5.10, the program's own. With 5.09 against 5.00 the archive keeps its
// rows but is still stamped 5.10. An archive at 5.20 is newer than the program and keeps both its
// rows and its version.
TEST_F(DatabaseStartupTest, ArchiveAndReferenceVersionPairs) {
    // The pairs 2.12 and 2.13 sit on either side of a limit: 2.12 is read as 212 and adds the
    // second log line, while 2.13 does not. A missing archive counts as below the limit too, and
    // first logs the failed opening.
    const VersionPair cases[] = {
        {"5.10", "5.10", false, "5.10", {}},
        {"5.00", "5.10", true, "5.10", {"bSovrascriviDB: SI"}},
        {"5.00", "6.00", true, "5.10", {"bSovrascriviDB: SI"}},
        {"5.20", "5.10", false, "5.20", {}},
        {"2.12", "5.10", true, "5.10", {"bSovrascriviDB: SI", "iDbAppVersion <= 212"}},
        {"2.13", "5.10", true, "5.10", {"bSovrascriviDB: SI"}},
        {"5.09", "5.00", false, "5.10", {}},
        {nullptr,
         "5.10",
         true,
         "5.10",
         {"14 - unable to open database file", "bSovrascriviDB: SI", "iDbAppVersion <= 212"}},
    };
    for (const VersionPair& pair : cases) {
        SCOPED_TRACE(pair.archive ? pair.archive : "no archive");
        // Without this the archive of the previous case would still be there, and the case with no
        // archive would find one.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        if (pair.archive) {
            ASSERT_TRUE(makeDatabase(path("Dorvane.s3db"), archiveSql(QString::fromLatin1(pair.archive), "archive")));
        }
        ASSERT_TRUE(
            makeDatabase(path("Dorvane_ini.s3db"), archiveSql(QString::fromLatin1(pair.reference), "reference")));

        // The capture has to exist before the opening, because the comparison below covers every
        // line logged during it.
        Log::Capture log;
        DatabaseStartup::openArchive(folder(), 510, QStringLiteral("5.10"));

        EXPECT_EQ(log.lines(), pair.lines);
        EXPECT_TRUE(mDB::DB->isConnected());
        // currVersionDB keeps the version found before any replacement or stamp: for 5.00 against
        // 5.10 it stays 5.00 although the file ends at 5.10. With no archive it is empty.
        EXPECT_EQ(mDB::DB->currVersionDB, QString::fromLatin1(pair.archive ? pair.archive : ""));
        DatabaseStartup::closeDatabases();
        // The version alone cannot show which file survived, since both outcomes may end at 5.10.
        // The MARK row, written differently into the two files, can.
        EXPECT_EQ(queryText(path("Dorvane.s3db"), QStringLiteral("select NAME from MARK")),
                  QString::fromLatin1(pair.replaced ? "reference" : "archive"));
        EXPECT_EQ(queryText(path("Dorvane.s3db"), QStringLiteral("select IM01_VERSION from IM01_SETTINGS")),
                  QString::fromLatin1(pair.stored));
        // The reference is a source only: it must keep its own version even when its copy is
        // stamped with another.
        EXPECT_EQ(queryText(path("Dorvane_ini.s3db"), QStringLiteral("select IM01_VERSION from IM01_SETTINGS")),
                  QString::fromLatin1(pair.reference));
    }
}

namespace {

// The fixed seed gives the same bytes at each call and in each run, so a failure can be repeated.
// The ASSERT leaves only this helper, not the test that called it. The data reaches the disk when
// the QFile is destroyed at the end.
void writeRandomBytes(const QString& path) {
    QByteArray bytes(8192, '\0');
    QRandomGenerator generator(20);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Both files are unreadable at once, and each must be renewed from its own source: the archive
// from the reference in the folder, the user database from the shipped files.
TEST_F(DatabaseStartupTest, FilesThatAreNoDatabaseAreKeptAsideAndReplacedAndThePlayerIsTold) {
    writeRandomBytes(path("Dorvane.s3db"));
    writeRandomBytes(path("UserData.s3db"));
    // Taken before the start, because afterwards the same path holds the replacement.
    const QByteArray damaged = contentOf(path("Dorvane.s3db"));
    ASSERT_TRUE(
        makeDatabase(path("Dorvane_ini.s3db"), archiveSql(QStringLiteral("5.10"), QStringLiteral("reference"))));

    ShownDialogs dialogs;
    DatabaseStartup::openArchive(folder(), 510, QStringLiteral("5.10"));
    DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
    ASSERT_TRUE(waitForTheUserDatabaseCheck());
    DatabaseStartup::closeDatabases();

    // The name carries the date and a six-digit time, as in
    // UserData-danneggiato-2024-01-15-100000.s3db.
    const QRegularExpression asideName(
        QStringLiteral("^(Dorvane|UserData)-danneggiato-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.s3db$"));
    // Sorting by name puts the Dorvane copy at index 0 and the UserData copy at index 1. That is
    // also the order in which the two databases are opened, so the same indexes fit the dialogs
    // below.
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("*danneggiato*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(aside.size(), 2) << aside.join(u' ').toStdString();
    for (const QString& name : aside)
        EXPECT_TRUE(asideName.match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(contentOf(folder() + aside[0]), damaged) << "the damaged archive is kept as it was";

    EXPECT_EQ(queryText(path("Dorvane.s3db"), QStringLiteral("select NAME from MARK")), QStringLiteral("reference"));
    EXPECT_EQ(queryText(path("UserData.s3db"), QStringLiteral("select IM00_VERSION from IM00_SETTINGS")),
              QStringLiteral("5.10"));
    ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), 2) << "one dialog for each file set aside";
    EXPECT_TRUE(dialogs.requests[0].explanation.contains(QDir::toNativeSeparators(folder() + aside[0])));
    EXPECT_TRUE(dialogs.requests[1].explanation.contains(QDir::toNativeSeparators(folder() + aside[1])));

    // The next start finds both in order and says nothing.
    DatabaseStartup::openArchive(folder(), 510, QStringLiteral("5.10"));
    DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
    // The recorded requests add up over both starts, so a total still at 2 means the second start
    // added none.
    EXPECT_EQ(dialogs.onceQueuedWorkRan().size(), 2);
}

TEST_F(DatabaseStartupTest, AnArchiveWhoseVersionCannotBeReadIsLeftAsItIsAndThePlayerIsTold) {
    struct Case {
        const char* name;
        QString archive;
        bool locked;
        const char* reason;
    };
    // The first archive is whole but held by another connection, the second is free but has had
    // its only version row deleted. Each gives its own reason in the dialog.
    const Case cases[] = {
        {"locked by another program", archiveSql(QStringLiteral("5.00"), QStringLiteral("archive")), true, "occupato"},
        {"no version row",
         archiveSql(QStringLiteral("5.00"), QStringLiteral("archive")) + QStringLiteral("delete from IM01_SETTINGS;"),
         false, "manca la riga della versione"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        ASSERT_TRUE(makeDatabase(path("Dorvane.s3db"), c.archive));
        // A killed session's last draw, still in the log: the close must not copy it into a file left as it is.
        ASSERT_TRUE(leaveInLog(path("Dorvane.s3db"), QStringLiteral("insert into MARK values ('logged')")));
        ASSERT_TRUE(
            makeDatabase(path("Dorvane_ini.s3db"), archiveSql(QStringLiteral("5.10"), QStringLiteral("reference"))));
        // A second connection in the same process plays the other program. It is opened in both
        // cases, but takes the lock only in the first.
        Database other;
        other.setDatabaseFile(path("Dorvane.s3db"));
        ASSERT_TRUE(other.connect());
        if (c.locked) {
            // Readers go on beside a write, so only a program that keeps the file to itself locks them out.
            ASSERT_TRUE(other.execute(QStringLiteral("pragma locking_mode = exclusive; begin exclusive")));
        }
        // Both snapshots are taken after the other connection has done its work, so a later
        // difference can come only from the opening or the closing under test. The log is compared
        // as well, because moving its content into the database would change the file without any
        // new write.
        const QByteArray fileBefore = contentOf(path("Dorvane.s3db"));
        const QByteArray logBefore = contentOf(path("Dorvane.s3db-wal"));

        ShownDialogs dialogs;
        Log::Capture log;
        DatabaseStartup::openArchive(folder(), 510, QStringLiteral("5.10"));
        DatabaseStartup::closeDatabases();
        EXPECT_EQ(contentOf(path("Dorvane.s3db")), fileBefore) << "closed as the player left it";
        EXPECT_EQ(contentOf(path("Dorvane.s3db-wal")), logBefore);
        // The exclusive lock has to go before the queries below, which open the file anew and
        // would find it busy.
        other.close();

        EXPECT_FALSE(log.contains(QStringLiteral("bSovrascriviDB")));
        EXPECT_EQ(queryText(path("Dorvane.s3db"), QStringLiteral("select NAME from MARK")), QStringLiteral("archive"));
        // An inequality serves both cases: the locked archive still says 5.00, while the other has
        // no version row to return.
        EXPECT_NE(queryText(path("Dorvane.s3db"), QStringLiteral("select IM01_VERSION from IM01_SETTINGS")),
                  QStringLiteral("5.10"))
            << "neither replaced nor stamped";
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*danneggiato*")}), QStringList());
        ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), 1);
        EXPECT_TRUE(dialogs.requests[0].message.contains(QString::fromUtf8(c.reason)))
            << dialogs.requests[0].message.toStdString();
        EXPECT_TRUE(dialogs.requests[0].explanation.contains(QDir::toNativeSeparators(path("Dorvane.s3db"))));
    }
}

// Both files are at 5.10, so nothing is replaced and the table has to be converted inside the
// archive itself. SQLite cannot drop a primary key from an existing table, so the rows and the
// index must survive a rebuild of the table.
TEST_F(DatabaseStartupTest, AnInstalledArchiveGetsTheSiteTableWithoutAKeyAndKeepsItsRows) {
    // The old layout declares TB01_ID as the key. The two rows have identifiers 4 and 0, include
    // NULL dates and fill the numeric columns with different values, so a column lost or swapped
    // during the conversion would show.
    ASSERT_TRUE(makeDatabase(
        path("Dorvane.s3db"),
        archiveSql(QStringLiteral("5.10"), QStringLiteral("archive")) +
            QStringLiteral("CREATE TABLE TB01_GIOCAONLINE (TB01_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "TB01_DATAREG TEXT, TB01_DATAMOD TEXT, TB01_CODICE TEXT, TB01_URL TEXT, "
                           "TB01_HTMLFOCUS_WIN INTEGER DEFAULT 0, TB01_HTMLFOCUS_MAC INTEGER DEFAULT 0, "
                           "TB01_INITIALTABS_WIN INTEGER DEFAULT 0, TB01_INITIALTABS_MAC INTEGER DEFAULT 0);"
                           "CREATE INDEX IX_TB01_CODICE ON TB01_GIOCAONLINE (TB01_CODICE);"
                           "INSERT INTO TB01_GIOCAONLINE VALUES (4, '2024-01-15 10:00:00', NULL, 'SISAL', "
                           "'https://sisal.example/', 1, 0, 2, 3);"
                           "INSERT INTO TB01_GIOCAONLINE VALUES (0, NULL, NULL, 'VERSIONE', '5.11', 0, 0, 0, 0);")));
    ASSERT_TRUE(
        makeDatabase(path("Dorvane_ini.s3db"), archiveSql(QStringLiteral("5.10"), QStringLiteral("reference"))));

    DatabaseStartup::openArchive(folder(), 510, QStringLiteral("5.10"));
    // Identifier 0 already belongs to the VERSIONE row. While TB01_ID was a key this insert would
    // break its uniqueness, so its success proves the key is gone.
    ASSERT_TRUE(mDB::DB->execute(
        QStringLiteral("insert into TB01_GIOCAONLINE (TB01_ID, TB01_CODICE) values (0, 'VERSIONE_BETA')")))
        << "the identifier is no key any more";
    DatabaseStartup::closeDatabases();

    Database db;
    db.setDatabaseFile(path("Dorvane.s3db"));
    ASSERT_TRUE(db.connect());
    QStringList rows;
    // Two rows now share identifier 0, and rowid settles their order: VERSIONE was there first,
    // VERSIONE_BETA was inserted after the conversion.
    for (auto rs = db.select(QStringLiteral("select * from TB01_GIOCAONLINE order by TB01_ID, rowid"));
         rs && !rs->eof(); rs->moveNext()) {
        QStringList values;
        // Fields are numbered from 1, so the loop includes fieldCount() itself.
        for (int position = 1; position <= rs->fieldCount(); ++position)
            values << rs->idxField(position)->stringValue();
        // NULL reads as empty text, which is why the VERSIONE row becomes
        // 0|||VERSIONE|5.11|0|0|0|0, with nothing between the bars of its two dates.
        rows << values.join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{"0|||VERSIONE|5.11|0|0|0|0", "0|||VERSIONE_BETA||0|0|0|0",
                                 "4|2024-01-15 10:00:00||SISAL|https://sisal.example/|1|0|2|3"}));
    // SQLite drops an index together with its table, so finding it here means it was created again
    // after the conversion.
    EXPECT_EQ(db.select(QStringLiteral("select name from sqlite_master where name = 'IX_TB01_CODICE'"))->rowCount(), 1);
    // SQLite reports pk as 0 for a column outside the primary key and as a position from 1 for one
    // inside it.
    EXPECT_EQ(db.select(QStringLiteral("select pk from pragma_table_info('TB01_GIOCAONLINE') where name = 'TB01_ID'"))
                  ->field(QStringLiteral("pk"))
                  ->integerValue(),
              0);
}

// The archive at 5.00 would normally give way to a newer reference. With a reference that cannot
// be read there is no version to compare, so the archive keeps its rows and is still stamped 5.10.
TEST_F(DatabaseStartupTest, AnUnreadableReferenceKeepsTheArchive) {
    ASSERT_TRUE(makeDatabase(path("Dorvane.s3db"), archiveSql(QStringLiteral("5.00"), QStringLiteral("archive"))));
    QFile garbage(path("Dorvane_ini.s3db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    // Writes out what QFile still buffers, so that the opening reads the full 4096 bytes.
    garbage.close();

    Log::Capture log;
    DatabaseStartup::openArchive(folder(), 510, QStringLiteral("5.10"));

    EXPECT_FALSE(log.contains(QStringLiteral("bSovrascriviDB")));
    DatabaseStartup::closeDatabases();
    EXPECT_EQ(queryText(path("Dorvane.s3db"), QStringLiteral("select NAME from MARK")), QStringLiteral("archive"));
    EXPECT_EQ(queryText(path("Dorvane.s3db"), QStringLiteral("select IM01_VERSION from IM01_SETTINGS")),
              QStringLiteral("5.10"));
}

TEST_F(DatabaseStartupTest, AFailedCopyKeepsTheOldArchiveUnstampedAndSaysWhy) {
    // A folder where the archive file should be: nothing can be written in its place.
    ASSERT_TRUE(QDir().mkpath(path("Dorvane.s3db")));
    ASSERT_TRUE(
        makeDatabase(path("Dorvane_ini.s3db"), archiveSql(QStringLiteral("5.10"), QStringLiteral("reference"))));

    Log::Capture log;
    DatabaseStartup::openArchive(folder(), 510, QStringLiteral("5.10"));

    // The decision to overwrite is logged before the copy is tried, so this line appears although
    // the copy then fails. The next expectation holds the line that tells the failure.
    EXPECT_TRUE(log.contains(QStringLiteral("bSovrascriviDB: SI")));
    EXPECT_TRUE(log.contains(QStringLiteral("wMain.Open - Archivio non sostituito, resta quello di prima: ") +
                             path("Dorvane.s3db")));
    // A missing archive logs this line as well, after being replaced. Here the failed copy must
    // end the work before that step, as there is no new archive to bring up to date.
    EXPECT_FALSE(log.contains(QStringLiteral("iDbAppVersion")));
    EXPECT_TRUE(QFileInfo(path("Dorvane.s3db")).isDir());
    // The filter lists files and not folders, so the folder named Dorvane.s3db does not count.
    // Anything besides the reference would be the remains of the failed copy.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("Dorvane_ini.s3db")});
}

namespace {

// A user database of an early version: every table, the saved systems' without the columns added since.
const QString kOldSystems =
    QStringLiteral("create table SS01_SISTEMI (SS01_ID integer primary key, SS01_NOME text);"
                   "create table SS02_COLONNE (SS02_ID integer primary key, SS02_ID_SS01 integer, SS02_NCOL integer);"
                   "create table SS03_SISTEMI_MATRICE (SS03_ID integer primary key);"
                   "create table SS04_MATRICE (SS04_ID integer primary key);"
                   "create table AL01_ALGORITMI (AL01_ID integer primary key);"
                   "create table AL02_REGOLE (AL02_ID integer primary key);"
                   "create table IM01_IMP_STAMPANTE (IM01_ID integer primary key);");

// The row has identifier 1, the one under which the start is expected to keep the version.
QString versionTable(const QString& version) {
    return QStringLiteral("create table IM00_SETTINGS (IM00_ID integer primary key autoincrement not null, "
                          "IM00_VERSION varchar(10) null); insert into IM00_SETTINGS values (1, '%1');")
        .arg(version);
}

} // namespace

// With no IM00_SETTINGS table at all the file counts as older than every upgrade step. It must
// gain the table, the later columns and the version in a single start.
TEST_F(DatabaseStartupTest, AnOldUserDatabaseGetsItsVersionTableAndEveryLaterColumn) {
    const QString user = path("UserData.s3db");
    ASSERT_TRUE(makeDatabase(user, kOldSystems + QStringLiteral("insert into SS01_SISTEMI values (7, 'mio');")));

    Log::Capture log;
    DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
    // The columns are added only after the check, so reading or closing the file before this point
    // could find the upgrade still to be done.
    ASSERT_TRUE(waitForTheUserDatabaseCheck());
    DatabaseStartup::closeDatabases();

    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
    const QStringList columns = columnsOfSavedSystems(user);
    for (const QString& column : kLaterColumns)
        EXPECT_TRUE(columns.contains(column)) << column.toStdString();
    EXPECT_EQ(queryText(user, QStringLiteral("select IM00_VERSION from IM00_SETTINGS where IM00_ID = 1")),
              QStringLiteral("5.10"));
    // Row 7 was stored before the column existed. It must read the column's default of 1 rather
    // than NULL.
    EXPECT_EQ(queryText(user, QStringLiteral("select SS01_GRUPPO2_MAX from SS01_SISTEMI where SS01_ID = 7")),
              QStringLiteral("1"));

    // The next start finds everything done.
    Log::Capture again;
    DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
    EXPECT_TRUE(again.lines().isEmpty());
}

// SQLite refuses to add a column whose name is taken. That one refusal must neither end the
// upgrade nor keep the version from being stored. Counting each name, instead of looking for it,
// also shows that none appears twice.
TEST_F(DatabaseStartupTest, OneColumnAlreadyThereDoesNotStopTheOthers) {
    const QString user = path("UserData.s3db");
    ASSERT_TRUE(makeDatabase(user, kOldSystems + versionTable(QStringLiteral("1.00")) +
                                       QStringLiteral("alter table SS01_SISTEMI add column SS01_FISSA2 integer;")));

    DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
    ASSERT_TRUE(waitForTheUserDatabaseCheck());
    DatabaseStartup::closeDatabases();

    const QStringList columns = columnsOfSavedSystems(user);
    for (const QString& column : kLaterColumns)
        EXPECT_EQ(columns.count(column), 1) << column.toStdString();
    EXPECT_EQ(queryText(user, QStringLiteral("select IM00_VERSION from IM00_SETTINGS")), QStringLiteral("5.10"));
}

// Each upgrade step depends on the stored version, and the limits lie between neighbouring rows:
// 2.13 no longer gets the fixed numbers but still gets the groups, and 2.14 gets neither. A file
// at 6.00, newer than the program, is not stamped down to 5.10.
TEST_F(DatabaseStartupTest, TheUserVersionDecidesWhichColumnsAreAdded) {
    const struct {
        const char* version;
        bool fixedNumbers;
        bool groups;
        const char* stored;
    } cases[] = {
        {"1.00", true, true, "5.10"},   {"2.13", false, true, "5.10"},  {"2.14", false, false, "5.10"},
        {"5.09", false, false, "5.10"}, {"5.10", false, false, "5.10"}, {"6.00", false, false, "6.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const QString user = path("UserData.s3db");
        QFile::remove(user);
        ASSERT_TRUE(makeDatabase(user, kOldSystems + versionTable(QString::fromLatin1(c.version))));

        DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
        ASSERT_TRUE(waitForTheUserDatabaseCheck());
        DatabaseStartup::closeDatabases();

        const QStringList columns = columnsOfSavedSystems(user);
        // One column stands for each step: SS01_FISSA1_NUM for the fixed numbers and
        // SS01_GRUPPO3_NUMS for the groups.
        EXPECT_EQ(columns.contains(QStringLiteral("SS01_FISSA1_NUM")), c.fixedNumbers);
        EXPECT_EQ(columns.contains(QStringLiteral("SS01_GRUPPO3_NUMS")), c.groups);
        EXPECT_EQ(queryText(user, QStringLiteral("select IM00_VERSION from IM00_SETTINGS")),
                  QString::fromLatin1(c.stored));
    }
}

// The version is what tells the next start which columns to add. Were it stamped 5.10 after a
// failure, the missing columns would not be tried again.
TEST_F(DatabaseStartupTest, AFailedUpgradeIsLoggedAndLeavesTheVersionForTheNextStart) {
    const QString user = path("UserData.s3db");
    // A view holds the saved systems' name: no column can be added to it.
    ASSERT_TRUE(
        makeDatabase(user, QString(kOldSystems)
                                   .replace("create table SS01_SISTEMI (SS01_ID integer primary key, SS01_NOME text);",
                                            "create view SS01_SISTEMI as select 1 as SS01_ID;") +
                               versionTable(QStringLiteral("1.00"))));

    Log::Capture log;
    DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
    ASSERT_TRUE(waitForTheUserDatabaseCheck());
    DatabaseStartup::closeDatabases();

    EXPECT_TRUE(
        log.contains(QStringLiteral("wMain.Open - ErrorCode: 1 - ErrorMessage: Cannot add a column to a view")));
    // Each refused column logs a line of its own, so 16 lines show that the upgrade goes on past
    // the first failure.
    EXPECT_EQ(log.lines().filter(QStringLiteral("wMain.Open - ErrorCode:")).size(), 16);
    EXPECT_EQ(queryText(user, QStringLiteral("select IM00_VERSION from IM00_SETTINGS")), QStringLiteral("1.00"));
}

namespace {

// Saves a system of one column on a saver's worker, as the pages do, and waits for it; the saver, done.
std::unique_ptr<SystemSaver> saveOneColumn(const QString& user) {
    SS01_SISTEMI header;
    header.SS01_NOME = QStringLiteral("Nuovo");
    header.SS01_TOT_COLONNE = 1;
    header.SS01_GRUPPO1_NUMS = QStringLiteral("1-2-3");
    auto saver = std::make_unique<SystemSaver>(user, header, 1, [](qint64, SS02_COLONNE& colonna) {
        colonna.SS02_NCOL = 1;
        colonna.SS02_NUM1 = 1;
        colonna.SS02_NUM2 = 2;
        colonna.SS02_NUM3 = 3;
        colonna.SS02_NUM4 = 4;
        colonna.SS02_NUM5 = 5;
    });
    // qWaitFor keeps the event loop running while it waits, up to a minute. EXPECT is used because
    // GoogleTest's ASSERT macros cannot return from a function that has a result. The lambda may
    // hold saver by reference, as it is no longer used once the wait is over.
    EXPECT_TRUE(QTest::qWaitFor([&saver] { return saver->done(); }, 60000));
    return saver;
}

// A query that gives no record set yields an empty list, just like a table without rows, so
// callers compare with the names they expect.
QStringList listedNames() {
    QStringList names;
    for (std::unique_ptr<RecordSet> rs = userDB::GetRs_SS01(0); rs && !rs->eof(); rs->moveNext())
        names << rs->field(QStringLiteral("SS01_NOME"))->stringValue();
    return names;
}

} // namespace

// A user database of an earlier version opens as fast as any other: the opening returns while the whole check is
// still held before it reads the file, and nothing is written to the file before the check has cleared it. The pages
// read it meanwhile, and a save is refused with why; then the file gets the later columns and a save stores them.
// In a read-only folder the upgrade cannot be stored, and no start waits for it, however often it is tried.
TEST_F(DatabaseStartupTest, AnEarlierUserDatabaseIsUpgradedOnceTheCheckHasClearedItAndNoStartWaits) {
    // The superuser may write even in a read-only folder, which would void the second case. When
    // the helper has run the test as another user, nothing is left to do here.
    if (ranAsAnUnprivilegedUser())
        return;
    const struct {
        const char* name;
        bool readOnly;
        int starts;
    } cases[] = {{"a writable folder", false, 1}, {"a read-only folder", true, 2}};
    // Both folders and their files are prepared before privileges are dropped, because the process
    // afterwards has only the rights of an ordinary user. The folder is made read-only later,
    // since the database could not be created in it otherwise.
    for (const auto& c : cases) {
        const QString data = folder() + QString::fromLatin1(c.name);
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(makeUserDatabase(data + QStringLiteral("/UserData.s3db"), 10));
        ASSERT_TRUE(makeItAnEarlyVersion(data + QStringLiteral("/UserData.s3db")));
    }
    ASSERT_TRUE(!runsToDropPrivileges() || dropPrivileges(m_folder.path()));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = folder() + QString::fromLatin1(c.name) + u'/';
        const QString user = data + QStringLiteral("UserData.s3db");
        if (c.readOnly) {
            // The owner may still list and enter the folder but not create anything in it. SQLite
            // needs a journal or a log beside the file in order to write, so this blocks the
            // upgrade without touching the file's own permissions.
            ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
        }
        for (int start = 1; start <= c.starts; ++start) {
            SCOPED_TRACE(start);
            const auto gate = std::make_shared<StageGate>();
            // The stage has to be named before the opening starts the check, or the check could
            // run past it. Waiting for the hold afterwards makes the expectations below
            // independent of thread timing.
            gate->holdAt("check");
            DatabaseStartup::openUserDatabase(data, shipped(), 510, QStringLiteral("5.10"), StageGate::sink(gate));
            ASSERT_TRUE(gate->waitUntilHeld());

            EXPECT_TRUE(DatabaseStartup::isCheckingUserDatabase());
            EXPECT_FALSE(columnsOfSavedSystems(user).contains(QStringLiteral("SS01_FISSA1")))
                << "nothing is written before the check";
            EXPECT_EQ(listedNames(), QStringList{QStringLiteral("Mio")});
            // The refusal must come back as a finished save with a reason, not as a wait for the
            // check: the gate is still closed here, so a save that waited for it would run into
            // the timeout.
            const std::unique_ptr<SystemSaver> refused = saveOneColumn(user);
            EXPECT_FALSE(refused->saved());
            EXPECT_EQ(refused->failure(), QStringLiteral("il controllo del file, iniziato all'avvio, non è ancora "
                                                         "finito: riprova tra qualche istante"));

            gate->release();
            ASSERT_TRUE(waitForTheUserDatabaseCheck());
            const QStringList columns = columnsOfSavedSystems(user);
            for (const QString& column : kLaterColumns)
                EXPECT_EQ(columns.contains(column), !c.readOnly) << column.toStdString();
            EXPECT_EQ(queryText(user, QStringLiteral("select IM00_VERSION from IM00_SETTINGS")),
                      QString::fromLatin1(c.readOnly ? "1.00" : "5.10"));
            const std::unique_ptr<SystemSaver> saver = saveOneColumn(user);
            // The file lacks the later columns in the read-only folder and cannot be written
            // there, so this save fails too, although the check is over.
            EXPECT_EQ(saver->saved(), !c.readOnly) << saver->failure().toStdString();
            if (!c.readOnly) {
                EXPECT_EQ(listedNames(), (QStringList{"Mio", "Nuovo"}));
                EXPECT_EQ(queryText(user, QStringLiteral("select SS01_GRUPPO1_NUMS from SS01_SISTEMI "
                                                         "where SS01_NOME = 'Nuovo'")),
                          QStringLiteral("1-2-3"));
            }
            // Closing inside the loop makes the second round a true new start on the same file,
            // which is still at 1.00.
            DatabaseStartup::closeDatabases();
        }
    }
}

// Closing closes both connections, and both files, switched to a write-ahead log once the start has cleared them, go
// back to their rollback journal and stand whole on their own: no log beside them, a copy of the file alone holds the
// last write, and it reads in any folder.
TEST_F(DatabaseStartupTest, ClosingClosesBothConnectionsAndLeavesEachFileWholeOnItsOwn) {
    ASSERT_TRUE(makeDatabase(path("Dorvane.s3db"), archiveSql(QStringLiteral("5.10"), QStringLiteral("archive"))));
    ASSERT_TRUE(
        makeDatabase(path("Dorvane_ini.s3db"), archiveSql(QStringLiteral("5.10"), QStringLiteral("reference"))));
    ASSERT_TRUE(makeDatabase(path("UserData.s3db"), kOldSystems + versionTable(QStringLiteral("5.10"))));
    DatabaseStartup::openArchive(folder(), 510, QStringLiteral("5.10"));
    DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
    ASSERT_TRUE(waitForTheUserDatabaseCheck());
    // One row goes into each database just before the closing, while the files are in write-ahead
    // mode. A closing that left the log unmerged would lose exactly these rows from a copy of the
    // file alone.
    ASSERT_TRUE(mDB::DB->execute(QStringLiteral("insert into MARK values ('written')")));
    ASSERT_TRUE(userDB::uDB->execute(QStringLiteral("insert into SS01_SISTEMI values (9, 'written')")));
    for (const char* file : {"Dorvane.s3db", "UserData.s3db"})
        EXPECT_EQ(queryText(path(file), QStringLiteral("pragma journal_mode")), QStringLiteral("wal")) << file;

    EXPECT_TRUE(DatabaseStartup::closeDatabases().isEmpty());

    // Closing ends the connections but leaves the two shared objects in place, so they can still
    // be asked for their state.
    EXPECT_FALSE(mDB::DB->isConnected());
    EXPECT_FALSE(userDB::uDB->isConnected());
    const struct {
        const char* file;
        const char* sql;
    } files[] = {{"Dorvane.s3db", "select NAME from MARK where NAME = 'written'"},
                 {"UserData.s3db", "select SS01_NOME from SS01_SISTEMI where SS01_ID = 9"}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QString file = path(f.file);
        // The pattern also matches the -wal and -shm files that SQLite keeps beside a database in
        // write-ahead mode, so the list must come down to the database itself.
        EXPECT_EQ(QDir(folder()).entryList({QString::fromLatin1(f.file) + u'*'}, QDir::Files),
                  QStringList{QString::fromLatin1(f.file)});
        const QString alone = path("alone.s3db");
        // QFile::copy does not overwrite, so the copy made for the first database has to be
        // removed before the second.
        QFile::remove(alone);
        ASSERT_TRUE(QFile::copy(file, alone));
        EXPECT_EQ(queryText(alone, QString::fromLatin1(f.sql)), QStringLiteral("written"));
        // SQLite stores write-ahead mode in the file itself, and such a file may need companions
        // created beside it even for reading. The delete mode, its usual rollback journal, does
        // not ask that of a reader.
        EXPECT_EQ(queryText(file, QStringLiteral("pragma journal_mode")), QStringLiteral("delete"));
    }
}

// Starts on the user database that make puts in place and expects it told with the reason, and left as it is.
void DatabaseStartupTest::expectToldAsUnopened(const std::function<bool(const QString&)>& make, const char* reason) {
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    const QString user = path("UserData.s3db");
    ASSERT_TRUE(make(user));
    // Listed after make has run, so it holds what the start found. It is empty in the case with no
    // file, where the later comparison shows that the opening did not create one, as SQLite does
    // by default.
    const QStringList before = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    ShownDialogs dialogs;
    DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));

    // A file that cannot be opened is refused during the call itself and no check is begun, so
    // there is nothing to wait for here.
    EXPECT_FALSE(userDB::uDB->isConnected());
    EXPECT_FALSE(DatabaseStartup::isCheckingUserDatabase());
    ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), 1);
    EXPECT_EQ(dialogs.requests[0].message, QString::fromUtf8("Il database dei sistemi salvati, degli algoritmi e "
                                                             "delle matrici non si può aprire: %1.")
                                               .arg(QString::fromUtf8(reason)));
    EXPECT_TRUE(dialogs.requests[0].explanation.endsWith("File: " + QDir::toNativeSeparators(user)));
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << "nothing changed";
    DatabaseStartup::closeDatabases();
}

TEST_F(DatabaseStartupTest, AUserDatabaseThatCannotBeOpenedIsToldWithItsPathAndLeftAsItIs) {
    // The second make does nothing and reports success, because an empty folder is already the
    // state it wants.
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* reason;
    } cases[] = {
        {"a folder in its place", [](const QString& user) { return QDir().mkpath(user); },
         "al posto del file c'è una cartella"},
        {"no file", [](const QString&) { return true; }, "il file non c'è"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectToldAsUnopened(c.make, c.reason);
    }
}

TEST_F(DatabaseStartupTest, AUserDatabaseThatCannotBeReadIsToldWithItsPathAndLeftAsItIs) {
    // The superuser reads any file: as the superuser, the test runs again in a process that makes the file and then
    // becomes a user whom the file's permissions stop.
    if (ranAsAnUnprivilegedUser())
        return;
    expectToldAsUnopened(
        [this](const QString& user) {
            // The order matters: the file is created and its permissions cleared while the process
            // still has its rights, and only then are they given up. For an ordinary user
            // runsToDropPrivileges() is false and the last step is skipped.
            return makeUserDatabase(user, 10) && QFile::setPermissions(user, {}) &&
                   (!runsToDropPrivileges() || dropPrivileges(m_folder.path()));
        },
        "manca il permesso di leggere il file");
}

TEST_F(DatabaseStartupTest, ADamagedUserDatabaseIsToldAndKeptAsItWasAndAHealthyOneIsNot) {
    // The rows differ in when the damage shows. A file cut in half is noticed at the start and
    // replaced, so it lists nothing but saves again. A damaged page is noticed only by the whole
    // check, so the headers are still listed while storing a column fails. A dropped table is
    // noticed at the start and made again, so the systems stay listed and the next start is
    // silent.
    const struct {
        const char* name;
        std::function<bool(const QString&)> damage;
        const char* message; // none: nothing is told
        bool toldAtStart;    // false: told once the whole check has read the file
        bool headersListed;  // false: replaced by the shipped database
        bool savesAgain;     // a new column can be stored
        bool toldAgain;      // still damaged at the next start
    } cases[] = {
        {"healthy", [](const QString&) { return true; }, nullptr, false, true, true, false},
        {"cut to half its size", truncateToHalf,
         "Il database dei sistemi salvati, degli algoritmi e delle matrici era danneggiato e non se ne poteva "
         "leggere nulla: è stato sostituito da uno nuovo, vuoto.",
         true, false, true, false},
        {"a damaged page in the columns' table", [](const QString& user) { return damageTable(user, "SS02_COLONNE"); },
         "Il database dei sistemi salvati, degli algoritmi e delle matrici è danneggiato: il controllo del file ha "
         "trovato degli errori.",
         false, true, false, true},
        {"the columns' table dropped", dropColumnsTable,
         "Il database dei sistemi salvati, degli algoritmi e delle matrici è danneggiato: mancano delle tabelle: "
         "SS02_COLONNE.",
         true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        const QString user = path("UserData.s3db");
        ASSERT_TRUE(makeUserDatabase(user, 2000));
        ASSERT_TRUE(c.damage(user));
        // The bytes are read after the damage and before the start: this is what the kept copy has
        // to match, even where the start then repairs or replaces the file.
        const QByteArray damaged = contentOf(user);

        // The start is over, and the window would show, while the whole check is held before it reads the file.
        ShownDialogs dialogs;
        const auto gate = std::make_shared<StageGate>();
        gate->holdAt("check");
        DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"), StageGate::sink(gate));
        ASSERT_TRUE(gate->waitUntilHeld());
        ASSERT_TRUE(userDB::uDB->isConnected());
        // A null record set, not an empty one, marks the database that was replaced.
        EXPECT_EQ(userDB::GetRs_SS01(10) != nullptr, c.headersListed);
        EXPECT_TRUE(DatabaseStartup::isCheckingUserDatabase());
        // With the check still held, a dialog counted here can come only from the start. Damage
        // found by the check must leave the count at 0 until the gate is released.
        EXPECT_EQ(dialogs.onceQueuedWorkRan().size(), c.toldAtStart ? 1 : 0);
        gate->release();
        ASSERT_TRUE(waitForTheUserDatabaseCheck());
        DatabaseStartup::closeDatabases();
        const QStringList kept = keptCopies(folder());
        const qsizetype told = c.message != nullptr ? 1 : 0;
        // The total stays at one for each damaged file, so what the start has already told is not
        // told again by the check.
        ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), told);
        if (c.message == nullptr) {
            EXPECT_TRUE(kept.isEmpty());
        } else {
            ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
            EXPECT_EQ(contentOf(folder() + kept[0]), damaged) << "the damaged file is kept as it was";
            EXPECT_EQ(dialogs.requests[0].message, QString::fromUtf8(c.message));
            EXPECT_TRUE(dialogs.requests[0].explanation.contains(QDir::toNativeSeparators(folder() + kept[0])));
        }

        // The next start tells a file still damaged again, without keeping a second copy of the same bytes.
        DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
        ASSERT_TRUE(waitForTheUserDatabaseCheck());
        // The count includes the first start: the damaged page goes from 1 to 2, the file cut in
        // half stays at 1 and the healthy one at 0.
        EXPECT_EQ(dialogs.onceQueuedWorkRan().size(), told + (c.toldAgain ? 1 : 0));
        EXPECT_EQ(keptCopies(folder()), kept);
        if (!kept.isEmpty()) {
            EXPECT_EQ(contentOf(folder() + kept[0]), damaged);
        }
        // Written straight through the open connection, this shows whether the columns' table
        // itself accepts a row, apart from anything SystemSaver does.
        EXPECT_EQ(userDB::uDB->execute("insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL) values (2, 1)"),
                  c.savesAgain);
        DatabaseStartup::closeDatabases();
    }
}

// A copy of a damaged user database that the disk refuses is told with why, whether the start finds the damage or
// the whole check does, and leaves nothing half-written beside the file.
TEST_F(DatabaseStartupTest, ACopyOfADamagedUserDatabaseThatTheDiskRefusesIsToldWithWhy) {
    // refusal is the errno value that writes are to fail with, and reason is the text the player
    // must read for it: ENOSPC becomes a full disk and EROFS a read-only folder.
    const struct {
        const char* name;
        std::function<bool(const QString&)> damage;
        int refusal;
        const char* reason;
    } cases[] = {
        {"a damaged page, a full disk", [](const QString& user) { return damageTable(user, "SS02_COLONNE"); }, ENOSPC,
         "il disco è pieno"},
        {"a table dropped, a full disk", dropColumnsTable, ENOSPC, "il disco è pieno"},
        {"a damaged page, a read-only folder", [](const QString& user) { return damageTable(user, "SS02_COLONNE"); },
         EROFS, "la cartella è in sola lettura"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        ASSERT_TRUE(makeUserDatabase(path("UserData.s3db"), 2000));
        ASSERT_TRUE(c.damage(path("UserData.s3db")));

        ShownDialogs dialogs;
        {
            // Writes are refused for as long as this object lives. The wait for the check belongs
            // in the same block, because a damaged page is copied only once the check has found
            // it; the closing comes after the block, when writes work again.
            const DatabaseFiles::RefusedWrites refused(c.refusal);
            DatabaseStartup::openUserDatabase(folder(), shipped(), 510, QStringLiteral("5.10"));
            ASSERT_TRUE(waitForTheUserDatabaseCheck());
        }
        DatabaseStartup::closeDatabases();

        ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), 1);
        // The folder is escaped because its path may hold characters with a meaning in a pattern,
        // such as dots or backslashes. The date in the name is matched loosely, and the line break
        // after the reason makes sure that nothing follows it on that line.
        const QRegularExpression refusedCopy(
            QStringLiteral("Non è stato possibile conservarne una copia: %1UserData-danneggiato-[-0-9]+\\.s3db: %2\n")
                .arg(QRegularExpression::escape(QDir::toNativeSeparators(folder())), QString::fromUtf8(c.reason)));
        EXPECT_TRUE(refusedCopy.match(dialogs.requests[0].explanation).hasMatch())
            << dialogs.requests[0].explanation.toStdString();
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("UserData*")}, QDir::Files),
                  QStringList{QStringLiteral("UserData.s3db")})
            << "no copy, nor a part of one";
    }
}
