// The look start-up takes at the user database, SQLite's quick check (on a worker, once the window shows) and the
// list of the tables it lacks, on the largest user database there is: one that holds the system of every column of
// the 55 numbers (3,478,761 columns). The database is made on the first run and kept in the build tree; the figure
// is for a file in the disk cache, as it is at every start but the first after the machine starts.
#include "BenchDatabases.h"
#include "IntegralSystems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/DatabaseCheck.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"

#include <benchmark/benchmark.h>

namespace {

QString largestUserDatabase() {
    const QString folder = QStringLiteral(DORVANE_BENCH_DATA_DIR);
    const QString path = folder + QStringLiteral("/UserData.s3db");
    if (QFile::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part");
    QDir().mkpath(folder);
    QFile::remove(part);
    const bool made = BenchDatabases::copyShippedUserDatabase(part) && BenchDatabases::connectUserDatabase(part) &&
                      IntegralSystems::save(55, IntegralSystems::columns(55));
    userDB::uDB.reset();
    return made && QFile::rename(part, path) ? path : QString();
}

void BM_StartUpCheckOfTheLargestUserDatabase(benchmark::State& state) {
    const QString path = largestUserDatabase();
    DbSQLite db;
    db.setDatabaseFile(path);
    if (path.isEmpty() || !db.Connect()) {
        state.SkipWithError("cannot make the user database with the largest system");
        return;
    }
    const QString shipped = QStringLiteral(DORVANE_RESOURCE_DIR "/UserData.s3db");
    for (auto _ : state) {
        const DatabaseCheck::Finding finding = DatabaseCheck::quickCheck(db);
        const QStringList missing = DatabaseCheck::missingTables(db, shipped);
        if (finding.verdict != DatabaseCheck::Verdict::Sound || !missing.isEmpty()) {
            state.SkipWithError("the largest user database is not found sound");
            return;
        }
    }
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_StartUpCheckOfTheLargestUserDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
