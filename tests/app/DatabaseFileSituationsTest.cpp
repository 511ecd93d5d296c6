// The working databases in the places where players keep them: a damaged file copied aside exactly as the player left
// it, read-only folders and files, a file system that maps no shared memory, a full disk, and a file copied alone
// while the program runs. Each situation says what the player sees.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>


#include <array>
#include <functional>
#include <vector>

#include "AppTestSupport.h"
#include "DatabaseFileFixtures.h"
#include "FullDisk.h"
#include "ShownDialogs.h"
#include "SqliteGate.h"
#include "SqliteTestFile.h"
#include "app/DatabaseStartup.h"
#include "creator/SystemSaver.h"
#include "data/DbSQLite.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"
#include "platform/SharedDatabaseFile.h"

namespace {

const QString kInTheLog =
    QStringLiteral("insert into SS01_SISTEMI (SS01_ID, SS01_NOME, SS01_TOT_COLONNE) values (2, 'Nel registro', 0)");

// One data folder of a situation, with its own copy of the shipped user database, so that an unprivileged user can
// read them all.
class DataFolder {
public:
    DataFolder(const QString& root, const QString& name) : m_path(root + u'/' + name + u'/') {
        QDir().mkpath(m_path + QStringLiteral("shipped"));
        QFile::copy(QStringLiteral(TEST_RESOURCE_DIR "/UserData.s3db"), shipped() + QStringLiteral("UserData.s3db"));
    }
    QString path() const { return m_path; }
    QString file(const char* name) const { return m_path + QString::fromLatin1(name); }
    QString user() const { return file("UserData.s3db"); }
    QString shipped() const { return m_path + QStringLiteral("shipped/"); }
    // A user database with one system of that many columns, and an archive with its reference.
    bool fill(int columns = 200) const {
        return makeUserDatabase(user(), columns) &&
               makeDatabase(file("Dorvane.s3db"), archiveSql(QStringLiteral("5.10"), QStringLiteral("archive"))) &&
               makeDatabase(file("Dorvane_ini.s3db"), archiveSql(QStringLiteral("5.10"), QStringLiteral("reference")));
    }
    // Opens both databases as the start does, and waits for the whole check of the user database.
    void start() const {
        DatabaseStartup::openArchive(m_path, 510, QStringLiteral("5.10"));
        DatabaseStartup::openUserDatabase(m_path, shipped(), 510, QStringLiteral("5.10"));
        ASSERT_TRUE(waitForTheUserDatabaseCheck());
    }
    // The files in the folder, by name.
    QStringList files() const { return QDir(m_path).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private:
    QString m_path;
};

// The identifiers of the systems that the saved-systems list shows.
std::vector<qint64> listedSystems() {
    std::vector<qint64> ids;
    for (std::unique_ptr<RecordSet> rs = userDB::GetRs_SS01(0); rs && !rs->eof(); rs->moveNext())
        ids.push_back(rs->field(QStringLiteral("SS01_ID"))->integerValue());
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString journalMode(const QString& path) {
    return queryText(path, QStringLiteral("pragma journal_mode"));
}

// What a player finds in a copy of the file alone, without the log beside it: the systems it lists, and whether
// SQLite finds it whole ("ok").
struct FileAlone {
    qint64 systems = -1;
    QString check;
};

// The copy goes into a folder beside the data folder, which the test's user owns.
FileAlone copyOfTheFileAlone(const QString& path) {
    QDir elsewhere(QFileInfo(path).absolutePath() + QStringLiteral("/../elsewhere"));
    elsewhere.removeRecursively();
    const QString copy = elsewhere.filePath(QStringLiteral("UserData.s3db"));
    if (!elsewhere.mkpath(QStringLiteral(".")) || !QFile::copy(path, copy))
        return {};
    return {queryText(copy, QStringLiteral("select count(*) from SS01_SISTEMI")).toLongLong(),
            queryText(copy, QStringLiteral("pragma quick_check"))};
}

class FileSituations : public ::testing::Test {
protected:
    void TearDown() override {
        DatabaseStartup::closeDatabases();
        mDB::DB.reset();
        userDB::uDB.reset();
    }
    // Hands every file made so far to the unprivileged user and becomes that user, in the child that runs the test
    // as one; does nothing elsewhere.
    [[nodiscard]] bool handOver() { return !runsToDropPrivileges() || dropPrivileges(m_root.path()); }
    DataFolder folder(const char* name) const { return DataFolder(m_root.path(), QString::fromLatin1(name)); }

    QTemporaryDir m_root;
    Log::Capture log;
};

// A damaged file stays in use, and the copy kept of it is the file and its log exactly as the player left them:
// nothing was written to either before they were copied.
TEST_F(FileSituations, ADamagedUserDatabaseIsCopiedAsideExactlyAsThePlayerLeftIt) {
    if (ranAsAnUnprivilegedUser())
        return;
    const auto badPage = [](const QString& user) { return damageTable(user, QStringLiteral("SS02_COLONNE")); };
    const struct {
        const char* name;
        std::function<bool(const QString&)> damage;
        bool logLeft; // a kill left the last save in the log beside the file
        const char* found;
    } cases[] = {
        {"a bad page", badPage, false, "il controllo del file ha trovato degli errori"},
        {"a bad page, the last save in the log", badPage, true, "il controllo del file ha trovato degli errori"},
        {"a missing table", dropColumnsTable, false, "mancano delle tabelle: SS02_COLONNE"},
        {"a missing table, the last save in the log", dropColumnsTable, true, "mancano delle tabelle: SS02_COLONNE"},
    };
    std::vector<DataFolder> folders;
    std::vector<std::array<QByteArray, 2>> asLeft;
    for (const auto& c : cases) {
        const DataFolder& data = folders.emplace_back(folder(c.name));
        ASSERT_TRUE(data.fill(2000) && c.damage(data.user()));
        ASSERT_TRUE(!c.logLeft || leaveInLog(data.user(), kInTheLog));
        asLeft.push_back({contentOf(data.user()), contentOf(data.user() + QStringLiteral("-wal"))});
    }
    ASSERT_TRUE(handOver());

    for (std::size_t i = 0; i < folders.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        ShownDialogs dialogs;
        folders[i].start();

        const QStringList kept = keptCopies(folders[i].path());
        ASSERT_EQ(kept.size(), 1);
        const QString copy = folders[i].path() + kept[0];
        EXPECT_EQ(contentOf(copy), asLeft[i][0]) << "the file, byte for byte";
        EXPECT_EQ(QFileInfo::exists(copy + QStringLiteral("-wal")), c.logLeft);
        EXPECT_EQ(contentOf(copy + QStringLiteral("-wal")), asLeft[i][1]) << "its log, byte for byte";
        ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), 1);
        EXPECT_TRUE(dialogs.requests[0].message.contains(QString::fromUtf8(c.found)));
        EXPECT_TRUE(dialogs.requests[0].explanation.contains(QDir::toNativeSeparators(copy)));
        const std::vector<qint64> listed = c.logLeft ? std::vector<qint64>{1, 2} : std::vector<qint64>{1};
        EXPECT_EQ(listedSystems(), listed) << "the file stays in use, with what its log holds";
        DatabaseStartup::closeDatabases();
    }
}

// Files read wherever they read with the rollback journal. A write that the place refuses is refused with why.
TEST_F(FileSituations, ReadOnlyFoldersAndFilesReadAsTheyDid) {
    if (ranAsAnUnprivilegedUser())
        return;
    const auto lockFolder = [](const DataFolder& data) {
        return QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::ExeOwner);
    };
    const struct {
        const char* name;
        std::function<bool(const DataFolder&)> leave;
        std::function<bool(const DataFolder&)> lock;
        std::vector<qint64> listed;
        const char* refusal; // why a rename is refused; none when it is stored
        QStringList made;    // the files the start may make beside the file
    } cases[] = {
        {"a read-only folder after a clean close",
         [](const DataFolder& data) {
             data.start();
             return DatabaseStartup::closeDatabases().isEmpty();
         },
         lockFolder,
         {1},
         "la cartella è in sola lettura",
         {}},
        // The log and its index are there, and take writes as files of their own.
        {"a read-only folder after a kill",
         [](const DataFolder& data) { return leaveInLog(data.user(), kInTheLog); },
         lockFolder,
         {1, 2},
         nullptr,
         {}},
        {"a file copied alone while the program ran, in a read-only folder",
         [](const DataFolder& data) {
             return runSqlOnFile(data.user(), QStringLiteral("pragma journal_mode = wal; ") + kInTheLog, false);
         },
         lockFolder,
         {1, 2},
         "il file è in sola lettura e non si può scrivere",
         {}},
        // SQLite reads the log through an index beside it, which it makes again.
        {"a read-only file after a kill",
         [](const DataFolder& data) {
             return leaveInLog(data.user(), kInTheLog) && QFile::remove(data.user() + QStringLiteral("-shm"));
         },
         [](const DataFolder& data) { return QFile::setPermissions(data.user(), QFile::ReadOwner); },
         {1, 2},
         "il file è in sola lettura e non si può scrivere",
         {"UserData.s3db-shm"}},
    };
    std::vector<DataFolder> folders;
    for (const auto& c : cases) {
        const DataFolder& data = folders.emplace_back(folder(c.name));
        ASSERT_TRUE(data.fill() && c.leave(data));
    }
    ASSERT_TRUE(handOver());

