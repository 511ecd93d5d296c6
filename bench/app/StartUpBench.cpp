// The program's start, from the start of its process to its main window shown, on a data folder installed by an
// earlier start: with the shipped user database, and with a user database that holds the largest system (every
// column of the 55 numbers, 3,478,761 columns; made on the first run and kept in the build tree). Each start runs in
// a process of its own, this program started again with "--start" and the data folder: it opens the program as its
// main does, says when the window is on screen and closes it. The figure is for files in the disk cache, as they are
// at every start but the first after the machine starts.
//
// Then the opening call of the user database on the main thread, on that largest user database as this version
// leaves it and as the first version left it (without the columns added since, stamped 1.00): the first start after
// the program's upgrade opens as fast as any other, the upgrade waiting for the whole check on its worker.
#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "IntegralSystems.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "app/App.h"
#include "app/DatabaseStartup.h"
#include "app/wMain.h"
#include "data/DbSQLite.h"
#include "data/DbSettings.h"
#include "data/userDB.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "ui/mFunz.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// What a started copy prints once its window is on screen.
constexpr char kShown[] = "shown";

// The user database that holds the largest system, made the first time.
QString largestUserDatabase() {
    const QString path = QStringLiteral(DORVANE_BENCH_DATA_DIR "/UserData.s3db");
    if (QFile::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part");
    QDir().mkpath(QStringLiteral(DORVANE_BENCH_DATA_DIR));
    QFile::remove(part);
    const bool made = BenchDatabases::copyShippedUserDatabase(part) && BenchDatabases::connectUserDatabase(part) &&
                      IntegralSystems::save(55, IntegralSystems::columns(55));
    userDB::uDB.reset();
    return made && QFile::rename(part, path) ? path : QString();
}

// The largest user database as the first version left it: the saved systems' columns that later versions added are
// taken out, and it is stamped 1.00. Made the first time from the one above.
QString earlierLargestUserDatabase() {
    const QString path = QStringLiteral(DORVANE_BENCH_DATA_DIR "/UserData-1.00.s3db");
    if (QFile::exists(path))
        return path;
    const QString largest = largestUserDatabase();
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    if (largest.isEmpty() || !QFile::copy(largest, part))
        return QString();
    bool made = false;
    {
        Database db;
        db.setDatabaseFile(part);
        QStringList later;
        if (db.connect()) {
            for (auto rs = db.select(QStringLiteral("select name from pragma_table_info('SS01_SISTEMI') where name "
                                                    "like 'SS01_FISSA%' or name like 'SS01_GRUPPO%'"));
                 rs && !rs->eof(); rs->moveNext())
                later << rs->idxField(1)->stringValue();
        }
        made = !later.isEmpty();
        for (const QString& column : later)
            made = made && db.execute(QStringLiteral("alter table SS01_SISTEMI drop column ") + column);
        made = made && db.execute(QStringLiteral("update IM00_SETTINGS set IM00_VERSION = '1.00' where IM00_ID = 1"));
        // As the program leaves it at its close: the file alone holds everything, on its rollback journal.
        made = made && db.leaveWriteAheadLog();
    }
    return made && QFile::rename(part, path) ? path : QString();
}

void BM_OpeningCallOfTheLargestUserDatabase(benchmark::State& state) {
    const QString source = state.range(0) == 1 ? earlierLargestUserDatabase() : largestUserDatabase();
    if (source.isEmpty()) {
        state.SkipWithError("cannot make the user database with the largest system");
        return;
    }
    for (auto _ : state) {
        // Each opening finds the file as the player left it: the first version's is upgraded once checked.
        QTemporaryDir folder;
        if (!QFile::copy(source, folder.filePath(QStringLiteral("UserData.s3db")))) {
            state.SkipWithError("cannot copy the user database");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        DatabaseStartup::openUserDatabase(folder.path() + u'/', QStringLiteral(DORVANE_RESOURCE_DIR "/"),
                                          App::NonReleaseVersion, QStringLiteral("5.10"));
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // The check on its worker is no part of the opening call; it is stopped here.
        DatabaseStartup::closeDatabases();
        userDB::uDB.reset();
    }
}
BENCHMARK(BM_OpeningCallOfTheLargestUserDatabase)
    ->ArgName("earlier_version")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Starts the program on the data folder in a process of its own; the milliseconds until its window was on screen,
// or a negative number when it did not show.
double startOnce(const QString& dataRoot) {
    QProcess start;
    start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    start.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), dataRoot});
    bool shown = false;
    while (!shown && start.waitForReadyRead(60000))
        shown = start.readAllStandardOutput().contains(kShown);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    start.waitForFinished(60000);
    return shown ? ms : -1;
}

void BM_StartUntilTheWindowIsShown(benchmark::State& state) {
    QTemporaryDir dataRoot;
    // The first start installs the data folder; the ones measured find it in place, as every later start does.
    if (startOnce(dataRoot.path()) < 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    if (state.range(0) == 1) {
        const QString user =
            dataRoot.filePath(DbSettings::dataFolderName() + QStringLiteral("/IniFiles/UserData.s3db"));
        const QString largest = largestUserDatabase();
        if (largest.isEmpty() || !QFile::remove(user) || !QFile::copy(largest, user)) {
            state.SkipWithError("cannot install the user database with the largest system");
            return;
        }
    }
    for (auto _ : state) {
        const double ms = startOnce(dataRoot.path());
        if (ms < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_StartUntilTheWindowIsShown)
    ->ArgName("largest_system")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The started copy: the program's start on the data folder, its messages answered at once, then the window closed
// as soon as it is on screen.
int startTheProgram(int argc, char** argv, const QString& dataRoot) {
    App app(argc, argv);
    const mFunz::PresetDialogAnswers messages([](const mFunz::DialogRequest&) { return true; });
    const QString executable = QStringLiteral(DORVANE_PROGRAM_FILE);
    app.Open(std::make_unique<STARTUP>(STARTUP::Locations{dataRoot, executable}, [](const QString&) {}));
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&watch] {
        QWindow* window = wMain::instance()->windowHandle();
        if (window == nullptr || !window->isExposed())
            return;
        watch.stop();
        std::printf("%s\n", kShown);
        std::fflush(stdout);
        wMain::instance()->close();
    });
    watch.start(0);
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        int startArgc = 1;
        return startTheProgram(startArgc, argv, QString::fromLocal8Bit(argv[2]));
    }
    return BenchApplication::run(argc, argv);
}
