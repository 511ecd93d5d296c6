// A copy of the program that started without the instance lock, in a data folder where nothing could be written, goes
// on read-only when the folder takes files again and a second copy takes the lock and writes them: it changes nothing,
// holds every file open for reading only, and still exports to a file the player chooses. In a file of its own,
// listed after the suites that start the program's one main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ChildProcess.h"
#include "DatabaseFileFixtures.h"
#include "FolderContents.h"
#include "ShownDialogs.h"
#include "UnprivilegedRun.h"
#include "algorithms/contAlgoritmi.h"
#include "app/App.h"
#include "app/DatabaseStartup.h"
#include "app/InstanceLock.h"
#include "app/ReadOnlyDataNotice.h"
#include "app/STARTUP.h"
#include "app/wMain.h"
#include "archive/contStorico.h"
#include "creator/contCreaSistema.h"
#include "data/mDB.h"
#include "data/mDBVersion.h"
#include "data/userDB.h"
#include "engine/ColumnBuffer.h"
#include "matrices/contMatrici.h"
#include "platform/FileDialogs.h"
#include "platform/ReadOnlyRun.h"
#include "printing/contImpStampante.h"
#include "saved/contSistemiSalvati.h"
#include "sync/ClsHttp.h"
#include "sync/wSync.h"
#include "ui/CustButton.h"
#include "ui/NameDialog.h"

namespace {

const QString kRefused =
    QStringLiteral("\nMotivo: Dorvane è aperto in sola lettura.\n\nNessun dato è stato modificato.");

// Confirms the name dialog that the window shows now.
void confirmTheShownName(const wMain& window) {
    for (NameDialog* dialog : window.findChildren<NameDialog*>()) {
        if (dialog->isVisible()) {
            dialog->cmdSalva->Push();
            return;
        }
    }
    ADD_FAILURE() << "no name dialog is shown";
}

// The systems that the saved-systems list shows.
std::vector<qint64> listedSystems() {
    std::vector<qint64> ids;
    for (std::unique_ptr<RecordSet> rs = userDB::GetRs_SS01(0); rs && !rs->eof(); rs->moveNext())
        ids.push_back(rs->field(QStringLiteral("SS01_ID"))->integerValue());
    return ids;
}

// Opens the program's databases in the installation's folder as the window's opening does, with the pages that show
// them, and tells what the start tells of data that cannot be changed.
void openAsTheWindowDoes(wMain& window, const STARTUP& start) {
    App* app = App::instance();
    DatabaseStartup::closeDatabases();
    DatabaseStartup::openArchive(start.pathAppIni(), App::NonReleaseVersion, app->VersioneMaxjMin());
    window.cntStorico()->RefreshData();
    DatabaseStartup::openUserDatabase(start.pathAppIni(), start.pathContIni(), App::NonReleaseVersion,
                                      app->VersioneMaxjMin());
    window.cntSistSalvati()->RefreshData(0);
    window.cntAlgoritmi()->RefreshData();
    window.cntMatrici()->RefreshData(0, QString());
    ReadOnlyDataNotice::tellAtStart();
    ASSERT_TRUE(waitForTheUserDatabaseCheck());
}

// Whether every lock held on the database files is one that a connection keeps between its transactions: on a database
// file, SQLite's range of shared locks; on the index of its log, the byte that tells that the index is in use.
bool holdsOnlyLocksKeptBetweenTransactions(const std::map<std::string, std::vector<std::string>>& locks) {
    for (const auto& [file, held] : locks) {
        const std::string kept = file.ends_with("-shm") ? "POSIX READ 128-128" : "POSIX READ 1073741826-1073742335";
        if (std::any_of(held.begin(), held.end(), [&kept](const std::string& lock) { return lock != kept; }))
            return false;
    }
    return true;
}

// Stops the copy at a moment when the condition holds, looked at again once the copy is still: one that went on
// meanwhile is let go, to be stopped at a later such moment. False when none comes within two minutes.
bool stopWhen(ChildProcess& copy, const std::function<bool()>& condition) {
    return QTest::qWaitFor(
        [&] {
            if (!condition() || !copy.stop())
                return false;
            if (condition())
                return true;
            (void)copy.resume();
            return false;
        },
        120000);
}

} // namespace

