// Selecting a saved system on the saved-systems page until its columns are shown and verified against a typed
// draw: every column of 30 numbers (142,506 columns) and of 55 numbers (3,478,761 columns), the latter also under a
// header that counts fewer columns than it holds. The user database that holds both systems is made on the first
// run and kept in the build tree.
#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "IntegralSystems.h"
#include "StallWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "saved/contSistemiSalvati.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Every column of 55 numbers: the columns of the largest system.
constexpr qint64 kLargestColumns = 3478761;

// Has the largest system's header (identifier 2) count the columns given.
bool setLargestHeaderColumns(qint64 columns) {
    return userDB::uDB->execute(
        QStringLiteral("update SS01_SISTEMI set SS01_TOT_COLONNE = %1 where SS01_ID = 2;").arg(columns));
}

// Makes the user database with both systems (identifier 1: 30 numbers, 2: 55 numbers) the first time, then
// connects it.
void useBenchDatabase() {
    const QString folder = QStringLiteral(DORVANE_BENCH_DATA_DIR);
    const QString path = folder + QStringLiteral("/UserData.s3db");
    if (!QFile::exists(path)) {
        const QString part = path + QStringLiteral(".part");
        QDir().mkpath(folder);
        QFile::remove(part);
        if (!BenchDatabases::copyShippedUserDatabase(part) || !BenchDatabases::connectUserDatabase(part) ||
            !IntegralSystems::save(30, IntegralSystems::columns(30)) ||
            !IntegralSystems::save(55, IntegralSystems::columns(55))) {
            std::fprintf(stderr, "cannot make the bench user database\n");
            std::exit(1);
        }
        userDB::uDB.reset();
        QFile::rename(part, path);
    }
    // A run killed while the header counted fewer columns left it so: every run starts from the true count.
    if (!BenchDatabases::connectUserDatabase(path) || !setLargestHeaderColumns(kLargestColumns)) {
        std::fprintf(stderr, "cannot open the bench user database\n");
        std::exit(1);
    }
}

// The page at its form size with a draw typed in, as the player sees it.
struct ShownPage {
    ShownPage() {
        page.resize(1260, 719);
        page.show();
        const QStringList numbers = {"3", "11", "17", "28", "30"};
        const QStringList extra = {"5", "12", "22", "40", "55"};
        for (int k = 1; k <= 5; ++k) {
            page.txtNum(k)->setText(numbers[k - 1]);
            page.txtExt(k)->setText(extra[k - 1]);
        }
    }
    contSistemiSalvati page;
};

// From the selection of the system to its columns read, shown and verified.
void selectAndVerify(contSistemiSalvati& page, qint64 id) {
    page.RefreshData(id);
    // The page's timer wakes the loop, which otherwise sleeps as the program's own does.
    while (page.isLoadingColumns())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_SelectAndVerify(benchmark::State& state) {
    const qint64 id = state.range(0);
    ShownPage shown;
    for (auto _ : state) {
        // Another system first, so that each iteration reads the system afresh.
        selectAndVerify(shown.page, id == 1 ? 2 : 1);
        QElapsedTimer clock;
        clock.start();
        selectAndVerify(shown.page, id);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(shown.page.grdColonne()->cell(0, 6));
    }
    state.counters["columns"] = static_cast<double>(shown.page.Ridotte()->size());
}
BENCHMARK(BM_SelectAndVerify)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The largest system (identifier 2) selected while its header counts the columns given, until its columns are
// shown and verified, with the window's longest stall meanwhile: however few columns the header counts, the
// columns are read on a worker. The header is given back its true count afterwards.
void BM_SelectLargestWithHeaderCount(benchmark::State& state) {
    if (!setLargestHeaderColumns(state.range(0))) {
        state.SkipWithError("cannot change the header's column count");
        return;
    }
    ShownPage shown;
    double longest = 0;
    for (auto _ : state) {
        selectAndVerify(shown.page, 1);
        const Stall stall =
            watchStall([&shown] { shown.page.RefreshData(2); }, [&shown] { return !shown.page.isLoadingColumns(); });
        state.SetIterationTime(stall.runMs / 1000);
        longest = std::max(longest, stall.longestMs);
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["columns"] = static_cast<double>(shown.page.Ridotte()->size());
    if (!setLargestHeaderColumns(kLargestColumns))
        std::fprintf(stderr, "cannot give the header back its column count\n");
}
BENCHMARK(BM_SelectLargestWithHeaderCount)
    ->Arg(kLargestColumns)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The verification alone, of a system already shown.
void BM_Verify(benchmark::State& state) {
    ShownPage shown;
    selectAndVerify(shown.page, state.range(0));
    for (auto _ : state)
        shown.page.VerificaSistema();
    state.counters["columns"] = static_cast<double>(shown.page.Ridotte()->size());
}
BENCHMARK(BM_Verify)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv, useBenchDatabase, [] { userDB::uDB.reset(); });
}
