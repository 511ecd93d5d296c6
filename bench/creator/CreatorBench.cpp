// The creation page as the player drives it, on the largest systems: a generation of all 55 numbers under
// guarantee 5 (3,478,761 columns in each stage) with the longest time the main thread's event loop went without
// running; the grid showing those columns and scrolled to the end; and saving 142,506 and 3,478,761 columns.
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>

#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "ProcessMemory.h"
#include "StallWatch.h"
#include "creator/contCreaSistema.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"
#include "ui/mFunz.h"
#include "ui/wNomeSistema.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Presses "Elabora sistema" and waits, spinning the event loop, until the page has wound the run up.
Stall runThroughThePage(contCreaSistema& page) {
    // Every run rebuilds all four stages.
    page.bSistemaDaRiElaborare = true;
    return watchStall([&page] { page.cmdElabora->Push(); }, [&page] { return !page.isGenerating(); });
}

// A page with every number from 1 to count chosen and the reduction of guarantee 5, its run done.
void generate(contCreaSistema& page, int count) {
    page.cmdAzzera->Push();
    for (int n = 1; n <= count; ++n)
        page.oNumeri->SelezionaNumero(n);
    page.cboRiduzione->setCurrentIndex(0);
    runThroughThePage(page);
}

void BM_RunAll55NumbersGuarantee5ThroughThePage(benchmark::State& state) {
    contCreaSistema page;
    page.open();
    page.cmdSelTutti->Push();
    page.cboRiduzione->setCurrentIndex(0);
    Stall worst;
    for (auto _ : state) {
        const Stall stall = runThroughThePage(page);
        worst.longestMs = std::max(worst.longestMs, stall.longestMs);
        state.SetIterationTime(stall.runMs / 1000);
    }
    state.counters["longest_stall_ms"] = worst.longestMs;
    state.counters["columns"] = static_cast<double>(page.Ridotte.size());
}
BENCHMARK(BM_RunAll55NumbersGuarantee5ThroughThePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// "Visualizza sistema elaborato" on 3,478,761 columns, the grid shown, scrolled to the last row and painted.
void BM_GridShowsAllColumnsAndScrollsToTheEnd(benchmark::State& state) {
    contCreaSistema page;
    page.open();
    page.resize(1260, 719);
    page.show();
    generate(page, 55);
    double added = 0;
    for (auto _ : state) {
        page.grdSistema->deleteAllRows();
        const double before = ProcessMemory::residentMegabytes();
        page.cmdVisualRidotto->Push();
        page.grdSistema->grab();
        page.grdSistema->scrollToBottom();
        page.grdSistema->grab();
        benchmark::DoNotOptimize(page.grdSistema->verticalScrollBar()->value());
        added = std::max(added, ProcessMemory::residentMegabytes() - before);
    }
    state.counters["rows"] = page.grdSistema->rowCount();
    state.counters["added_MB"] = added;
}
BENCHMARK(BM_GridShowsAllColumnsAndScrollsToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Salva sistema" on the columns of every number from 1 to the argument under guarantee 5, the proposed name
// confirmed, until the page has told the outcome; the longest stall of the event loop meanwhile.
void BM_SaveThroughThePage(benchmark::State& state) {
    BenchDatabases::UserDatabaseCopy database;
    if (!database.ready()) {
        state.SkipWithError("cannot open a copy of the user database");
        return;
    }
    contCreaSistema page;
    page.open();
    generate(page, static_cast<int>(state.range(0)));
    Stall worst;
    for (auto _ : state) {
        const Stall stall = watchStall(
            [&page] {
                page.cmdSalvaSistema->Push();
                for (wNomeSistema* dialog : page.findChildren<wNomeSistema*>()) {
                    if (dialog->isVisible())
                        dialog->cmdSalva->Push();
                }
            },
            [&page] { return !page.isSaving(); });
        worst.longestMs = std::max(worst.longestMs, stall.longestMs);
        state.SetIterationTime(stall.runMs / 1000);
    }
    state.counters["longest_stall_ms"] = worst.longestMs;
    state.counters["columns"] = static_cast<double>(page.Ridotte.size());
}
BENCHMARK(BM_SaveThroughThePage)->Arg(30)->Arg(55)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The end of every run and save is told in a message, answered at once here.
    const mFunz::PresetDialogAnswers messages([](const mFunz::DialogRequest&) { return true; });
    return BenchApplication::run(argc, argv);
}
