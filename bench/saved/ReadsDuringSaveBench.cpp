// The saved-systems page read on the main thread while the creation page's saver saves the largest system (every
// column of the 55 numbers, 3,478,761 columns) on a worker with a connection of its own: the page reloads its list
// and selects a system of 3 columns again and again until the save ends, with the write-ahead log (0) and with the
// rollback journal (1) that the file keeps where no log can work, which locks readers out for most of the save.
// longest_read_ms is the longest such read held the main thread; failed_reads counts the reads the page told as
// unreadable, empty_lists the reloads that left the list empty. Each run works on a fresh copy of the shipped user
// database.
#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "IntegralSystems.h"

#include <QElapsedTimer>

#include "creator/SystemSaver.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "saved/contSistemiSalvati.h"
#include "ui/mFunz.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_ReadsDuringTheLargestSave(benchmark::State& state) {
    const auto journal =
        state.range(0) == 0 ? BenchDatabases::Journal::WriteAheadLog : BenchDatabases::Journal::Rollback;
    const IntegralSystems::Columns largest = IntegralSystems::columns(55);
    const IntegralSystems::Columns small(largest.begin(), largest.begin() + 3);
    qint64 longestNs = 0;
    int reads = 0;
    int failedReads = 0;
    int emptyLists = 0;
    for (auto _ : state) {
        BenchDatabases::UserDatabaseCopy database(journal);
        SS01_SISTEMI smallSystem = IntegralSystems::header(55, 3);
        if (!database.ready() || !userDB::saveSystem(smallSystem, 3, userDB::numberedColumns(small))) {
            state.SkipWithError("cannot make the user database");
            return;
        }
        contSistemiSalvati page;
        page.resize(1260, 719);
        page.show();
        const mFunz::PresetDialogAnswers told([&failedReads](const mFunz::DialogRequest&) {
            ++failedReads;
            return true;
        });
        const SystemSaver saver(userDB::uDB->databaseFile(),
                                IntegralSystems::header(55, static_cast<qint64>(largest.size())),
                                static_cast<qint64>(largest.size()), userDB::numberedColumns(largest));
        while (!saver.done()) {
            QElapsedTimer read;
            read.start();
            page.RefreshData(smallSystem.SS01_ID);
            longestNs = std::max(longestNs, read.nsecsElapsed());
            ++reads;
            emptyLists += page.grdSistemi()->rowCount() == 0 ? 1 : 0;
            benchmark::DoNotOptimize(page.grdColonne()->rowCount());
        }
        if (!saver.saved()) {
            state.SkipWithError("the largest system was not saved");
            break;
        }
    }
    state.counters["longest_read_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["reads"] = reads;
    state.counters["failed_reads"] = failedReads;
    state.counters["empty_lists"] = emptyLists;
}
BENCHMARK(BM_ReadsDuringTheLargestSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv);
}