    for (std::size_t i = 0; i < folders.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const DataFolder& data = folders[i];
        ASSERT_TRUE(c.lock(data));
        const QStringList before = data.files();
        ShownDialogs dialogs;
        data.start();

        EXPECT_EQ(dialogs.onceQueuedWorkRan().size(), 0) << "nothing to tell at the start";
        EXPECT_EQ(listedSystems(), c.listed);
        EXPECT_EQ(queryText(data.file("Dorvane.s3db"), QStringLiteral("select NAME from MARK")),
                  QStringLiteral("archive"));
        const bool renamed = userDB::Update_SS01(1, QStringLiteral("Rinominato"));
        EXPECT_EQ(renamed, c.refusal == nullptr);
        if (c.refusal != nullptr) {
            EXPECT_EQ(userDB::LastFailureReason(), QString::fromUtf8(c.refusal));
        }
        EXPECT_TRUE(DatabaseStartup::closeDatabases().isEmpty());
        QStringList after = before + c.made;
        after.sort();
        EXPECT_EQ(data.files(), after) << "nothing else is left in the folder, and nothing taken from it";
    }
}

// A file made read-only after a kill is read with its log; once writable again, the log's index that the read-only
// start made (read-only too, as the file was) no longer blocks any write, and nothing of the log is lost.
TEST_F(FileSituations, AFileMadeWritableAgainTakesWritesAndKeepsItsLog) {
    if (ranAsAnUnprivilegedUser())
        return;
    const DataFolder data = folder("writable again");
    ASSERT_TRUE(data.fill() && leaveInLog(data.user(), kInTheLog));
    ASSERT_TRUE(QFile::remove(data.user() + QStringLiteral("-shm")));
    ASSERT_TRUE(QFile::setPermissions(data.user(), QFile::ReadOwner));
    ASSERT_TRUE(handOver());
    data.start();
    EXPECT_EQ(listedSystems(), (std::vector<qint64>{1, 2}));
    (void)DatabaseStartup::closeDatabases();

    ASSERT_TRUE(QFile::setPermissions(data.user(), QFile::ReadOwner | QFile::WriteOwner));
    data.start();
    EXPECT_TRUE(userDB::Update_SS01(1, QStringLiteral("Rinominato"))) << userDB::LastFailureReason().toStdString();
    EXPECT_EQ(listedSystems(), (std::vector<qint64>{1, 2}));
    EXPECT_TRUE(DatabaseStartup::closeDatabases().isEmpty());
    EXPECT_EQ(data.files(), (QStringList{"Dorvane.s3db", "Dorvane_ini.s3db", "UserData.s3db"}));
    EXPECT_EQ(copyOfTheFileAlone(data.user()).systems, 2);
}

