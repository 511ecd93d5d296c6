// The saved-systems page read on the main thread while a worker saves the largest system (every column of the 55
// numbers, 3,478,761 columns) on a connection of its own, as the creation page's saver does: the page reloads its
// list and selects a system of 3 columns again and again until the save ends. longest_read_ms is the longest such
// read held the main thread; failed_reads counts the reads the page told as unreadable. Each run works on a fresh
// copy of the shipped user database.
#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "IntegralSystems.h"

#include <QElapsedTimer>

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "saved/contSistemiSalvati.h"
#include "ui/mFunz.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

void BM_ReadsDuringTheLargestSave(benchmark::State& state) {
    const IntegralSystems::Columns largest = IntegralSystems::columns(55);
    const IntegralSystems::Columns small(largest.begin(), largest.begin() + 3);
    qint64 longestNs = 0;
    int reads = 0;
    int failedReads = 0;
    for (auto _ : state) {
        BenchDatabases::UserDatabaseCopy database;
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
        std::atomic<bool> saved{false};
        std::thread saver([&] {
            DbSQLite db;
            db.setDatabaseFile(userDB::uDB->databaseFile());
            SS01_SISTEMI header = IntegralSystems::header(55, static_cast<qint64>(largest.size()));
            if (!db.Connect() ||
                !userDB::saveSystem(db, header, header.SS01_TOT_COLONNE, userDB::numberedColumns(largest)))
                state.SkipWithError("the largest system was not saved");
            saved.store(true, std::memory_order_release);
        });
        while (!saved.load(std::memory_order_acquire)) {
            QElapsedTimer read;
            read.start();
            page.RefreshData(smallSystem.SS01_ID);
            longestNs = std::max(longestNs, read.nsecsElapsed());
            ++reads;
            benchmark::DoNotOptimize(page.grdColonne()->rowCount());
        }
        saver.join();
    }
    state.counters["longest_read_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["reads"] = reads;
    state.counters["failed_reads"] = failedReads;
}
BENCHMARK(BM_ReadsDuringTheLargestSave)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv);
}
