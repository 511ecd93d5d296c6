/*
 * Builds archive pages that differ in markup, each paired with the draws that should be stored
 * from it. A shape starts from the plain page and is edited as text, usually by finding a row
 * exactly as ArchivePageWriter::Row writes it and replacing or extending it. Such a replacement
 * does nothing when the text is not found, so the searched strings must follow the writer's
 * markup. Draws come oldest first, which makes back() the newest and size() - 2 the second row of
 * draws on the page. All() gathers the shapes with their expected draws, and StoredNumbers() gives
 * the text to compare.
 */
#include "PageShapes.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>

#include "SyncHarness.h"

namespace PageShapes {

namespace {

// The columns add up to 1 + 5 + 5 = 11, the width that a row spanning the whole table has to use.
const QString tableHead =
    QStringLiteral("<tr><th>Data</th><th colspan=\"5\">Numeri</th><th colspan=\"5\">Extra</th></tr>\n");

// The page with text put right after the row of the draw.
QByteArray afterRow(const std::vector<PageDraw>& draws, const PageDraw& draw, const QString& text) {
    // The row is both the search key and the start of its replacement, so the text lands behind it
    // and the row itself stays as it was. Two identical draws would both get the text.
    const QString row = ArchivePageWriter::Row(draw);
    return QString::fromUtf8(Plain(draws)).replace(row, row + text).toUtf8();
}

// A draw a day after the newest of draws: read from a row it would be stored first.
PageDraw laterThanAll(const std::vector<PageDraw>& draws) {
    // Needs at least one draw. Only the date changes; the numbers and the time of day are those of
    // the newest draw, so the copy makes a complete, believable row.
    PageDraw later = draws.back();
    later.when = DateTime(later.when.toQDateTime().addDays(1));
    return later;
}

// The page with the marker's span replaced: the date cell's opening written as opening instead, without the span.
QByteArray withTheMarkerOn(const QByteArray& page, const QString& opening, const QString& instead) {
    // The opening and the end tag of the span have to go together, or a stray "</span>" would stay
    // in the date cell. Searching for "</span> ore " with its spaces leaves the spans of the extra
    // numbers alone.
    return QString::fromUtf8(page)
        .replace(opening, instead)
        .replace(QStringLiteral("</span> ore "), QStringLiteral(" ore "))
        .toUtf8();
}

// The page with text put right after the end of its last table.
QByteArray belowTheTable(const QByteArray& page, const QByteArray& text) {
    // The 9 is the length of "</table>\n", line break included. The page must contain that text,
    // since a failed search gives -1 and the insertion would land at offset 8.
    const qsizetype end = page.lastIndexOf("</table>\n") + 9;
    return QByteArray(page).insert(end, text);
}

} // namespace

QByteArray Plain(const std::vector<PageDraw>& draws) {
    return pageOf(draws);
}

QByteArray WithSixCellRows(const std::vector<PageDraw>& draws, const std::vector<size_t>& places) {
    QString page = QString::fromUtf8(Plain(draws));
    for (const size_t place : places) {
        // A copy is changed because the row as first written, extras included, is still needed as
        // the search key.
        PageDraw shown = draws[place];
        shown.withExtras = false;
        // Without extras the row ends with its fifth number, so the "</td></tr>" replaced here
        // belongs to that cell: "<td>45</td></tr>" becomes "<td>45</tr>".
        page.replace(ArchivePageWriter::Row(draws[place]),
                     ArchivePageWriter::Row(shown).replace(QStringLiteral("</td></tr>"), QStringLiteral("</tr>")));
    }
    return page.toUtf8();
}

QByteArray WithFootnote(const QByteArray& page) {
    // The paragraph has the marker's class but lies outside any row, so the class alone must not
    // be taken for a draw.
    return belowTheTable(page, "<p class=\"nota testo_arancione\">I dati hanno valore informativo.</p>\n");
}

QByteArray WithFooterTable(const QByteArray& page) {
    // Here the class does sit in a table row, and the text even holds a year, but there is no draw
    // date and there are no numbers to read.
    return belowTheTable(page, "<table class=\"piede\"><tr><td class=\"testo_arancione\">Copyright 2021 Dorvane - "
                               "Tutti i diritti riservati</td></tr></table>\n");
}

QByteArray WithUpperCaseTags(const QByteArray& page) {
    // Group 1 keeps the slash of an end tag and group 2 is the name: "</td>" gives "/" and "td",
    // written back as "</TD>". Attributes are outside the match and keep their case.
    static const QRegularExpression tagName(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)"));
    QString text = QString::fromUtf8(page);
    QString upper;
    qsizetype from = 0;
    // The text is rebuilt piece by piece: what lies between two matches is copied unchanged, then
    // the tag's start is written with its new name.
    for (QRegularExpressionMatchIterator it = tagName.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        upper += text.mid(from, match.capturedStart() - from) + QLatin1Char('<') + match.captured(1) +
                 match.captured(2).toUpper();
        from = match.capturedEnd();
    }
    // The text behind the last match belongs to no pass of the loop and has to be added here.
    return (upper + text.mid(from)).toUtf8();
}

QByteArray InTwoTables(const std::vector<PageDraw>& draws) {
    // The inserted text closes the first table and opens another without closing it; the page's
    // own "</table>" then ends the second one.
    return afterRow(draws, draws[draws.size() - 2],
                    QStringLiteral("</table>\n<h2>Archivio del 2021</h2>\n<table>\n") + tableHead);
}

QByteArray WithAdvertisementRow(const std::vector<PageDraw>& draws) {
    // The inner table brings its own row and cell ends, so a reader that stops at the first
    // "</tr>" would end the outer row too early.
    return afterRow(draws, draws[draws.size() - 2],
                    QStringLiteral("<tr><td colspan=\"11\"><table class=\"pubblicita\"><tr><td>Gioca con "
                                   "moderazione</td></tr></table><table></table></td></tr>\n"));
}

QByteArray WithTableInTheOldestRow(const std::vector<PageDraw>& draws) {
    const QString row = ArchivePageWriter::Row(draws.front());
    // Extra numbers are wrapped in spans, so this text matches plain number cells only. The fifth
    // number must differ from the other four, or their cells would change as well.
    const QString fifth = QStringLiteral("<td>%1</td>").arg(draws.front().numeri[4]);
    QString changed = row;
    changed.replace(fifth, QStringLiteral("<td>%1<table></table></td>").arg(draws.front().numeri[4]));
    // The changed row is put back as a whole, because other rows may hold a cell with the same
    // number that must stay untouched.
    return QString::fromUtf8(Plain(draws)).replace(row, changed).toUtf8();
}

QByteArray WithEndInACommentBetweenRows(const std::vector<PageDraw>& draws) {
    // A reader that took the commented end for the real one would stop after two draws and miss
    // the older ones.
    return afterRow(draws, draws[draws.size() - 2], QStringLiteral("<!-- </body></html> -->\n"));
}

QByteArray WithEndInAScriptBetweenRows(const std::vector<PageDraw>& draws) {
    // Placed behind the newest row, so that believing the script's text would leave a single draw.
    return afterRow(draws, draws.back(),
                    QStringLiteral("<script>document.write(\"</td></tr></table></body></html>\");</script>\n"));
}

QByteArray WithNestedFirstNumber(const QByteArray& levels) {
    // The levels stand directly before the 4, inside its cell, so the number is found only by
    // reading through all of them. The text stops at "</table>", with no end of body or document.
    return "<table><tr><td class=\"testo_arancione\">Sabato 18 dicembre 2021 ore 20:30</td><td>" + levels +
           "4</td><td>12</td><td>23</td><td>34</td><td>45</td></tr></table>";
}

QByteArray WithEndInACommentInTheOldestRow(const std::vector<PageDraw>& draws) {
    const QString row = ArchivePageWriter::Row(draws.front());
    const QString fifth = QStringLiteral("<td>%1</td>").arg(draws.front().numeri[4]);
    QString changed = row;
    // The comment follows the number within the cell, so the cell's visible text is still the
    // number alone.
    changed.replace(fifth, QStringLiteral("<td>%1<!-- </html> --></td>").arg(draws.front().numeri[4]));
    return QString::fromUtf8(Plain(draws)).replace(row, changed).toUtf8();
}

QByteArray WithEndInACommentAfterTheEnd(const QByteArray& page) {
    // The page's real end is no longer the last thing in the text, and the last "</html>" is one
    // that does not count.
    return page + "<!-- </html> -->\n<script>var fine = '</body></html>';</script>\n";
}

QByteArray WithACommentedOutRowBetweenRows(const std::vector<PageDraw>& draws) {
    // The expected draws do not include this one, so reading the commented row shows up as an
    // additional draw, newer than the rest.
    return afterRow(draws, draws[draws.size() - 2],
                    QStringLiteral("<!-- ") + ArchivePageWriter::Row(laterThanAll(draws)) + QStringLiteral(" -->\n"));
}

QByteArray WithACommentedOutRowAfterTheEnd(const std::vector<PageDraw>& draws) {
    return Plain(draws) + "<!-- " + ArchivePageWriter::Row(laterThanAll(draws)).toUtf8() + " -->\n";
}

QByteArray WithTheMarkerOnTheRow(const QByteArray& page) {
    // The search starts at "<tr>" because the class moves up to that tag; the date cell is left
    // with a bare "<td>".
    return withTheMarkerOn(page, QStringLiteral("<tr><td><span class=\"testo_arancione\">"),
                           QStringLiteral("<tr class=\"testo_arancione\"><td>"));
}

QByteArray WithTheMarkerOnTheDateCell(const QByteArray& page) {
    // This search leaves "<tr>" out, so the row's tag stays bare and only the cell takes the
    // class.
    return withTheMarkerOn(page, QStringLiteral("<td><span class=\"testo_arancione\">"),
                           QStringLiteral("<td class=\"testo_arancione\">"));
}

QByteArray WithAGreaterThanInTheMarkersTag(const QByteArray& page) {
    // A reader that ended the tag at the first '>' would put ' 20 del giorno">' in front of the
    // date.
    return QString::fromUtf8(page)
        .replace(QStringLiteral("<span class=\"testo_arancione\">"),
                 QStringLiteral("<span class=\"testo_arancione\" title=\"ore > 20 del giorno\">"))
        .toUtf8();
}

QByteArray WithNumbersWrittenAsReferences(const QByteArray& page) {
    // Only the five plain number cells match; the extras have a span between "<td>" and the digits
    // and are handled by the second pattern.
    static const QRegularExpression number(QStringLiteral("<td>(\\d+)</td>"));
    static const QRegularExpression extra(QStringLiteral("(color:#088796\">)(\\d+)(</span>)"));
    // The name runs straight into the digits, as in "&nbsp12", so it has to be recognised without
    // its ";" and the number read without the space it leaves.
    QString text = QString::fromUtf8(page).replace(number, QStringLiteral("<td>&nbsp\\1</td>"));
    QString written;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = extra.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copying up to the start of group 2 keeps the span's opening tag; the digits alone are
        // replaced, and the "</span>" is copied by the next pass or by the tail.
        written += text.mid(from, match.capturedStart(2) - from);
        for (const QChar digit : match.captured(2)) {
            // The digit's character code is written, not its value: a 9 is code 57, so its
            // reference ends in "57;".
            written += QStringLiteral("&#0000000000%1;").arg(digit.unicode());
        }
        from = match.capturedEnd(2);
    }
    return (written + text.mid(from)).toUtf8();
}

