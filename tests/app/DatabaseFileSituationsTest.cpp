// The working databases in the places where players keep them: a damaged file copied aside exactly as the player left
// it, read-only folders and files, a file system that maps no shared memory, a full disk, and a file copied alone
// while the program runs. Each situation says what the player sees.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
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
#include "SyntheticColumn.h"
#include "UnprivilegedRun.h"
#include "app/DatabaseFiles.h"
#include "app/DatabaseStartup.h"
#include "app/InstanceLock.h"
#include "app/ReadOnlyDataNotice.h"
#include "app/STARTUP.h"
#include "creator/SystemSaver.h"
#include "data/DbSQLite.h"
#include "data/mDB.h"
#include "data/mDBVersion.h"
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
    // Opens both databases as the start does, tells what it tells of data that cannot be changed, and waits for the
    // whole check of the user database.
    void start() const {
        DatabaseStartup::openArchive(m_path, 510, QStringLiteral("5.10"));
        DatabaseStartup::openUserDatabase(m_path, shipped(), 510, QStringLiteral("5.10"));
        ReadOnlyDataNotice::tellAtStart();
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

// The copy kept of a damaged file is the file and its log exactly as the player left them: nothing was written to
// either before they were copied, and no close copied the log into the file. A file that still lists its tables stays
// in use; one whose list of tables is damaged is replaced by the shipped one, and the copy is the file set aside.
TEST_F(FileSituations, ADamagedUserDatabaseIsCopiedAsideExactlyAsThePlayerLeftIt) {
    if (ranAsAnUnprivilegedUser())
        return;
    const auto badPage = [](const QString& user) { return damageTable(user, QStringLiteral("SS02_COLONNE")); };
    // A kill left the last save in the log beside the file, before or after the file itself was damaged.
    const auto thenLog = [](std::function<bool(const QString&)> damage) {
        return [damage](const QString& user) { return damage(user) && leaveInLog(user, kInTheLog); };
    };
    const auto logThen = [](std::function<bool(const QString&)> damage) {
        return [damage](const QString& user) { return leaveInLog(user, kInTheLog) && damage(user); };
    };
    const char* const unreadable = "non se ne poteva leggere nulla";
    const struct {
        const char* name;
        std::function<bool(const QString&)> damage;
        bool logLeft;
        const char* found;
        std::vector<qint64> listed; // by the file in use afterwards
    } cases[] = {
        {"a bad page", badPage, false, "il controllo del file ha trovato degli errori", {1}},
        {"a bad page, the last save in the log",
         thenLog(badPage),
         true,
         "il controllo del file ha trovato degli errori",
         {1, 2}},
        {"a missing table", dropColumnsTable, false, "mancano delle tabelle: SS02_COLONNE", {1}},
        {"a missing table, the last save in the log",
         thenLog(dropColumnsTable),
         true,
         "mancano delle tabelle: SS02_COLONNE",
         {1, 2}},
        {"a damaged list of tables", damageListOfTables, false, unreadable, {}},
        {"a damaged list of tables, the last save in the log", logThen(damageListOfTables), true, unreadable, {}},
    };
    std::vector<DataFolder> folders;
    std::vector<std::array<QByteArray, 2>> asLeft;
    for (const auto& c : cases) {
        const DataFolder& data = folders.emplace_back(folder(c.name));
        ASSERT_TRUE(data.fill(2000) && c.damage(data.user()));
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
        EXPECT_TRUE(dialogs.requests[0].message.contains(QString::fromUtf8(c.found)))
            << dialogs.requests[0].message.toStdString();
        EXPECT_TRUE(dialogs.requests[0].explanation.contains(QDir::toNativeSeparators(copy)));
        EXPECT_EQ(listedSystems(), c.listed) << "what the file in use holds, its log included";
        DatabaseStartup::closeDatabases();
    }
}

// An archive that is no database any more is set aside with its log exactly as they were, and the reference archive
// takes its place.
TEST_F(FileSituations, AnArchiveThatIsNoDatabaseIsSetAsideWithItsLogAsThePlayerLeftThem) {
    if (ranAsAnUnprivilegedUser())
        return;
    const DataFolder data = folder("archive");
    ASSERT_TRUE(data.fill());
    const QString archive = data.file("Dorvane.s3db");
    ASSERT_TRUE(leaveInLog(archive, QStringLiteral("insert into MARK values ('logged')")));
    QFile header(archive);
    ASSERT_TRUE(header.open(QIODevice::ReadWrite) && header.write(QByteArray(16, 'x')) == 16);
    header.close();
    const QByteArray file = contentOf(archive);
    const QByteArray log = contentOf(archive + QStringLiteral("-wal"));
    ASSERT_TRUE(handOver());

    ShownDialogs dialogs;
    DatabaseStartup::openArchive(data.path(), 510, QStringLiteral("5.10"));

    const QStringList aside =
        QDir(data.path()).entryList({QStringLiteral("Dorvane-danneggiato-*.s3db")}, QDir::Files, QDir::Name);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(contentOf(data.path() + aside[0]), file) << "the file, byte for byte";
    EXPECT_EQ(contentOf(data.path() + aside[0] + QStringLiteral("-wal")), log) << "its log, byte for byte";
    EXPECT_EQ(queryText(archive, QStringLiteral("select NAME from MARK")), QStringLiteral("reference"));
    EXPECT_EQ(dialogs.onceQueuedWorkRan().size(), 1);
}

const QString kNothingChanges =
    QStringLiteral("I dati si possono vedere ma non modificare: la cartella è in sola lettura.");

// Files read wherever they read with the rollback journal, and a file with its log in a folder that takes not even the
// log's index. A write that the place refuses is refused with why, and the player is told once at the start which
// data cannot be changed there.
TEST_F(FileSituations, ReadOnlyFoldersAndFilesReadWholeAndTellOnceWhatCannotBeChanged) {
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
        QString told;        // what the start tells; nothing when empty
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
         kNothingChanges,
         {}},
        // The log and its index are there, and take writes as files of their own; the archive needs a journal.
        {"a read-only folder after a kill",
         [](const DataFolder& data) { return leaveInLog(data.user(), kInTheLog); },
         lockFolder,
         {1, 2},
         nullptr,
         QStringLiteral("L'archivio delle estrazioni si può vedere ma non modificare: la cartella è in sola lettura."),
         {}},
        // As a backup disk or another user's folder holds the pair that the player was told to copy together.
        {"a read-only folder holding the file and its log, without the log's index",
         [](const DataFolder& data) {
             return leaveInLog(data.user(), kInTheLog) && QFile::remove(data.user() + QStringLiteral("-shm"));
         },
         lockFolder,
         {1, 2},
         "la cartella è in sola lettura",
         kNothingChanges,
         {}},
        {"a file copied alone while the program ran, in a read-only folder",
         [](const DataFolder& data) {
             return runSqlOnFile(data.user(), QStringLiteral("pragma journal_mode = wal; ") + kInTheLog, false);
         },
         lockFolder,
         {1, 2},
         "la cartella è in sola lettura",
         kNothingChanges,
         {}},
        // SQLite reads the log through an index beside it, which it makes again.
        {"a read-only file after a kill",
         [](const DataFolder& data) {
             return leaveInLog(data.user(), kInTheLog) && QFile::remove(data.user() + QStringLiteral("-shm"));
         },
         [](const DataFolder& data) { return QFile::setPermissions(data.user(), QFile::ReadOwner); },
         {1, 2},
         "il file è in sola lettura e non si può scrivere",
         QStringLiteral("I sistemi salvati, gli algoritmi e le matrici si possono vedere ma non modificare: il file è "
                        "in sola lettura e non si può scrivere."),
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

        EXPECT_EQ(dialogs.onceQueuedWorkRan().size(), c.told.isEmpty() ? 0 : 1)
            << dialogs.messages().join(u'\n').toStdString();
        if (!c.told.isEmpty() && !dialogs.requests.isEmpty()) {
            EXPECT_EQ(dialogs.requests[0].message, c.told);
            EXPECT_TRUE(dialogs.requests[0].explanation.contains(QDir::toNativeSeparators(data.path())));
        }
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

// A file in a read-only folder that is read without SQLite watching it is read as it is now once it has been
// replaced, never as it was: both the file alone and the file with its log.
TEST_F(FileSituations, AFileReplacedInAReadOnlyFolderIsReadAsItIsNow) {
    if (ranAsAnUnprivilegedUser())
        return;
    const auto rows = [](int count) {
        return QStringLiteral("create table T (N integer); with recursive k(n) as (select 1 union all select n + 1 "
                              "from k where n < %1) insert into T select n from k;")
            .arg(count);
    };
    const struct {
        const char* name;
        std::function<bool(const QString&, int)> make;
    } cases[] = {
        {"the file alone",
         [&rows](const QString& path, int count) {
             return runSqlOnFile(path, QStringLiteral("pragma journal_mode = wal; ") + rows(count), true);
         }},
        {"the file and its log, without the log's index",
         [&rows](const QString& path, int count) {
             return leaveInLog(path, rows(count)) && QFile::remove(path + QStringLiteral("-shm"));
         }},
    };
    std::vector<DataFolder> folders;
    for (const auto& c : cases) {
        const DataFolder& data = folders.emplace_back(folder(c.name));
        ASSERT_TRUE(QDir().mkpath(data.path() + QStringLiteral("new")));
        ASSERT_TRUE(c.make(data.file("Archivio.s3db"), 3000) && c.make(data.file("new/Archivio.s3db"), 6000));
    }
    ASSERT_TRUE(handOver());

    for (std::size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const DataFolder& data = folders[i];
        const auto lock = [&data](bool locked) {
            return QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                          (locked ? QFile::Permissions() : QFile::WriteOwner));
        };
        ASSERT_TRUE(lock(true));
        Database db;
        db.setDatabaseFile(data.file("Archivio.s3db"));
        ASSERT_TRUE(db.connect(Database::OpenMode::ReadOnly)) << db.errorMessage().toStdString();
        const auto count = [&db] {
            const std::unique_ptr<RecordSet> rs = db.select(QStringLiteral("select count(*) from T"));
            return rs ? rs->idxField(1)->integerValue() : -1;
        };
        EXPECT_EQ(count(), 3000);

        // Replaced as a copy or a sync tool replaces files: renamed into place, the log after the file.
        ASSERT_TRUE(lock(false));
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            const QString replacement = data.file("new/Archivio.s3db") + suffix;
            const QString target = data.file("Archivio.s3db") + suffix;
            if (QFileInfo::exists(replacement)) {
                ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(target).constData()),
                          0);
            }
        }
        ASSERT_TRUE(lock(true));
        EXPECT_EQ(count(), 6000);
    }
}

