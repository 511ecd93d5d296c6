#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "platform/DateTime.h"
#include "sync/PageTree.h"

// Reading the archive page of draws. A draw is a table row of the page as a browser builds and shows it (PageTree,
// ShownRows): a <tr>, outside template contents and noscript, in a declarative shadow root where its host stands,
// that carries the row marker in an attribute of its own, of one of its cells or of any element inside one, or in the
// text a cell shows. The first cell that carries it is the date cell ("Giovedì 14 dicembre 2021 ore 20:30"), the
// first cell when the row carries it; the next five show the numbers and, when the page has them, the five after those
// the extra numbers: each cell read as the text a browser renders of it. The cells before the date cell (a contest
// number, a row counter) are not read. A marker anywhere else starts no row. Plain functions, safe on any thread;
// reading a page takes as long as parsing it, so the window has it read on a worker.
namespace DrawPage {

// The text that marks each draw's row.
inline constexpr char RowMarker[] = "testo_arancione";

// How the transfer of a page marked where the page ends.
enum class Transfer {
    // By itself (a length, the last chunk): a page cut short fails to arrive at all.
    Delimited,
    // Only by the server closing the connection: a page cut short arrives like a whole one.
    EndedByConnection,
};

// What a downloaded page gives the storing step.
enum class PageState {
    // The page holds no row that carries the marker.
    NoMarker,
    // The page may have been cut short: storing from it could pass over draws it did not bring. A page that the
    // connection ended is whole only when its own end (an end tag "</body>" or "</html>" that the tree builder acted
    // on) stands after the start of its last row that looks like a draw. The page lists the newest draw first, so a
    // cut loses the oldest draws, and no tag before the page's end can tell that the draws are over: a page may hold
    // its draws in several tables, and a row may hold a table.
    Cut,
    // The page holds marked rows, but none of them reads as a draw.
    NoDraw,
    // The page cannot be parsed and walked within the parser's memory budget (PageTree::Memory::kBudget), the system
    // refused the parser memory, its <noscript> content did not settle within the parses allowed
    // (PageTree::kNoscriptParses), or a declarative shadow root places its host's own children with a <slot>: which
    // rows it shows there is not read. No draw is stored.
    Unreadable,
    // The page nests its elements so deep that its parse spent more time than its size and the tree it was building
    // allowed (ParseWork): each element a page opens costs the parser as much as the depth it stands at, so such a
    // page would keep the reading busy for hours. The parse is ended there; no draw is stored.
    NestedTooDeep,
    // The rows can be stored from.
    Ready,
};

// The five numbers and the five extra numbers of a row, each set ascending.
struct Numbers {
    std::array<qint64, 5> numeri{};
    // Five zeros when the row carries no extra numbers.
    std::array<qint64, 5> numeriExt{};
};

// One marked row, read once when the page is read.
struct Row {
    // The text its date cell shows, any white space read as one blank, at most 80 characters.
    QString date;
    // The date, hour and minute the date cell shows (seconds 0): its words are the weekday, the day, the month's
    // name, the year, one word not read and the time as hours:minutes. None when a word is missing, the month is
    // unknown, the day or time is impossible, or the cell shows a list of options.
    std::optional<DateTime> when;
    // A cell's number is the leading number of the text it shows. None when the row has fewer than six cells from its
    // date cell on, its numbers are not five different values from 1 to 55, an extra number lies outside 0 to 55, some
    // of its extra cells show a number and others do not ("xx" beside four numbers), or a cell shows a list of
    // options. When none of them shows a number (no extra cells, empty ones, one saying the numbers are not there),
    // the extras are five zeros.
    std::optional<Numbers> numbers;
    // Whether the row shows no text at all.
    bool blank = true;
};

struct Page {
    PageState state = PageState::NoMarker;
    // The marked rows in page order (the newest draw first) after one empty element that stands for the page's head,
    // when the page is ready; else empty.
    QList<Row> rows;
};

// Reads a downloaded page as the storing step needs it. memory: where the parser takes its memory from (the bench
// measures it); the reading's own when none is given.
Page ReadPage(const QByteArray& utf8, Transfer transfer, PageTree::Memory* memory = nullptr);
Page ReadPage(const QString& page, Transfer transfer);

// The marked rows of a page after the head's element, whatever the page's state: for a reader that looks at the rows
// alone. Only the head's element when the page cannot be read.
QList<Row> ReadRows(const QString& page);

// The month number of an Italian month name, letter case ignored ("Maggio" gives 5); 0 for anything else.
qint64 MeseToNumero(const QString& name);

// The time of day as the archive stores it: "HH:MM:00".
QString TimeText(const DateTime& dateTime);

// A page row read completely: what storing a draw needs.
struct ParsedDraw {
    // Date, hour and minute of the draw.
    DateTime when;
    qint64 anno = 0;
    // The day of the draw at 00:00:00.
    DateTime data;
    // "HH:MM:00".
    QString ora;
    Numbers numbers;
};

// Where a walk down the page rows stopped.
struct NextDraw {
    // Index of the row of draw, or 0 when no row is left.
    qint64 index = 0;
    std::optional<ParsedDraw> draw;
    // Lines for the sync log: one per row passed by that is no draw, and last, when the walk stopped at a draw's row
    // that does not read whole, the line that names that draw (the index is then 0 and there is no draw).
    QStringList skipped;
};

// Walks the rows from index from down to 1 (the oldest draw first on a newest-first page) and stops at the first
// row later than last that reads completely. Rows not later than last are passed by without a word, and so is a
// row whose date cannot be read that lies below (is older than) one of them. A row later than last that reads a
// draw's date or its five numbers but not both stops the walk with no draw and a line naming it: every draw stored
// takes the next counter, so no newer draw may be stored before it. A row that reads neither is no draw: it is
// passed by with a line. Blank rows are passed by, and so are the page's head and foot: the rows above the first and
// below the last row that reads a draw's date or five numbers (a header, a footnote, a footer table that use the
// marker's colour).
NextDraw FindNextDraw(const QList<Row>& rows, qint64 from, const std::optional<DateTime>& last);

} // namespace DrawPage