QByteArray WithAnExtraNumberShowing(const std::vector<PageDraw>& draws, size_t place, const QString& text) {
    const QString row = ArchivePageWriter::Row(draws[place]);
    // The whole cell is rebuilt as the writer gives it, so the span disappears along with the
    // number. The first extra must differ from the row's other extras for just one cell to change.
    const QString extra =
        QStringLiteral("<td><span style=\"color:#088796\">%1</span></td>").arg(draws[place].numeriExt[0]);
    // The row is copied for the inner replacement because the original is also the search key.
    return QString::fromUtf8(Plain(draws))
        .replace(row, QString(row).replace(extra, QStringLiteral("<td>%1</td>").arg(text)))
        .toUtf8();
}

QByteArray WithADoubleEscapedScriptBetweenRows(const std::vector<PageDraw>& draws) {
    // The inner "<script>" after "<!--" makes the first "</script>" part of the script's text.
    // Closing the script there would expose "</body></html>" as real tags and lose the older
    // draws.
    return afterRow(draws, draws[draws.size() - 2],
                    QStringLiteral("<script><!-- document.write('<script></script></body></html>'); --></script>\n"));
}

QByteArray WithEndInCdataBetweenRows(const std::vector<PageDraw>& draws) {
    // Inside svg the section runs to "]]>", so the tags before it are text. Ending it at the first
    // '>' would let the row, table and page ends through.
    return afterRow(draws, draws[draws.size() - 2],
                    QStringLiteral("<svg><![CDATA[ </td></tr></table></body></html> ]]></svg>\n"));
}