// The whole data folder read-only after a clean close, as on a read-only disk or in another user's folder: the start
// goes on without the lock that keeps two copies apart (neither can harm the other's data), leaves every file as it
// is, lists what the files hold, refuses a change with why, and tells the player once that nothing can be changed.
TEST_F(FileSituations, AWhollyReadOnlyDataFolderStartsAndShowsTheDataUnchangeable) {
    if (ranAsAnUnprivilegedUser())
        return;
    const InstalledFolders installed;
    STARTUP start(installed.locations(), [](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    start.CreaCartelleProgramma();
    ASSERT_TRUE(runSqlOnFile(start.pathAppIni() + QStringLiteral("UserData.s3db"),
                             QStringLiteral("insert into SS01_SISTEMI (SS01_ID, SS01_NOME, SS01_TOT_COLONNE) values "
                                            "(1, 'Mio', 0)"),
                             false));
    const auto open = [&start] {
        DatabaseStartup::openArchive(start.pathAppIni(), 510, QStringLiteral("5.10"));
        DatabaseStartup::openUserDatabase(start.pathAppIni(), start.pathContIni(), 510, QStringLiteral("5.10"));
        ReadOnlyDataNotice::tellAtStart();
        ASSERT_TRUE(waitForTheUserDatabaseCheck());
    };
    open();
    ASSERT_TRUE(DatabaseStartup::closeDatabases().isEmpty());
    ASSERT_TRUE(!runsToDropPrivileges() || dropPrivileges(QFileInfo(installed.dataRoot()).absolutePath()));
    for (const QString& folder : {start.pathAppData(), start.pathAppIni()})
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    std::vector<QByteArray> asLeft;
    for (const QString& name : STARTUP::copyList())
        asLeft.push_back(contentOf(start.pathAppIni() + name));
    const auto filesIn = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList dataFiles = filesIn(start.pathAppData());
    const QStringList databaseFiles = filesIn(start.pathAppIni());

    InstanceLock lock(start.pathAppData(), start.pathAppIni());
    EXPECT_FALSE(lock.acquire());
    EXPECT_TRUE(lock.nothingCanBeWritten());
    start.CreaCartelleProgramma();
    ShownDialogs dialogs;
    open();

    ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), 1) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.requests[0].message, kNothingChanges);
    EXPECT_EQ(listedSystems(), std::vector<qint64>{1});
    EXPECT_TRUE(mDB::ReadDatabaseVersion(mDB::DB.get())) << "the archive reads";
    EXPECT_FALSE(userDB::Update_SS01(1, QStringLiteral("Rinominato")));
    EXPECT_EQ(userDB::LastFailureReason(), QStringLiteral("la cartella è in sola lettura"));
    EXPECT_TRUE(DatabaseStartup::closeDatabases().isEmpty());
    for (std::size_t i = 0; i < asLeft.size(); ++i)
        EXPECT_EQ(contentOf(start.pathAppIni() + STARTUP::copyList()[static_cast<int>(i)]), asLeft[i])
            << STARTUP::copyList()[static_cast<int>(i)].toStdString();
    EXPECT_EQ(filesIn(start.pathAppData()), dataFiles);
    EXPECT_EQ(filesIn(start.pathAppIni()), databaseFiles);
}

