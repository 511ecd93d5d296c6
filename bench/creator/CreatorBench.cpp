// A generation of all 55 numbers under guarantee 5 (3,478,761 columns in each stage) driven through the creation
// page, as the player starts it: the longest time the main thread's event loop went without running, from the
// press of "Elabora sistema" to the end of the run. The page must never wait on the engine's worker.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "creator/contCreaSistema.h"
#include "ui/CustButton.h"
#include "ui/mFunz.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

struct Stall {
    double longestMs = 0;
    double runMs = 0;
};

// Presses "Elabora sistema" and spins the event loop until the page has wound the run up. A 1 ms timer notes the
// gaps between its turns; the press itself counts as a gap too.
Stall runThroughThePage(contCreaSistema& page) {
    Stall stall;
    QElapsedTimer run;
    QElapsedTimer sinceLastTurn;
    QEventLoop loop;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        stall.longestMs = std::max(stall.longestMs, static_cast<double>(sinceLastTurn.nsecsElapsed()) / 1e6);
        sinceLastTurn.restart();
        if (!page.isGenerating())
            loop.quit();
    });
    run.start();
    sinceLastTurn.start();
    page.cmdElabora->Push();
    probe.start();
    loop.exec();
    stall.runMs = static_cast<double>(run.nsecsElapsed()) / 1e6;
    return stall;
}

void BM_RunAll55NumbersGuarantee5ThroughThePage(benchmark::State& state) {
    const mFunz::PresetDialogAnswers endMessage([](const mFunz::DialogRequest&) { return true; });
    contCreaSistema page;
    page.open();
    page.cmdSelTutti->Push();
    page.cboRiduzione->setCurrentIndex(0);
    Stall worst;
    for (auto _ : state) {
        // Every run rebuilds all four stages.
        page.bSistemaDaRiElaborare = true;
        const Stall stall = runThroughThePage(page);
        worst.longestMs = std::max(worst.longestMs, stall.longestMs);
        worst.runMs = std::max(worst.runMs, stall.runMs);
        state.SetIterationTime(stall.runMs / 1000);
    }
    state.counters["longest_stall_ms"] = worst.longestMs;
    state.counters["columns"] = static_cast<double>(page.Ridotte.size());
}
BENCHMARK(BM_RunAll55NumbersGuarantee5ThroughThePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
