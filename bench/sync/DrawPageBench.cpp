// Reading a downloaded page of draws: the parse into rows on the sync window's worker, with the parser's peak memory
// counted, and what the main thread does with the rows: taking them over, then the storing step's first walk over a
// page whose draws are all stored already, which looks at every row. Pages of 3,000 and 20,000 rows in the shapes HTML
// lets a page take: the main thread's part must stay within 50 ms, whatever the shape. Pages that aim at the parser's
// memory, at the size of the largest reply taken, show that the limits keep it under 500 MB, and so does one marked
// row whose cell nests its elements a million deep: run each size in a process of its own
// (--benchmark_filter=BM_ReadNestedElementsOnTheWorker/1000000) for a peak of its own.

#include "ArchivePageWriter.h"
#include "ProcessMemory.h"
#include "SyntheticDraws.h"
#include "sync/ClsHttp.h"
#include "sync/DrawPage.h"
#include "sync/PageTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

enum Shape {
    Plain,
    CommentPerRow,
    ReferencesPerCell,
    MarkerInEveryAttribute,
    BangCommentPerRow,
    ScriptPerRow,
    CommentedOutRowPerRow
};

const char* const shapeNames[] = {"plain",
                                  "a comment per row",
                                  "&igrave; &nbsp; and an unknown name per cell",
                                  "the marker in every attribute",
                                  "a comment closed by --!> per row",
                                  "a script per row",
                                  "a commented-out row per row"};

// rows synthetic draws from 2000 on, oldest first, as a page shows them.
std::vector<PageDraw> drawsOf(int rows) {
    std::vector<PageDraw> draws;
    for (const SyntheticArchive::Draw& made : SyntheticArchive::MakeDraws(rows, 45, DateTime(2000, 1, 1), 0)) {
        PageDraw draw;
        draw.when = made.when();
        std::copy(made.numeri.begin(), made.numeri.end(), draw.numeri.begin());
        std::copy(made.extra.begin(), made.extra.end(), draw.numeriExt.begin());
        draws.push_back(draw);
    }
    return draws;
}

// The row of a draw in the shape asked, followed by what the shape puts between rows.
QString rowIn(Shape shape, const PageDraw& draw) {
    QString row = ArchivePageWriter::Row(draw);
    switch (shape) {
    case Plain:
        return row;
    case CommentPerRow:
        return row + QStringLiteral("<!-- riga -->\n");
    case ReferencesPerCell:
        return row.replace(QStringLiteral("</td>"), QStringLiteral("&nbsp;&igrave;&nonnoto;</td>"));
    case MarkerInEveryAttribute:
        return row.replace(QStringLiteral("<tr>"), QStringLiteral("<tr class=\"testo_arancione\">"))
            .replace(QStringLiteral("<td>"), QStringLiteral("<td class=\"testo_arancione\">"))
            .replace(QStringLiteral("<span style"), QStringLiteral("<span title=\"testo_arancione\" style"));
    case BangCommentPerRow:
        return row + QStringLiteral("<!-- riga --!>\n");
    case ScriptPerRow:
        return row + QStringLiteral("<script><!-- document.write('<script></script></body></html>'); --></script>\n");
    case CommentedOutRowPerRow:
        return row + QStringLiteral("<!-- ") + row + QStringLiteral(" -->\n");
    }
    return row;
}

// The page of rows draws in the shape asked, newest first.
QByteArray pageOf(Shape shape, int rows) {
    const std::vector<PageDraw> draws = drawsOf(rows);
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Archivio estrazioni"
                                  "</title></head>\n<body>\n<table>\n");
    for (auto draw = draws.rbegin(); draw != draws.rend(); ++draw) {
        page += rowIn(shape, *draw);
    }
    return (page + QStringLiteral("</table>\n</body></html>")).toUtf8();
}

void label(benchmark::State& state) {
    state.SetLabel(shapeNames[state.range(0)]);
    state.counters["rows"] = double(state.range(1));
}

constexpr double kMegabyte = 1024.0 * 1024.0;

