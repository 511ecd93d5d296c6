// Reading a page whose one marked row holds, in its first number cell, its digit inside megabytes of elements that
// are never closed, in every shape that makes the parser walk its stack of open elements or its list of formatting
// elements once per element (the scope checks of blocks, lists and tables, the reopening of formatting elements
// before text, the adoption of misnested ones, foreign content, select), beside nested spans, which cost it nothing
// of the kind. Whether the page reads or is refused as nested too deep, the time per megabyte must stay close to the
// spans': the parse earns its time by its blocks and bytes (ParseWork). The parser's peak and the process's peak
// resident memory are counted: run each size in a process of its own for a peak of its own
// (--benchmark_filter='BM_ReadADeepPage/.*/8$'). A stop asked in the middle of the reading of the deepest page of
// each shape must end it within half a second.

#include "ProcessMemory.h"
#include "sync/DrawPage.h"
#include "sync/PageTree.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <chrono>
#include <iterator>
#include <thread>

namespace {

// What one level of each shape writes; the spans are the control.
const char* const shapes[] = {
    "<span>",
    "<div>",
    "<ul>",
    "<section>",
    "<center>",
    "<dl>",
    "<b>x",
    "<font>x",
    "<i><b>x",
    "<div><b>x",
    "<a><div>",
    "<nobr><div>",
    "<b><div>x</b>",
    "<em>x</div>",
    "<div></b>x",
    "<a>x</a><div>",
    "<a>x<div>",
    "<nobr>x",
    "<p><b>x",
    "<table><tr><td><b>x",
    "<td><table><tr>",
    "<object>",
    "<marquee>",
    "<svg><g>",
    "<ul><li>",
    "<dl><dd>",
    "<select><option>",
};

constexpr double kMegabyte = 1024.0 * 1024.0;

// The page of the shape, its nesting megabytes long.
QByteArray deepPage(int shape, int megabytes) {
    const QByteArray level(shapes[shape]);
    return "<table><tr><td class=\"testo_arancione\">Sabato 18 dicembre 2021 ore 20:30</td><td>" +
           level.repeated(qsizetype(megabytes * kMegabyte) / level.size()) +
           "4</td><td>12</td><td>23</td><td>34</td><td>45</td></tr></table>";
}

const char* outcomeOf(DrawPage::PageState state) {
    switch (state) {
    case DrawPage::PageState::Ready:
    case DrawPage::PageState::NoDraw:
        return "read";
    case DrawPage::PageState::NestedTooDeep:
        return "refused: nested too deep";
    case DrawPage::PageState::Unreadable:
        return "refused: unreadable";
    case DrawPage::PageState::NoMarker:
    case DrawPage::PageState::Cut:
        break;
    }
    return "other";
}

void BM_ReadADeepPage(benchmark::State& state) {
    const int shape = int(state.range(0));
    const QByteArray page = deepPage(shape, int(state.range(1)));
    PageTree::Memory memory;
    ProcessMemory::resetPeak();
    DrawPage::PageState read = DrawPage::PageState::NoMarker;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        read = DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetLabel(std::string(shapes[shape]) + " " + outcomeOf(read));
    state.counters["page_MB"] = double(page.size()) / kMegabyte;
    state.counters["ms_per_MB"] = seconds * 1000 / (double(page.size()) / kMegabyte);
    state.counters["parser_peak_MB"] = double(memory.peak()) / kMegabyte;
    state.counters["peak_resident_MB"] = ProcessMemory::peakResidentMegabytes();
    state.counters["work_share"] = memory.work().peakShare();
}

void shapesAndSizes(benchmark::internal::Benchmark* benchmark) {
    for (int shape = 0; shape < int(std::size(shapes)); ++shape) {
        for (const int megabytes : {1, 4, 8}) {
            benchmark->Args({shape, megabytes});
        }
    }
}

BENCHMARK(BM_ReadADeepPage)->Apply(shapesAndSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The reading of the 8 MB page on a worker, as the sync window has it read, stopped halfway through the time that
// a whole reading takes: the time from the stop to the reading's end.
void BM_StopInTheMiddleOfADeepPage(benchmark::State& state) {
    const int shape = int(state.range(0));
    const QByteArray page = deepPage(shape, 8);
    const auto whole = [&] {
        const auto start = std::chrono::steady_clock::now();
        PageTree::Memory memory;
        benchmark::DoNotOptimize(DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state);
        return std::chrono::steady_clock::now() - start;
    }();
    double stopToEnd = 0;
    for (auto _ : state) {
        PageTree::Memory memory;
        std::thread reading(
            [&] { benchmark::DoNotOptimize(DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state); });
        std::this_thread::sleep_for(whole / 2);
        const auto stopped = std::chrono::steady_clock::now();
        memory.stop();
        reading.join();
        stopToEnd = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
    }
    state.SetLabel(shapes[shape]);
    state.counters["whole_reading_ms"] = std::chrono::duration<double, std::milli>(whole).count();
    state.counters["stop_to_end_ms"] = stopToEnd * 1000;
    if (stopToEnd > 0.5) {
        state.SkipWithError("the reading went on more than half a second after the stop");
    }
}

BENCHMARK(BM_StopInTheMiddleOfADeepPage)
    ->DenseRange(0, int(std::size(shapes)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
