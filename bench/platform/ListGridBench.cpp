// How fast a list grid shows every five-number column of 55 numbers, and how much memory it adds.

#include "AllColumnsSource.h"
#include "BenchApplication.h"
#include "ProcessMemory.h"
#include "platform/ListGrid.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>

#include <memory>

namespace {

std::shared_ptr<const AllColumnsSource> columns() {
    static const auto source = std::make_shared<const AllColumnsSource>();
    return source;
}

// Fills a new grid from the source, shows it, scrolls to the last row and paints what is visible.
void BM_ListGridShowAndScrollToEnd(benchmark::State& state) {
    const auto source = columns();
    double added = 0;
    for (auto _ : state) {
        const double before = ProcessMemory::residentMegabytes();
        ListGrid grid;
        grid.setColumnCount(5);
        grid.setColumnWidths(QStringLiteral("*,*,*,*,*"));
        grid.setDefaultRowHeight(24);
        grid.resize(400, 600);
        grid.setRowSource(source);
        grid.show();
        grid.grab();
        grid.scrollToBottom();
        grid.grab();
        benchmark::DoNotOptimize(grid.verticalScrollBar()->value());
        added = std::max(added, ProcessMemory::residentMegabytes() - before);
    }
    state.counters["rows"] = source->rowCount();
    state.counters["added_MB"] = added;
}
BENCHMARK(BM_ListGridShowAndScrollToEnd)->Unit(benchmark::kMillisecond);

// Repaints the last screenful of a grid already showing every column.
void BM_ListGridRepaintAtEnd(benchmark::State& state) {
    ListGrid grid;
    grid.setColumnCount(5);
    grid.setDefaultRowHeight(24);
    grid.resize(400, 600);
    grid.setRowSource(columns());
    grid.show();
    grid.scrollToBottom();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.viewport()->grab());
}
BENCHMARK(BM_ListGridRepaintAtEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv, [] { columns(); });
}