// The worker's part: the page parsed and its rows read, as a page that the connection ended. The parser's peak
// memory is counted.
void BM_ReadPageOnTheWorker(benchmark::State& state) {
    const QByteArray page = pageOf(Shape(state.range(0)), int(state.range(1)));
    PageTree::Memory memory;
    for (auto _ : state) {
        const DrawPage::Page read = DrawPage::ReadPage(page, DrawPage::Transfer::EndedByConnection, &memory);
        if (read.state != DrawPage::PageState::Ready) {
            state.SkipWithError("the page does not read");
            break;
        }
        benchmark::DoNotOptimize(read.rows.size());
    }
    label(state);
    state.counters["page_MB"] = double(page.size()) / kMegabyte;
    state.counters["parser_peak_MB"] = double(memory.peak()) / kMegabyte;
    state.counters["work_share"] = memory.work().peakShare();
}

// The main thread's part when the rows come back: they replace the rows of the window's last run, which go.
void BM_TakeTheRowsOnTheMainThread(benchmark::State& state) {
    const DrawPage::Page read =
        DrawPage::ReadPage(pageOf(Shape(state.range(0)), int(state.range(1))), DrawPage::Transfer::EndedByConnection);
    for (auto _ : state) {
        state.PauseTiming();
        QList<DrawPage::Row> estrazioni = read.rows;
        estrazioni.detach();
        DrawPage::Page next = read;
        next.rows.detach();
        state.ResumeTiming();
        estrazioni = std::move(next.rows);
        benchmark::DoNotOptimize(estrazioni.size());
    }
    label(state);
}

// The storing step's first tick on the main thread when every draw of the page is stored already: every row looked
// at, none taken.
void BM_WalkAStoredPageOnTheMainThread(benchmark::State& state) {
    const int rows = int(state.range(1));
    const QList<DrawPage::Row> pageRows =
        DrawPage::ReadPage(pageOf(Shape(state.range(0)), rows), DrawPage::Transfer::EndedByConnection).rows;
    const DateTime newest = drawsOf(rows).back().when;
    for (auto _ : state) {
        const DrawPage::NextDraw next = DrawPage::FindNextDraw(pageRows, pageRows.size() - 1, newest);
        if (next.draw || !next.skipped.isEmpty()) {
            state.SkipWithError("a row was taken or named");
            break;
        }
    }
    label(state);
}

void shapesAndSizes(benchmark::internal::Benchmark* benchmark) {
    for (int shape = Plain; shape <= CommentedOutRowPerRow; ++shape) {
        for (const int rows : {3000, 20000}) {
            benchmark->Args({shape, rows});
        }
    }
}

BENCHMARK(BM_ReadPageOnTheWorker)->Apply(shapesAndSizes)->Unit(benchmark::kMillisecond);

// Rows whose cells and rows are never closed, as a careless page writes them: the tree builder nests each row in the
// last cell of the row before, so that every cell holds all the rows below it. Reading them must not take longer
// than the same rows written one after another.
void BM_ReadNestedRowsOnTheWorker(benchmark::State& state) {
    const QByteArray page = QByteArray("<table><tr><td class=\"testo_arancione\">Sabato 18 dicembre 2021 ore 20:30")
                                .repeated(state.range(0));
    PageTree::Memory memory;
    for (auto _ : state) {
        const DrawPage::Page read = DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory);
        if (read.state != DrawPage::PageState::NoDraw) {
            state.SkipWithError("the rows do not read as rows without numbers");
            break;
        }
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["page_MB"] = double(page.size()) / kMegabyte;
    state.counters["parser_peak_MB"] = double(memory.peak()) / kMegabyte;
    state.counters["work_share"] = memory.work().peakShare();
}