QByteArray WithMarkedExtras(const QByteArray& page) {
    // The date cell's span begins with a class and not a style, so this search finds only the
    // extras. Each row then has several marked cells, and only one of them holds a date.
    return QString::fromUtf8(page)
        .replace(QStringLiteral("<td><span style"), QStringLiteral("<td class=\"testo_arancione\"><span style"))
        .toUtf8();
}

QByteArray WithTheMarkerInsideNumberCells(const QByteArray& page) {
    // A 20 becomes "2", then "0" in a span of its own, and must still be read as one number. The
    // marker's name sits unquoted in a title, not in a class. One-digit numbers do not match and
    // stay as they are.
    static const QRegularExpression twoDigits(QStringLiteral("<td>(\\d)(\\d)</td>"));
    static const QRegularExpression twoDigitExtra(QStringLiteral("(color:#088796\">)(\\d)(\\d)</span>"));
    // The extras' replacement writes "</span>" twice, once for the new inner span and once for the
    // outer one that the pattern consumed.
    return QString::fromUtf8(page)
        .replace(twoDigits, QStringLiteral("<td>\\1<span title=testo_arancione>\\2</span></td>"))
        .replace(twoDigitExtra, QStringLiteral("\\1\\2<span title=testo_arancione>\\3</span></span>"))
        .toUtf8();
}