// A copy of the program that ended without its close (a crash, a kill) before its data folder became read-only (a
// backup disk, a read-only mount) left its lock there, which nothing can take over now. A lock whose owner has ended
// holds nothing: the program starts on the data as on any read-only folder, leaves the lock and every file as they are,
// and tells once that nothing can be changed.
TEST_F(FileSituations, TheLockOfACopyThatEndedInAReadOnlyFolderLetsTheDataBeShown) {
    if (ranAsAnUnprivilegedUser())
        return;
    const struct {
        const char* name;
        qint64 owner; // the process number in the lock
    } cases[] = {
        {"a copy that was killed", 2147483646},
        {"a copy whose number another program has taken since", 1},
    };
    std::vector<DataFolder> folders;
    for (const auto& c : cases) {
        const DataFolder& data = folders.emplace_back(folder(c.name));
        ASSERT_TRUE(data.fill());
        QFile lock(data.file("dorvane.lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // As the lock writes itself: the process number, the program's name and the machine's.
        lock.write(QByteArray::number(c.owner) + '\n' +
                   QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n');
    }
    ASSERT_TRUE(handOver());

    for (std::size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const DataFolder& data = folders[i];
        ASSERT_TRUE(QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QStringList before = data.files();

        InstanceLock lock(data.path(), data.path());
        EXPECT_FALSE(lock.acquire());
        EXPECT_TRUE(lock.nothingCanBeWritten()) << lock.error().toStdString();
        ShownDialogs dialogs;
        data.start();

        ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), 1) << dialogs.messages().join(u'\n').toStdString();
        EXPECT_EQ(dialogs.requests[0].message, kNothingChanges);
        EXPECT_EQ(listedSystems(), std::vector<qint64>{1});
        EXPECT_TRUE(DatabaseStartup::closeDatabases().isEmpty());
        EXPECT_EQ(data.files(), before) << "the lock stays, and nothing is made beside it";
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
    auto saver = std::make_unique<SystemSaver>(user, header, columns, fillSyntheticColumn);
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
                if (c.saveFits) {
                    EXPECT_TRUE(gate.waitUntilHeld());
                    disk.setFreeBytes(0);
                }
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