BENCHMARK(BM_ReadNestedRowsOnTheWorker)->Arg(3000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One marked row whose number cell holds its digit inside spans nested as deep as the argument, left for the end of
// the cell to close (9 MB for a million and a half, within the largest reply taken): the parser keeps every
// level, and so does the walk while it stands in the deepest. The process's peak resident size is reported, with what
// the parser mapped of it.
void BM_ReadNestedElementsOnTheWorker(benchmark::State& state) {
    const int depth = int(state.range(0));
    const QByteArray page = "<table><tr><td class=\"testo_arancione\">Sabato 18 dicembre 2021 ore 20:30</td><td>" +
                            QByteArray("<span>").repeated(depth) + "4" +
                            "</td><td>12</td><td>23</td><td>34</td><td>45</td></tr></table>";
    PageTree::Memory memory;
    ProcessMemory::resetPeak();
    const double before = ProcessMemory::residentMegabytes();
    DrawPage::PageState read = DrawPage::PageState::NoMarker;
    for (auto _ : state) {
        read = DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state;
    }
    state.SetLabel(read == DrawPage::PageState::Ready           ? "read"
                   : read == DrawPage::PageState::Unreadable    ? "unreadable"
                   : read == DrawPage::PageState::NestedTooDeep ? "nested too deep"
                                                                : "other");
    state.counters["page_MB"] = double(page.size()) / kMegabyte;
    state.counters["resident_before_MB"] = before;
    state.counters["peak_resident_MB"] = ProcessMemory::peakResidentMegabytes();
    state.counters["parser_peak_MB"] = double(memory.peak()) / kMegabyte;
    state.counters["work_share"] = memory.work().peakShare();
}

BENCHMARK(BM_ReadNestedElementsOnTheWorker)
    ->Arg(1'000'000)
    ->Arg(1'500'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeTheRowsOnTheMainThread)->Apply(shapesAndSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAStoredPageOnTheMainThread)->Apply(shapesAndSizes)->Unit(benchmark::kMillisecond);

// Pages that aim at the parser's memory: the most tags or attributes a page of the largest size taken can hold.
enum Attack { TagEveryThreeBytes, VoidTagEveryFourBytes, CellEveryFourBytes, AttributeEveryThreeBytes, References };

const char* const attackNames[] = {"<p> every 3 bytes", "<br> every 4 bytes", "<td> every 4 bytes",
                                   "an attribute every 3 bytes", "&amp; every 5 bytes"};

QByteArray attackPage(Attack attack, qint64 bytes) {
    QByteArray unit;
    QByteArray head;
    switch (attack) {
    case TagEveryThreeBytes:
        unit = "<p>";
        break;
    case VoidTagEveryFourBytes:
        unit = "<br>";
        break;
    case CellEveryFourBytes:
        head = "<table><tr>";
        unit = "<td>";
        break;
    case AttributeEveryThreeBytes:
        // Names all different: the parser keeps one of each name per tag.
        for (int tag = 0; unit.size() < 4096; ++tag) {
            unit += "<i";
            for (int name = 0; name < 300; ++name) {
                unit += ' ' + QByteArray::number(name, 36);
            }
            unit += '>';
        }
        break;
    case References:
        unit = "&amp;";
        break;
    }
    QByteArray page = head;
    page.reserve(bytes);
    while (page.size() + unit.size() <= bytes) {
        page += unit;
    }
    return page;
}

// The parser's peak memory for a page of the largest size taken, and whether it was parsed within its budget.
void BM_ParserPeakOfAnAttack(benchmark::State& state) {
    const QByteArray page =
        attackPage(Attack(state.range(0)), qgetenv("ATTACK_BYTES").isEmpty() ? ClsHttp::kDefaultMaxReplyBytes
                                                                             : qgetenv("ATTACK_BYTES").toLongLong());
    PageTree::Memory memory;
    bool parsed = false;
    for (auto _ : state) {
        parsed =
            DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state != DrawPage::PageState::Unreadable;
    }
    state.SetLabel(attackNames[state.range(0)]);
    state.counters["page_MB"] = double(page.size()) / kMegabyte;
    state.counters["parsed"] = parsed ? 1 : 0;
    state.counters["parser_peak_MB"] = double(memory.peak()) / kMegabyte;
    state.counters["work_share"] = memory.work().peakShare();
}

BENCHMARK(BM_ParserPeakOfAnAttack)
    ->DenseRange(TagEveryThreeBytes, References)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