QByteArray WithMarkedFirstNumbersInUnclosedCells(const std::vector<PageDraw>& draws) {
    QString page = QString::fromUtf8(Plain(draws));
    for (const PageDraw& draw : draws) {
        PageDraw shown = draw;
        // With the extras gone, the row holds just the date and the five numbers.
        shown.withExtras = false;
        // Removing the ends of all cells means that a cell is closed only by the next "<td>" or by
        // "</tr>".
        QString row = ArchivePageWriter::Row(shown).remove(QStringLiteral("</td>"));
        // The first "<td>" opens the date cell, the second the first number's.
        row.replace(row.indexOf(QStringLiteral("<td>"), 1), 4, QStringLiteral("<td class=\"testo_arancione\">"));
        // The key is the row with its extras as Plain() wrote it, not the shortened one.
        page.replace(ArchivePageWriter::Row(draw), row);
    }
    return page.toUtf8();
}

QByteArray WithTheMarkerWrittenAsAReference(const QByteArray& page) {
    // Reference 95 is the underscore, so the class equals the marker only once attribute values
    // are decoded; a search of the raw text finds nothing.
    return QByteArray(page).replace("class=\"testo_arancione\"", "class=\"testo&#95;arancione\"");
}

QByteArray WithARowInSvgCdataBetweenRows(const std::vector<PageDraw>& draws) {
    // Inside the section the row's tags are only characters. The row is complete and has the
    // newest date, so mistaking it for markup would add a draw.
    return afterRow(draws, draws[draws.size() - 2],
                    QStringLiteral("<svg><![CDATA[ ") + ArchivePageWriter::Row(laterThanAll(draws)) +
                        QStringLiteral(" ]]></svg>\n"));
}

QByteArray WithAnSvgStyleNamingTheMarker(const std::vector<PageDraw>& draws) {
    // In svg a style's content is tokenized like other markup, and the CDATA section keeps the
    // rule as plain text. That text names the class without giving it to any element.
    const QString icon = QStringLiteral("<svg width=\"12\" height=\"12\"><style><![CDATA[.testo_arancione{fill:#f80}]]>"
                                        "</style><circle cx=\"6\" cy=\"6\" r=\"5\"/></svg>");
    // The icon between the rows has to go in first: afterRow() looks for a row as the writer gives
    // it, and the icons put into the date cells change every row.
    return QString::fromUtf8(afterRow(draws, draws[draws.size() - 2], icon + QLatin1Char('\n')))
        .replace(QStringLiteral("<td><span class=\"testo_arancione\">"),
                 QStringLiteral("<td>") + icon + QStringLiteral("<span class=\"testo_arancione\">"))
        .toUtf8();
}

