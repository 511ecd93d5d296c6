// The creation page as the player drives it, on the largest systems: a generation of all 55 numbers under
// guarantee 5 (3,478,761 columns in each stage) with the longest time the main thread's event loop went without
// running; the grid showing those columns and scrolled to the end; and saving 142,506 and 3,478,761 columns.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTimer>

#include "ShippedUserDatabase.h"
#include "creator/contCreaSistema.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"
#include "ui/mFunz.h"
#include "ui/wNomeSistema.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

struct Stall {
    double longestMs = 0;
    double runMs = 0;
};

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs start(), then spins the event loop until finished() answers true. A 1 ms timer notes the gaps between its
// turns; start() itself counts as a gap too.
Stall watch(const std::function<void()>& start, const std::function<bool()>& finished) {
    Stall stall;
    QElapsedTimer run;
    QElapsedTimer sinceLastTurn;
    QEventLoop loop;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        stall.longestMs = std::max(stall.longestMs, static_cast<double>(sinceLastTurn.nsecsElapsed()) / 1e6);
        sinceLastTurn.restart();
        if (finished())
            loop.quit();
    });
    run.start();
    sinceLastTurn.start();
    start();
    probe.start();
    loop.exec();
    stall.runMs = static_cast<double>(run.nsecsElapsed()) / 1e6;
    return stall;
}

// Presses "Elabora sistema" and waits, spinning the event loop, until the page has wound the run up.
Stall runThroughThePage(contCreaSistema& page) {
    // Every run rebuilds all four stages.
    page.bSistemaDaRiElaborare = true;
    return watch([&page] { page.cmdElabora->Push(); }, [&page] { return !page.isGenerating(); });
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
        const double before = residentMegabytes();
        page.cmdVisualRidotto->Push();
        page.grdSistema->grab();
        page.grdSistema->scrollToBottom();
        page.grdSistema->grab();
        benchmark::DoNotOptimize(page.grdSistema->verticalScrollBar()->value());
        added = std::max(added, residentMegabytes() - before);
    }
    state.counters["rows"] = page.grdSistema->rowCount();
    state.counters["added_MB"] = added;
}
BENCHMARK(BM_GridShowsAllColumnsAndScrollsToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Salva sistema" on the columns of every number from 1 to the argument under guarantee 5, the proposed name
// confirmed, until the page has told the outcome; the longest stall of the event loop meanwhile.
void BM_SaveThroughThePage(benchmark::State& state) {
    ShippedUserDatabase database;
    if (!database.ready()) {
        state.SkipWithError("cannot open a copy of the user database");
        return;
    }
    contCreaSistema page;
    page.open();
    generate(page, static_cast<int>(state.range(0)));
    Stall worst;
    for (auto _ : state) {
        const Stall stall = watch(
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The end of every run and save is told in a message, answered at once here.
    const mFunz::PresetDialogAnswers messages([](const mFunz::DialogRequest&) { return true; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
