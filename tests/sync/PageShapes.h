#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "ArchivePageWriter.h"

// Shapes that HTML allows an archive page to take around the same draws, for the tests of what a page stores.
// Every page lists the draws newest first; the draws are given oldest first.
namespace PageShapes {

// One shape: its page, and the draws that storing it whole gives, oldest first.
struct Shape {
    QString name;
    QByteArray page;
    std::vector<PageDraw> stored;
};

// The page as the archive service writes it.
QByteArray Plain(const std::vector<PageDraw>& draws);
// The rows of the draws at the given places (oldest first) have six cells: their fifth number has no end of cell
// and they show no extra numbers.
QByteArray WithSixCellRows(const std::vector<PageDraw>& draws, const std::vector<size_t>& places);
// A paragraph in the marker's colour below the draw table.
QByteArray WithFootnote(const QByteArray& page);
// A table below the draw table whose one cell, in the marker's colour, reads "Copyright ...".
QByteArray WithFooterTable(const QByteArray& page);
// Every tag name in capitals ("<TD>", "</TABLE>", "<SPAN STYLE=...>"); the texts and the marker as they were.
QByteArray WithUpperCaseTags(const QByteArray& page);
// The newest two draws in a table of their own (the month's), the others in a second one (the year's).
QByteArray InTwoTables(const std::vector<PageDraw>& draws);
// A row without a draw below the newest two draws, holding an advertisement's small table and an empty one.
QByteArray WithAdvertisementRow(const std::vector<PageDraw>& draws);
// An empty table inside the oldest row's fifth number cell, after the number.
QByteArray WithTableInTheOldestRow(const std::vector<PageDraw>& draws);
// A comment holding the page's end ("<!-- </body></html> -->") between the rows of the newest two draws and the others.
QByteArray WithEndInACommentBetweenRows(const std::vector<PageDraw>& draws);
// A script that writes the page's end, between the row of the newest draw and the others.
QByteArray WithEndInAScriptBetweenRows(const std::vector<PageDraw>& draws);
// A comment holding "</html>" inside the oldest row's fifth number cell, after the number.
QByteArray WithEndInACommentInTheOldestRow(const std::vector<PageDraw>& draws);
// A comment and a script holding "</html>" after the page's end.
QByteArray WithEndInACommentAfterTheEnd(const QByteArray& page);
// The row of a draw later than all the others commented out ("<!-- <tr>...</tr> -->"): between the rows of the newest
// two draws and the others, or after the page's end.
QByteArray WithACommentedOutRowBetweenRows(const std::vector<PageDraw>& draws);
QByteArray WithACommentedOutRowAfterTheEnd(const std::vector<PageDraw>& draws);
// The row marker on the row's own tag, "<tr class="testo_arancione"><td>Sabato 2 gennaio 2021 ore 20:30</td>...", or
// on the date cell's, "<td class="testo_arancione">...", instead of on a span inside the date cell.
QByteArray WithTheMarkerOnTheRow(const QByteArray& page);
QByteArray WithTheMarkerOnTheDateCell(const QByteArray& page);
// The marker's span with a '>' in another attribute: <span class="testo_arancione" title="ore > 20 del giorno">.
QByteArray WithAGreaterThanInTheMarkersTag(const QByteArray& page);
// Each number after "&nbsp" written without its ";", each digit of the extra numbers as a numeric reference with
// many leading zeros ("&#00000000057;" for a 9).
QByteArray WithNumbersWrittenAsReferences(const QByteArray& page);
// The cell of the first extra number of the draw at place (oldest first) showing text instead of its number.
QByteArray WithAnExtraNumberShowing(const std::vector<PageDraw>& draws, size_t place, const QString& text);
// A script of the old "document.write" pattern, "<!--" and an inner "<script>" holding the page's end, between the
// rows of the newest two draws and the others.
QByteArray WithADoubleEscapedScriptBetweenRows(const std::vector<PageDraw>& draws);
// An <svg> whose CDATA holds the page's end, between the rows of the newest two draws and the others.
QByteArray WithEndInCdataBetweenRows(const std::vector<PageDraw>& draws);
// Every extra-number cell carrying the marker's class: <td class="testo_arancione"><span ...>6</span></td>.
QByteArray WithMarkedExtras(const QByteArray& page);
// Every two-digit number written with its last digit in a span that carries the marker: 2<span title=...>0</span>.
QByteArray WithTheMarkerInsideNumberCells(const QByteArray& page);
// Rows without extra numbers and without any end of cell, their first number cell carrying the marker's class:
// <tr><td><span class="testo_arancione">...</span> ore 20:30<td class="testo_arancione">40<td>3...</tr>.
QByteArray WithMarkedFirstNumbersInUnclosedCells(const std::vector<PageDraw>& draws);
// The marker's class written with a character reference: class="testo&#95;arancione".
QByteArray WithTheMarkerWrittenAsAReference(const QByteArray& page);
// The row of a draw later than all the others inside an <svg>'s CDATA, between the rows of the newest two draws and
// the others.
QByteArray WithARowInSvgCdataBetweenRows(const std::vector<PageDraw>& draws);
// An svg icon whose style names the marker's class, in every date cell before the date and between the rows of the
// newest two draws and the others.
QByteArray WithAnSvgStyleNamingTheMarker(const std::vector<PageDraw>& draws);
// The row of a draw later than all the others inside an element whose content a browser never shows as rows:
// between the rows of the newest two draws and the others inside opening ... closing, or below the table.
QByteArray WithARowInsideBetweenRows(const std::vector<PageDraw>& draws, const QString& opening,
                                     const QString& closing);
QByteArray WithARowInsideBelowTheTable(const std::vector<PageDraw>& draws, const QString& opening,
                                       const QString& closing);
// Every two-digit number written with U+0000 between its digits, which a browser drops.
QByteArray WithNulBetweenDigits(const QByteArray& page);
// The rows of the draws at the given places (oldest first) show cells instead of their extra numbers.
QByteArray WithExtraCellsInstead(const std::vector<PageDraw>& draws, const std::vector<size_t>& places,
                                 const QString& cells);

// One marked row, the draw of Saturday 18 December 2021 at 20:30 (4 12 23 34 45), whose first number cell holds its
// digit inside `levels`, never closed.
QByteArray WithNestedFirstNumber(const QByteArray& levels);

// Every shape above, and the footnote with six-cell rows, over draws (at least four).
std::vector<Shape> All(const std::vector<PageDraw>& draws);

// The draws as stored when the rows at the given places show no extra numbers.
std::vector<PageDraw> WithoutExtras(std::vector<PageDraw> draws, const std::vector<size_t>& places);
// The numbers and the extra numbers that storing the draw gives, each set ascending: "n1|...|n5|e1|...|e5".
QString StoredNumbers(const PageDraw& draw);

} // namespace PageShapes