QByteArray WithARowInsideBetweenRows(const std::vector<PageDraw>& draws, const QString& opening,
                                     const QString& closing) {
    // The opening and closing texts surround one whole row, so the element around it decides alone
    // whether the row counts.
    return afterRow(draws, draws[draws.size() - 2],
                    opening + ArchivePageWriter::Row(laterThanAll(draws)) + closing + QLatin1Char('\n'));
}

QByteArray WithARowInsideBelowTheTable(const std::vector<PageDraw>& draws, const QString& opening,
                                       const QString& closing) {
    // Below the draw table a bare row would belong to no table, so this one brings its own; the
    // surrounding element is then the only reason not to read it.
    return belowTheTable(Plain(draws),
                         (opening + QStringLiteral("<table>") + ArchivePageWriter::Row(laterThanAll(draws)) +
                          QStringLiteral("</table>") + closing + QLatin1Char('\n'))
                             .toUtf8());
}

QByteArray WithNulBetweenDigits(const QByteArray& page) {
    static const QRegularExpression twoDigits(QStringLiteral("<td>(\\d)(\\d)</td>"));
    // The NUL is joined as a QChar because a C string would end at it. A 45 becomes "4", U+0000,
    // "5" and is expected to be stored as 45. The result has to travel with its length for the
    // same reason.
    return QString::fromUtf8(page)
        .replace(twoDigits, QStringLiteral("<td>\\1") + QChar(0) + QStringLiteral("\\2</td>"))
        .toUtf8();
}

QByteArray WithExtraCellsInstead(const std::vector<PageDraw>& draws, const std::vector<size_t>& places,
                                 const QString& cells) {
    QString page = QString::fromUtf8(Plain(draws));
    for (const size_t place : places) {
        PageDraw shown = draws[place];
        shown.withExtras = false;
        const QString row = ArchivePageWriter::Row(shown);
        // The cells go in before the last "</tr>", behind the properly closed fifth number.
        // Passing one cell spanning five columns or five empty cells thus keeps the row's width.
        page.replace(ArchivePageWriter::Row(draws[place]),
                     QString(row).insert(row.lastIndexOf(QStringLiteral("</tr>")), cells));
    }
    return page.toUtf8();
}

