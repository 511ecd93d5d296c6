#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "platform/DateTime.h"

// Reading the archive page of draws. The page introduces every draw with a row marker; the text after a marker is
// one page row: a date cell ("... 14 dicembre 2021 ore 20:30</td>") followed by five cells of numbers and, when
// the page has them, five cells of extra numbers. The marker may stand on a span inside the date cell, on the date
// cell or on the row itself. Cells are read as a browser shows them: tags are matched by name in any letter case and
// whatever their attributes and spacing ("<TD align=\"center\">", "</td >"), character references are read, inline
// tags, comments and scripts show nothing of their own, and a table inside a cell is set apart. Each row is read
// once, and the page is split once, in a time that grows with its length alone. Plain functions, safe on any thread.
namespace DrawPage {

// The text that introduces each draw on the page.
inline constexpr char RowMarker[] = "testo_arancione";

// The page split at every marker a browser shows, in a tag or in the text, the markers removed: element 0 is the
// head of the page and never a draw, then one element per marker in page order (the newest draw first). The same
// words in a comment, a script or a style split nothing: a row commented out is no row. A page without a marker
// gives one element.
QStringList SplitRows(const QString& page);

// How the transfer of a page marked where the page ends.
enum class Transfer {
    // By itself (a length, the last chunk): a page cut short fails to arrive at all.
    Delimited,
    // Only by the server closing the connection: a page cut short arrives like a whole one.
    EndedByConnection,
};

// True when the page is known to be whole: always after a delimited transfer; after one that the connection ended,
// only when the page's own end (an end tag "</body>" or "</html>", never the same text in a comment, a script, CDATA
// or an attribute) stands after the last row that looks like a draw, whatever follows it. The page lists the newest
// draw first, so a cut loses the oldest draws, and no tag before the page's end can tell that the draws are over: a
// page may hold its draws in several tables, and a row may hold a table.
bool IsWhole(const QString& page, Transfer transfer);

// What a downloaded page gives the storing step.
enum class PageState {
    // The page holds no row marker.
    NoMarker,
    // The page may have been cut short: storing from it could pass over draws it did not bring.
    Cut,
    // The page holds the marker, but none of its rows reads as a draw.
    NoDraw,
    // The rows can be stored from.
    Ready,
};

struct Page {
    PageState state = PageState::NoMarker;
    // The page split into rows (SplitRows) when it is ready, else empty.
    QStringList rows;
};

// Reads a downloaded page as the storing step needs it.
Page ReadPage(const QString& page, Transfer transfer);

// The month number of an Italian month name, letter case ignored ("Maggio" gives 5); 0 for anything else.
qint64 MeseToNumero(const QString& name);

// The date cell of a page row as a browser shows it, for naming the row: its words, the weekday first, any white
// space (line breaks, tabs, indentation) read as one blank, at most 80 characters. The row's text up to its end
// stands in for the cell when the cell does not end.
QString DateText(const QString& row);

// The date, hour and minute of a page row (seconds 0); none when the date cell lacks a word, names an unknown
// month, or holds an impossible day or time. The cell holds the weekday, the day, the month's name, the year, one
// word not read and the time as hours:minutes, separated by any white space.
std::optional<DateTime> ReadDateTime(const QString& row);

// The five numbers and the five extra numbers of a row, each set ascending.
struct Numbers {
    std::array<qint64, 5> numeri{};
    // Five zeros when the row carries no extra numbers.
    std::array<qint64, 5> numeriExt{};
};

// The numbers of a page row: a cell's number is the leading number of the text it shows. A cell ends at its end
// tag, at the next cell, or with the row (its end, the next row, the end of its table), so the fifth number also
// reads when its cell is not closed ("<td>9</tr>"), and the row then has no extra numbers. None when the row has
// fewer than six cells, its numbers are not five different values from 1 to 55, or a cell of an extra number shows
// no number ("xx", nothing) or one outside 0 to 55. A row cut short by its transfer may read: only the page's end
// tells (IsWhole).
std::optional<Numbers> ReadNumbers(const QString& row);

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
NextDraw FindNextDraw(const QStringList& rows, qint64 from, const std::optional<DateTime>& last);

} // namespace DrawPage
