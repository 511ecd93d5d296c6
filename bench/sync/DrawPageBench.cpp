// Reading a downloaded page of draws on the main thread: the page split into its rows and checked whole, then the
// first walk of the storing step over a page whose draws are all stored already, which reads every row. Pages of
// 3,000 and 20,000 rows, in the shapes HTML lets a page take: each step must stay within 50 ms, whatever the shape.

#include "ArchivePageWriter.h"
#include "SyntheticDraws.h"
#include "sync/DrawPage.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

enum Shape { Plain, CommentPerRow, BangCommentPerRow, MarkerOnTheRow, ScriptPerRow, CommentedOutRowPerRow };

const char* const shapeNames[] = {"plain",          "a comment per row", "a comment closed by --!> per row",
                                  "marker on <tr>", "a script per row",  "a commented-out row per row"};

// rows synthetic draws from 2000 on, oldest first, as a page shows them.
std::vector<PageDraw> drawsOf(int rows) {
    std::vector<PageDraw> draws;
    for (const SyntheticArchive::Draw& made : SyntheticArchive::MakeDraws(rows, 45, DateTime(2000, 1, 1), 0)) {
        PageDraw draw;
        const QStringList time = made.ora.split(QLatin1Char(':'));
        draw.when = DateTime(made.data.year(), made.data.month(), made.data.day(), time[0].toInt(), time[1].toInt());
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
    case BangCommentPerRow:
        return row + QStringLiteral("<!-- riga --!>\n");
    case MarkerOnTheRow:
        return row.replace(QStringLiteral("<tr><td><span class=\"testo_arancione\">"),
                           QStringLiteral("<tr class=\"testo_arancione\"><td><span>"));
    case ScriptPerRow:
        return row + QStringLiteral("<script><!-- document.write('<script></script></body></html>'); --></script>\n");
    case CommentedOutRowPerRow:
        return row + QStringLiteral("<!-- ") + row + QStringLiteral(" -->\n");
    }
    return row;
}

// The page of rows draws in the shape asked, newest first.
QString pageOf(Shape shape, int rows) {
    const std::vector<PageDraw> draws = drawsOf(rows);
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Archivio estrazioni"
                                  "</title></head>\n<body>\n<table>\n");
    for (auto draw = draws.rbegin(); draw != draws.rend(); ++draw) {
        page += rowIn(shape, *draw);
    }
    return page + QStringLiteral("</table>\n</body></html>");
}

void label(benchmark::State& state) {
    state.SetLabel(shapeNames[state.range(0)]);
    state.counters["rows"] = double(state.range(1));
}

// The download step: the page split into rows and checked whole, as a page that the connection ended.
void BM_ReadPage(benchmark::State& state) {
    const QString page = pageOf(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        const DrawPage::Page read = DrawPage::ReadPage(page, DrawPage::Transfer::EndedByConnection);
        if (read.state != DrawPage::PageState::Ready) {
            state.SkipWithError("the page does not read");
            break;
        }
        benchmark::DoNotOptimize(read.rows.size());
    }
    label(state);
}

// The storing step's first tick when every draw of the page is stored already: every row read, none taken.
void BM_WalkAStoredPage(benchmark::State& state) {
    const int rows = int(state.range(1));
    const QStringList pageRows =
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

BENCHMARK(BM_ReadPage)->Apply(shapesAndSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAStoredPage)->Apply(shapesAndSizes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