// As the player, whose rights the superuser's would hide. The first copy starts where the data folder takes no file:
// without the lock, and told that the data can only be looked at until it ends. The folder then takes files again, and
// the program started again takes the lock and keeps its files' changes in their logs. Meanwhile every change the
// first copy tries is refused with the reason, the second copy's files are read through their logs with every
// descriptor of them open for reading only, the files stay byte for byte as they were, and an export still works.
TEST(ReadOnlyRun, ACopyStartedWithoutTheLockChangesNothingBesideTheCopyThatTookIt) {
    if (ranAsAnUnprivilegedUser())
        return;
    wMain* window = startedWindow();
    // The window's own databases are closed as their owner's, before the test becomes the player.
    (void)DatabaseStartup::closeDatabases();
    const InstalledFolders installed;
    STARTUP start(installed.locations(), [](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    start.CreaCartelleProgramma();
    const QString archive = start.pathAppIni() + QStringLiteral("Dorvane.s3db");
    const QString user = start.pathAppIni() + QStringLiteral("UserData.s3db");
    ASSERT_TRUE(QFile::remove(user) && makeUserDatabase(user, 1));
    // The second copy is the program itself, installed beside the shipped files, with folders of its own for Qt.
    const QString root = QFileInfo(installed.dataRoot()).absolutePath() + u'/';
    ASSERT_TRUE(QFile::copy(QStringLiteral(DORVANE_PROGRAM), installed.locations().executableFile));
    for (const char* folder : {"config", "runtime", "home", "esportati"})
        ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(folder)));
    ASSERT_TRUE(QFile::setPermissions(root + QStringLiteral("runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(!runsToDropPrivileges() || dropPrivileges(root));
    const auto takeFiles = [&start](bool takes) {
        bool set = true;
        for (const QString& folder : {start.pathAppData(), start.pathAppIni()})
            set = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                    (takes ? QFile::WriteOwner : QFile::Permissions())) &&
                  set;
        return set;
    };
    ASSERT_TRUE(takeFiles(false));

    // The first copy starts as the program does.
    InstanceLock lock(start.pathAppData(), start.pathAppIni());
    ASSERT_FALSE(lock.acquire());
    ASSERT_TRUE(lock.nothingCanBeWritten());
    const ReadOnlyRun readOnly;
    ShownDialogs dialogs;
    start.CreaCartelleProgramma();
    openAsTheWindowDoes(*window, start);
    ASSERT_EQ(dialogs.onceQueuedWorkRan().size(), 1) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.requests[0].message,
              QStringLiteral("I dati si possono vedere ma non modificare: la cartella è in sola lettura."));
    EXPECT_TRUE(dialogs.requests[0].explanation.startsWith(
        QStringLiteral("Ogni modifica viene rifiutata, con il motivo, finché Dorvane resta aperto: riaprilo quando lì "
                       "si potrà scrivere.\nFile:\n")))
        << dialogs.requests[0].explanation.toStdString();

    ASSERT_TRUE(takeFiles(true));
    ChildProcess second(installed.locations().executableFile, {},
                        {QStringLiteral("XDG_DATA_HOME=") + installed.dataRoot(),
                         QStringLiteral("XDG_CONFIG_HOME=") + root + QStringLiteral("config"),
                         QStringLiteral("XDG_RUNTIME_DIR=") + root + QStringLiteral("runtime"),
                         QStringLiteral("HOME=") + root + QStringLiteral("home"),
                         QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    ASSERT_TRUE(second.started());
    const QByteArray secondsLock = QByteArray::number(second.pid()) + '\n';
    // The second copy is done with the files once it has taken the lock and switched both files to their logs, read
    // through them since, and holds no lock on the files but those its connections keep between transactions.
    const auto doneWithTheFiles = [&] {
        return contentOf(start.pathAppData() + QStringLiteral("dorvane.lock")).startsWith(secondsLock) &&
               logIndexIsBuilt(archive) && logIndexIsBuilt(user) &&
               holdsOnlyLocksKeptBetweenTransactions(locksHeldIn(start.pathAppIni(), second.pid()));
    };
    // Still from here on: nothing of the second copy changes the files while the first one tries its changes. Stopped
    // at any other moment, it could keep the first one from reading them.
    ASSERT_TRUE(stopWhen(second, doneWithTheFiles))
        << "the second copy never came to be done with the files; it holds "
        << ::testing::PrintToString(locksHeldIn(start.pathAppIni(), second.pid()));
    const std::map<std::string, std::string> asTheSecondLeftThem = folderContents(start.pathAppIni());
    EXPECT_EQ(listedSystems(), std::vector<qint64>{1});
    EXPECT_TRUE(mDB::ReadDatabaseVersion(mDB::DB.get())) << "the archive reads";

    const auto pickTheSystem = [](const wMain& w) { w.cntSistSalvati()->RefreshData(1); };
    const struct {
        const char* name;
        std::function<void(wMain&)> attempt;
        QString notDone;
    } changes[] = {
        {"a print setting",
         [](wMain& w) {
             w.cntImpStampa()->measureField(2)->setText(QStringLiteral("7,7"));
             w.cntImpStampa()->cmdSalvaImpStampa()->Push();
         },
         QStringLiteral("Le impostazioni di stampa non sono state salvate.")},
        {"a saved system",
         [](wMain& w) {
             auto columns = std::make_shared<ColumnBuffer>();
             columns->reset(1);
             columns->append(packColumn(1, 2, 3, 4, 5));
             SS01_SISTEMI header;
             header.SS01_TOT_NUMERI = 5;
             header.SS01_GARANZIA_DEL = 5;
             w.cntCreaSist()->Ridotte.assignRun(columns, true, header);
             w.cntCreaSist()->cmdSalvaSistema->Push();
             confirmTheShownName(w);
         },
         QStringLiteral("Il sistema non è stato salvato.")},
        {"a rename",
         [&pickTheSystem](wMain& w) {
             pickTheSystem(w);
             w.cntSistSalvati()->cmdRinominaSistema()->Push();
             confirmTheShownName(w);
         },
         QStringLiteral("Il nuovo nome non è stato salvato.")},
        {"a deletion",
         [&pickTheSystem](wMain& w) {
             pickTheSystem(w);
             w.cntSistSalvati()->cmdEliminaSistema()->Push();
         },
         QStringLiteral("Il sistema non è stato eliminato.")},
        {"a matrix", [](wMain& w) { w.cntMatrici()->cmdNuovoSistema()->Push(); },
         QStringLiteral("Il nuovo sistema non è stato creato.")},
        {"an algorithm",
         [](wMain& w) {
             w.cntAlgoritmi()->cmdNuovoAlgoritmo()->Push();
             confirmTheShownName(w);
         },
         QStringLiteral("Non è stato possibile salvare il nuovo algoritmo.")},
        {"an archive update",
         [](wMain& w) {
             wSync* sync = wSync::Instance();
             sync->ShowModal(*w.cntStorico(), w);
             sync->cmdSync()->Push();
         },
         QStringLiteral("L'archivio delle estrazioni non è stato aggiornato.")},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        dialogs.requests.clear();
        change.attempt(*window);
        ASSERT_TRUE(QTest::qWaitFor(
            [&dialogs] {
                return !dialogs.requests.isEmpty() &&
                       dialogs.requests.last().message == QStringLiteral("Operazione non riuscita");
            },
            60000))
            << dialogs.messages().join(u'\n').toStdString();
        EXPECT_EQ(dialogs.requests.last().explanation, change.notDone + kRefused);
    }
    wSync* sync = wSync::Instance();
    EXPECT_TRUE(sync->cHttpProgramData()->LastURL().isEmpty() && sync->cHttpGetEstrazioni()->LastURL().isEmpty())
        << "the update downloads nothing";
    EXPECT_FALSE(sync->bAggiornaStorico);
    sync->close();

    // The export goes to a folder of the player's choosing.
    contSistemiSalvati* saved = window->cntSistSalvati();
    saved->RefreshData(1);
    ASSERT_TRUE(QTest::qWaitFor([saved] { return !saved->isLoadingColumns(); }, 60000));
    const QString exported = root + QStringLiteral("esportati/Mio.csv");
    const FileDialogs::PresetFileChoice choice([&exported](const FileDialogs::SaveRequest&) { return exported; });
    saved->cmdEsportaCSV()->Push();
    ASSERT_TRUE(QTest::qWaitFor([saved] { return !saved->isRunningStep(); }, 60000));
    EXPECT_EQ(contentOf(exported), QByteArray("2;3;4;5;6\n"));

    EXPECT_EQ(descriptorsHeldIn(start.pathAppIni()), (std::map<std::string, bool>{{"Dorvane.s3db", true},
                                                                                  {"Dorvane.s3db-shm", true},
                                                                                  {"Dorvane.s3db-wal", true},
                                                                                  {"UserData.s3db", true},
                                                                                  {"UserData.s3db-shm", true},
                                                                                  {"UserData.s3db-wal", true}}))
        << "the files and their logs, each open for reading only";
    EXPECT_EQ(folderContents(start.pathAppIni()), asTheSecondLeftThem) << "every file, byte for byte";
    EXPECT_EQ(listedSystems(), std::vector<qint64>{1});
    (void)DatabaseStartup::closeDatabases();
}