// Where no shared memory can be mapped, both files keep their rollback journal, with a line in the log each, and
// the program reads and writes them as it did before it had a log.
TEST_F(FileSituations, WhereNoSharedMemoryCanBeMappedBothFilesKeepTheirJournal) {
    const DataFolder data = folder("no shared memory");
    ASSERT_TRUE(data.fill());
    const RefusedSharedMemory refused;
    ShownDialogs dialogs;
    data.start();

    EXPECT_EQ(dialogs.onceQueuedWorkRan().size(), 0);
    EXPECT_EQ(log.lines().filter(QStringLiteral("keeps its rollback journal")).size(), 2);
    EXPECT_TRUE(userDB::Update_SS01(1, QStringLiteral("Rinominato"))) << userDB::LastFailureReason().toStdString();
    EXPECT_TRUE(mDB::DB->execute(QStringLiteral("insert into MARK values ('written')")));
    for (const char* file : {"Dorvane.s3db", "UserData.s3db"})
        EXPECT_EQ(journalMode(data.file(file)), QStringLiteral("delete")) << file;
    EXPECT_TRUE(DatabaseStartup::closeDatabases().isEmpty());
    EXPECT_EQ(data.files(), (QStringList{"Dorvane.s3db", "Dorvane_ini.s3db", "UserData.s3db"}));
}

// Saves a system of that many columns on a saver's worker, as the pages do, and waits for it, running meanwhile (when
// given) right after the worker starts; the saver, done.
std::unique_ptr<SystemSaver> save(const QString& user, const char* name, qint64 columns,
                                  const std::function<void()>& meanwhile = {}) {
    SS01_SISTEMI header;
    header.SS01_NOME = QString::fromLatin1(name);
    header.SS01_TOT_COLONNE = columns;
    auto saver = std::make_unique<SystemSaver>(user, header, columns, [](qint64 index, SS02_COLONNE& colonna) {
        colonna.SS02_NCOL = index + 1;
        colonna.SS02_NUM1 = 1 + index % 51;
        colonna.SS02_NUM2 = 2 + index % 51;
        colonna.SS02_NUM3 = 3 + index % 51;
        colonna.SS02_NUM4 = 4 + index % 51;
        colonna.SS02_NUM5 = 5 + index % 51;
    });
    if (meanwhile)
        meanwhile();
    EXPECT_TRUE(QTest::qWaitFor([&saver] { return saver->done(); }, 60000));
    return saver;
}