// Needs at least four draws, as places up to 3 are used.
std::vector<Shape> All(const std::vector<PageDraw>& draws) {
    // Built once, since several shapes start from it. The capitals are applied to this finished
    // page because the row edits search for lower-case tags.
    const QByteArray sixCells = WithSixCellRows(draws, {0, 2});
    const std::vector<PageDraw> sixCellsStored = WithoutExtras(draws, {0, 2});
    // A shape that expects the draws unchanged says that its markup must neither hide a draw nor
    // add one. Where rows lose their extras, the page and the expected draws must be given the
    // same places.
    return {
        {QStringLiteral("a plain page"), Plain(draws), draws},
        {QStringLiteral("a footnote"), WithFootnote(Plain(draws)), draws},
        {QStringLiteral("six-cell rows in the middle and at the end"), sixCells, sixCellsStored},
        {QStringLiteral("six-cell rows and a footnote"), WithFootnote(sixCells), sixCellsStored},
        {QStringLiteral("upper-case tags and six-cell rows"), WithUpperCaseTags(sixCells), sixCellsStored},
        {QStringLiteral("a footer table"), WithFooterTable(Plain(draws)), draws},
        {QStringLiteral("a row holding small tables"), WithAdvertisementRow(draws), draws},
        {QStringLiteral("rows in two tables"), InTwoTables(draws), draws},
        {QStringLiteral("a table inside the oldest row's cell"), WithTableInTheOldestRow(draws), draws},
        {QStringLiteral("a comment holding the page's end between rows"), WithEndInACommentBetweenRows(draws), draws},
        {QStringLiteral("a script writing the page's end between rows"), WithEndInAScriptBetweenRows(draws), draws},
        {QStringLiteral("a comment holding the page's end in the oldest row's cell"),
         WithEndInACommentInTheOldestRow(draws), draws},
        {QStringLiteral("a comment and a script holding the page's end after it"),
         WithEndInACommentAfterTheEnd(Plain(draws)), draws},
        {QStringLiteral("a commented-out row between rows"), WithACommentedOutRowBetweenRows(draws), draws},
        {QStringLiteral("a commented-out row after the page's end"), WithACommentedOutRowAfterTheEnd(draws), draws},
        {QStringLiteral("the marker on the row"), WithTheMarkerOnTheRow(Plain(draws)), draws},
        {QStringLiteral("the marker on the date cell"), WithTheMarkerOnTheDateCell(Plain(draws)), draws},
        {QStringLiteral("a '>' in the marker's tag"), WithAGreaterThanInTheMarkersTag(Plain(draws)), draws},
        {QStringLiteral("numbers written as references"), WithNumbersWrittenAsReferences(Plain(draws)), draws},
        {QStringLiteral("a double-escaped script between rows"), WithADoubleEscapedScriptBetweenRows(draws), draws},
        {QStringLiteral("CDATA holding the page's end between rows"), WithEndInCdataBetweenRows(draws), draws},
        {QStringLiteral("extras carrying the marker's class"), WithMarkedExtras(Plain(draws)), draws},
        {QStringLiteral("the marker in a span inside the number cells"), WithTheMarkerInsideNumberCells(Plain(draws)),
         draws},
        {QStringLiteral("the first number cell carrying the class, cells unclosed"),
         WithMarkedFirstNumbersInUnclosedCells(draws), WithoutExtras(draws, {0, 1, 2, 3})},
        {QStringLiteral("the marker written with a reference"), WithTheMarkerWrittenAsAReference(Plain(draws)), draws},
        {QStringLiteral("a row inside svg CDATA between rows"), WithARowInSvgCdataBetweenRows(draws), draws},
        {QStringLiteral("an svg style naming the class in date cells and between rows"),
         WithAnSvgStyleNamingTheMarker(draws), draws},
        {QStringLiteral("a row inside a template between rows"),
         WithARowInsideBetweenRows(draws, QStringLiteral("<template>"), QStringLiteral("</template>")), draws},
        {QStringLiteral("a row inside a noscript between rows"),
         WithARowInsideBetweenRows(draws, QStringLiteral("<noscript>"), QStringLiteral("</noscript>")), draws},
        {QStringLiteral("a row inside a select below the table"),
         WithARowInsideBelowTheTable(draws, QStringLiteral("<select>"), QStringLiteral("</select>")), draws},
        {QStringLiteral("NUL between digits"), WithNulBetweenDigits(Plain(draws)), draws},
        {QStringLiteral("extras not there in one cell spanning five"),
         WithExtraCellsInstead(draws, {1, 3}, QStringLiteral("<td colspan=\"5\">non disponibili</td>")),
         WithoutExtras(draws, {1, 3})},
        {QStringLiteral("five empty extra spans"),
         WithExtraCellsInstead(draws, {0, 2},
                               QStringLiteral("<td><span style=\"color:#088796\"></span></td>").repeated(5)),
         WithoutExtras(draws, {0, 2})},
    };
}

// The list is taken by value, so the caller's draws keep their extras. Places are not checked and
// must lie within the list.
std::vector<PageDraw> WithoutExtras(std::vector<PageDraw> draws, const std::vector<size_t>& places) {
    for (const size_t place : places) {
        // Only the flag changes; the extra numbers stay in the draw, and StoredNumbers() ignores
        // them because of the flag.
        draws[place].withExtras = false;
    }
    return draws;
}

QString StoredNumbers(const PageDraw& draw) {
    std::array<int, 5> numeri = draw.numeri;
    // A draw without extras counts as five zeros, so the text always has ten numbers: 45 4 12 34
    // 23 without extras gives "4|12|23|34|45|0|0|0|0|0".
    std::array<int, 5> extras = draw.withExtras ? draw.numeriExt : std::array<int, 5>{};
    // The two sets are sorted apart so that they do not mix, and before the loop below, whose list
    // takes copies of them.
    std::sort(numeri.begin(), numeri.end());
    std::sort(extras.begin(), extras.end());
    QStringList texts;
    for (const std::array<int, 5>& five : {numeri, extras}) {
        for (const int number : five) {
            texts << QString::number(number);
        }
    }
    return texts.join(QLatin1Char('|'));
}

} // namespace PageShapes