// The moment a save is told, a copy of the file alone holds it.
TEST_F(FileSituations, AFileCopiedAloneRightAfterASaveIsToldHoldsTheSystem) {
    const DataFolder data = folder("copied alone");
    ASSERT_TRUE(data.fill());
    data.start();
    ASSERT_EQ(journalMode(data.user()), QStringLiteral("wal"));
    // Neither the close of the saver's connection, while another one reads the file, nor the file's checkpoint
    // thread copies the log into the file here: only the save itself may.
    DbSQLite reader;
    reader.setDatabaseFile(data.user());
    ASSERT_TRUE(reader.Connect(Database::OpenMode::ReadOnly));
    ASSERT_TRUE(reader.select(QStringLiteral("select count(*) from SS01_SISTEMI")));
    const SharedDatabaseFile::CheckpointPause still(SharedDatabaseFile::of(data.user()));

    const std::unique_ptr<SystemSaver> saver = save(data.user(), "Copiato", 60000);

    ASSERT_TRUE(saver->saved()) << saver->failure().toStdString();
    const FileAlone alone = copyOfTheFileAlone(data.user());
    EXPECT_EQ(alone.systems, 2);
    EXPECT_EQ(alone.check, QStringLiteral("ok"));
}

// A full disk never loses a save that was told, and never leaves the player unaware that the file alone lacks it:
// a refused save says the disk is full; a save whose log could not go into the file says so, and so does the close,
// which says to keep the log with the file; once there is room again, the next start and close make the file whole.
TEST_F(FileSituations, AFullDiskLosesNothingAndTellsWhatTheFileAloneLacks) {
    const struct {
        const char* name;
        bool saveFits; // else the disk fills after the save's commit, before its log goes into the file
    } cases[] = {
        {"full at a save", false},
        {"full at the save's checkpoint, told at the close", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolder data = folder(c.name);
        ASSERT_TRUE(data.fill());
        FullDisk disk(data.path(), 1 << 30);
        data.start();
        // A reader that spans the last commit keeps its log out of the file until the disk has filled.
        DbSQLite reader;
        reader.setDatabaseFile(data.user());
        ASSERT_TRUE(reader.Connect(Database::OpenMode::ReadOnly));
        ASSERT_TRUE(reader.execute(QStringLiteral("begin; select count(*) from SS01_SISTEMI;")));
        if (!c.saveFits)
            disk.setFreeBytes(64 * 1024);
        // Once the system is stored, the disk fills as the save's copy of its log reserves the room; the file's
        // thread waits meanwhile, so that the save's copy is the one held.
        std::unique_ptr<SystemSaver> saver;
        {
            const SharedDatabaseFile::CheckpointPause still(SharedDatabaseFile::of(data.user()));
            SqliteGate gate("pragma_page_count");
            saver = save(data.user(), "Grande", 30000, [&] {
                if (c.saveFits && gate.waitUntilHeld())
                    disk.setFreeBytes(0);
                gate.release();
            });
        }
        EXPECT_EQ(saver->saved(), c.saveFits);
        if (!c.saveFits) {
            EXPECT_EQ(saver->failure(), QStringLiteral("il disco è pieno"));
        } else {
            EXPECT_TRUE(saver->notInFile().contains(QStringLiteral("il disco è pieno")))
                << saver->notInFile().toStdString();
        }
        disk.setFreeBytes(0);
        reader.Close();

        const QList<DatabaseStartup::ClosingNotice> notices = DatabaseStartup::closeDatabases();
        if (!c.saveFits) {
            EXPECT_TRUE(notices.isEmpty());
            EXPECT_EQ(copyOfTheFileAlone(data.user()).check, QStringLiteral("ok"));
            continue;
        }
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(
            notices[0].message,
            QStringLiteral("Le ultime modifiche non sono ancora entrate nel file UserData.s3db: il disco è pieno."));
        EXPECT_TRUE(notices[0].explanation.contains(QStringLiteral("\"UserData.s3db-wal\"")));
        disk.setFreeBytes(1 << 30);
        data.start();
        EXPECT_EQ(listedSystems(), (std::vector<qint64>{1, 2})) << "nothing told was lost";
        EXPECT_TRUE(DatabaseStartup::closeDatabases().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(data.user() + QStringLiteral("-wal")));
        const FileAlone alone = copyOfTheFileAlone(data.user());
        EXPECT_EQ(alone.systems, 2);
        EXPECT_EQ(alone.check, QStringLiteral("ok"));
    }
}

} // namespace
