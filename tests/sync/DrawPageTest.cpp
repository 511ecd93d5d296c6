#include "sync/DrawPage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>

#include "Fixtures.h"
#include "PageRun.h"
#include "PageShapes.h"
#include "SyncHarness.h"

namespace {

using DrawPage::FindNextDraw;
using DrawPage::ReadRows;

using Five = std::array<qint64, 5>;

// The row of a page whose text goes on from inside the marker's attribute: <table><tr><td><span class="testo_arancione
// followed by afterMarker, which ends that attribute and goes on with the rest of the date cell and the cells.
DrawPage::Row rowOf(const QString& afterMarker) {
    const QList<DrawPage::Row> rows = ReadRows("<table><tr><td><span class=\"testo_arancione" + afterMarker);
    return rows.size() > 1 ? rows[1] : DrawPage::Row();
}

std::optional<DateTime> ReadDateTime(const QString& afterMarker) {
    return rowOf(afterMarker).when;
}

std::optional<DrawPage::Numbers> ReadNumbers(const QString& afterMarker) {
    return rowOf(afterMarker).numbers;
}

QString row(const QString& dateCell, const QString& cells) {
    return QStringLiteral("\">") + dateCell + QStringLiteral("</td>") + cells +
           QStringLiteral("</tr>\n<tr><td><span class=\"");
}

const QString fiveNumbers = QStringLiteral("<td>1</td><td>2</td><td>3</td><td>4</td><td>5</td>");

TEST(DrawPageTest, ThePageReadsItsMarkedRowsAfterTheHead) {
    const QList<DrawPage::Row> rows = ReadRows(readFixture("pagina_estrazioni.html"));
    ASSERT_EQ(rows.size(), 8);
    EXPECT_TRUE(rows[0].blank);
    EXPECT_EQ(rows[1].date, "Giovedì 16 dicembre 2021 ore 20:30");
    EXPECT_EQ(ReadRows("<html>no draws</html>").size(), 1);
    EXPECT_EQ(ReadRows("a testo_arancione").size(), 1) << "a marker outside a table row starts no row";
}

TEST(DrawPageTest, MonthNamesIgnoreLetterCaseOnly) {
    const std::pair<const char*, qint64> cases[] = {{"gennaio", 1},   {"Maggio", 5}, {"MAGGIO", 5},  {"settembre", 9},
                                                    {"dicembre", 12}, {"mag", 0},    {" maggio", 0}, {"", 0},
                                                    {"decembre", 0},  {"May", 0}};
    for (const auto& [name, month] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DrawPage::MeseToNumero(name), month);
    }
}

TEST(DrawPageTest, DateCellsReadOrFailAsAWhole) {
    struct Case {
        const char* cell;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"Sab 14 dicembre 2021</span> ore 20:30", DateTime(2021, 12, 14, 20, 30)},
        {"Sab  14     dicembre 2021</span>\n  ore\t9:05", DateTime(2021, 12, 14, 9, 5)},
        {"Sab 5 Marzo 2024</span> ore 20:30:15", DateTime(2024, 3, 5, 20, 30)},
        {"Sab 14 decembre 2021</span> ore 20:30", std::nullopt},
        {"Sab 31 febbraio 2021</span> ore 20:30", std::nullopt},
        {"Sab 14 dicembre 2021</span> ore 24:00", std::nullopt},
        {"Sab 14 dicembre 2021</span> ore 20.30", std::nullopt},
        {"Sab 14 dicembre 2021", std::nullopt},
        {"Sabato", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(ReadDateTime(row(c.cell, fiveNumbers)), c.expected);
    }
    EXPECT_EQ(ReadDateTime("\">Sab 14 dicembre 2021 ore 20:30"), DateTime(2021, 12, 14, 20, 30))
        << "a browser ends the cell with the page; only a page's own end tells whether it was cut";
}

TEST(DrawPageTest, NumbersAreSortedAndMustBeFiveDifferentFromOneToFiftyFive) {
    const QString extras = QStringLiteral("<td><span style=\"color:#088796\">50</span></td>"
                                          "<td><span style=\"color:#088796\"> 2</span></td>"
                                          "<td><span style=\"color:#088796\">33</span></td>"
                                          "<td><span style=\"color:#088796\">8</span></td>"
                                          "<td><span style=\"color:#088796\">21</span></td>");
    struct Case {
        const char* name;
        QString cells;
        std::optional<std::pair<Five, Five>> expected;
    };
    const Case cases[] = {
        {"unsorted with extras", "<td>40</td><td> 3 </td><td>27</td><td>15</td><td>9</td>" + extras,
         std::pair{Five{3, 9, 15, 27, 40}, Five{2, 8, 21, 33, 50}}},
        {"no extras", "<TD>55</td><td>1</td><td>30</td><td>12</td><td>44</td>",
         std::pair{Five{1, 12, 30, 44, 55}, Five{0, 0, 0, 0, 0}}},
        {"some extras", fiveNumbers + "<td><span style=\"color:#088796\">7</span></td>",
         std::pair{Five{1, 2, 3, 4, 5}, Five{0, 0, 0, 0, 7}}},
        {"a number twice", "<td>12</td><td>12</td><td>34</td><td>45</td><td>50</td>", std::nullopt},
        {"above 55", "<td>12</td><td>13</td><td>34</td><td>45</td><td>56</td>", std::nullopt},
        {"zero", "<td>0</td><td>13</td><td>34</td><td>45</td><td>50</td>", std::nullopt},
        {"not a number", "<td>x</td><td>13</td><td>34</td><td>45</td><td>50</td>", std::nullopt},
        {"a huge number", "<td>1e15</td><td>13</td><td>34</td><td>45</td><td>50</td>", std::nullopt},
        {"an extra number 99", fiveNumbers + "<td><span style=\"color:#088796\">99</span></td>", std::nullopt},
        {"an extra number 1e15", fiveNumbers + "<td><span style=\"color:#088796\">1e15</span></td>", std::nullopt},
        {"a negative extra number", fiveNumbers + "<td><span style=\"color:#088796\">-3</span></td>", std::nullopt},
        {"extra numbers 0 and 55", fiveNumbers + "<td><span style=\"color:#088796\">55</span></td><td>0</td>",
         std::pair{Five{1, 2, 3, 4, 5}, Five{0, 0, 0, 0, 55}}},
        {"three cells", "<td>4</td><td>18</td><td>22</td>", std::nullopt},
        {"a number before a long text",
         "<td>40 " + QString(300, 'x') + "</td><td>3</td><td>27</td><td>15</td><td>9</td>",
         std::pair{Five{3, 9, 15, 27, 40}, Five{0, 0, 0, 0, 0}}},
        {"digits that run past what is read of a cell",
         "<td>" + QString(300, '0') + "40</td><td>3</td><td>27</td><td>15</td><td>9</td>", std::nullopt},
        {"a number before a long word", "<td>4" + QString(134, 'x') + "</td><td>3</td><td>27</td><td>15</td><td>9</td>",
         std::pair{Five{3, 4, 9, 15, 27}, Five{0, 0, 0, 0, 0}}},
        {"a fraction whose digits run past what is read of a cell",
         "<td>4." + QString(300, '1') + "</td><td>3</td><td>27</td><td>15</td><td>9</td>", std::nullopt},
        {"an exponent cut where what is read of a cell ends",
         "<td>" + QString(127, '1') + "e5</td><td>3</td><td>27</td><td>15</td><td>9</td>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto numbers = ReadNumbers(row("Sab 14 dicembre 2021</span> ore 20:30", c.cells));
        ASSERT_EQ(numbers.has_value(), c.expected.has_value());
        if (numbers) {
            EXPECT_EQ(numbers->numeri, c.expected->first);
            EXPECT_EQ(numbers->numeriExt, c.expected->second);
        }
    }
}

// A row whose fifth number has no end of cell ends that cell where a browser ends it: with the row, the table or the
// page.
TEST(DrawPageTest, AFifthNumberWithoutItsEndOfCellIsReadFromItsLeadingDigits) {
    const QString dateCell = QStringLiteral("\">Sab 14 dicembre 2021</span> ore 20:30</td>");
    const QString fourNumbers = QStringLiteral("<td>44</td><td>11</td><td>33</td><td>22</td>");
    const QString extras = QStringLiteral("<td><span style=\"color:#088796\">50</span></td>"
                                          "<td><span style=\"color:#088796\">2</span></td>"
                                          "<td><span style=\"color:#088796\">33</span></td>"
                                          "<td><span style=\"color:#088796\">8</span></td>");
    const struct {
        const char* name;
        QString row;
        std::optional<std::pair<Five, Five>> expected;
    } cases[] = {
        {"followed by the next row", dateCell + fourNumbers + "<td>5</tr>\n<tr><td><span class=\"",
         std::pair{Five{5, 11, 22, 33, 44}, Five{}}},
        {"at the end of the table", dateCell + fourNumbers + "<td>5</tr>\n</table>\n</body></html>",
         std::pair{Five{5, 11, 22, 33, 44}, Five{}}},
        {"before a footnote below the table", dateCell + fourNumbers + "<td> 5\n</tr>\n</table>\n<p class=\"nota ",
         std::pair{Five{5, 11, 22, 33, 44}, Five{}}},
        {"the last extra number without its end of cell",
         dateCell + fourNumbers + "<td>5</td>" + extras + "<td><span style=\"color:#088796\">21</span></tr>\n",
         std::pair{Five{5, 11, 22, 33, 44}, Five{2, 8, 21, 33, 50}}},
        {"no digit in the fifth cell", dateCell + fourNumbers + "<td></tr>\n</table>", std::nullopt},
        {"five cells", dateCell + "<td>44</td><td>11</td><td>33</td><td>22</tr>\n</table>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DrawPage::Numbers> numbers = ReadNumbers(c.row);
        ASSERT_EQ(numbers.has_value(), c.expected.has_value());
        if (numbers) {
            EXPECT_EQ(numbers->numeri, c.expected->first);
            EXPECT_EQ(numbers->numeriExt, c.expected->second);
        }
    }
}

// Rows come newest first, so a page cut short lacks its oldest draws. A transfer that marks its own end fails when
// cut; one that the connection ends tells nothing, and only the page's own end does, "</body>" or "</html>" as a real
// tag after the last row, whatever follows it: no end of table can, since a page may hold its rows in several tables
// and a row may hold a table, and the same text in a comment, a script or an attribute is no end at all.
TEST(DrawPageTest, APageThatTheConnectionEndedIsWholeOnlyWithItsOwnEnd) {
    using DrawPage::Transfer;
    const auto isWhole = [](const QString& page, Transfer transfer) {
        return DrawPage::ReadPage(page, transfer).state != DrawPage::PageState::Cut;
    };
    const QString page = readFixture("pagina_estrazioni.html").trimmed();
    const qsizetype lastRow = page.lastIndexOf("testo_arancione");
    const qsizetype rowBefore = page.lastIndexOf("testo_arancione", lastRow - 1);
    const qsizetype tableEnd = page.indexOf("</table>");
    const qsizetype bodyEnd = page.indexOf("</body>") + 7;
    const QString twoTables = QString(page).replace(
        "</tr>\n<tr><td><span class=\"testo_arancione\">Martedì 14 dicembre 2021</span> ore 20:30",
        "</tr>\n</table>\n<table>\n<tr><td><span class=\"testo_arancione\">Martedì 14 dicembre 2021</span> ore 20:30");
    ASSERT_NE(twoTables, page);
    const struct {
        const char* name;
        QString page;
        bool whole;
    } cases[] = {
        {"the whole page", page, true},
        {"its end in capitals", QString(page).replace("</body></html>", "</BODY></HTML>"), true},
        {"white space and comments after its end", page + "\n<!-- 0,02 s -->\r\n<!---->\n", true},
        {"a blank in its end's tag", QString(page).replace("</html>", "</html >"), true},
        {"cut inside the last row", page.left(page.indexOf("<td>55</td>", lastRow) + 5), false},
        {"cut inside the last row's date", page.left(lastRow + 30), false},
        {"cut right after the last marker", page.left(lastRow + 15), false},
        {"cut just after a row's end", page.left(page.indexOf("</tr>", rowBefore) + 5), false},
        {"cut just after the last row's end", page.left(tableEnd), false},
        {"cut inside the table's closing", page.left(tableEnd + 5), false},
        {"cut just after the table", page.left(tableEnd + 8), false},
        {"cut just before the body's end", page.left(bodyEnd - 7), false},
        {"cut inside the body's end", page.left(bodyEnd - 1), false},
        {"cut after the body", page.left(bodyEnd), true},
        {"cut inside the page's end", page.left(bodyEnd + 5), true},
        {"cut between two tables", twoTables.left(twoTables.indexOf("</table>") + 8), false},
        {"cut inside a comment after the page's end", page + "<!-- 0,02", true},
        {"a script after the page's end", page + "<script>x()</script>", true},
        {"a counter's image and script after the page's end", page + "\n<img src=\"c.gif\"><script>c()</script>\n",
         true},
        {"a comment holding the page's end after it", page + "<!-- </html> -->", true},
        {"a comment holding the page's end after the last row",
         QString(page).replace("</table>", "</table><!-- </body></html> -->").left(tableEnd + 30), false},
        {"a comment holding the page's end inside the last row",
         page.left(page.indexOf("<td>55</td>", lastRow) + 4) + "<!-- </html> -->", false},
        {"a script holding the page's end after the last row",
         page.left(tableEnd + 8) + "<script>document.write('</body></html>')</script>", false},
        {"an attribute holding the page's end after the last row", page.left(tableEnd + 8) + "<p title=\"</html>\">",
         false},
        {"a cut comment holding the page's end", page.left(tableEnd + 8) + "<!-- </html>", false},
        {"its end inside a template after the first row",
         page.left(rowBefore) + "<template></td></tr></table></body></html>", false},
        {"its end inside a noscript after the first row",
         page.left(rowBefore) + "<noscript></td></tr></table></body></html>", false},
        {"a noscript of plain text before the rows",
         QString(page).replace("<table>", "<noscript>Attiva JavaScript.</noscript><table>"), true},
        {"its end inside a select after the first row", page.left(rowBefore) + "<select></table></body></html>", false},
        {"a stray end of body before the last row",
         QString(page)
             .insert(page.indexOf("</tr>", page.indexOf("testo_arancione")) + 5, "</body>")
             .left(tableEnd + 15),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isWhole(c.page, Transfer::EndedByConnection), c.whole);
        EXPECT_TRUE(isWhole(c.page, Transfer::Delimited)) << "the transfer would have failed a cut";
    }
}

// A page that leaves the table of the older draws open in a cell after each row's extras: the tree builder nests every
// row in the row before it, so that a row ends only after all the rows below it. The rows still read in page order,
// each with its own cells: every draw is stored, oldest first.
TEST(DrawPageTest, RowsNestedInTheCellsOfTheRowsBeforeThemReadInPageOrder) {
    const std::vector<PageDraw> draws = madeUpDraws(4, DateTime(2021, 1, 1));
    QString page = QString::fromUtf8(pageOf(draws));
    QStringList expected;
    for (size_t i = 0; i < draws.size(); ++i) {
        expected << draws[i].when.toQDateTime().toString("yyyy-MM-dd HH:mm|") + PageShapes::StoredNumbers(draws[i]);
        if (i > 0) {
            const QString row = ArchivePageWriter::Row(draws[i]);
            page.replace(row, QString(row).replace("</tr>\n", "<td><table>\n"));
        }
    }
    page.replace("</table>\n</body>", QString("</table>").repeated(int(draws.size())) + "\n</body>");
    for (const DrawPage::Transfer transfer : {DrawPage::Transfer::Delimited, DrawPage::Transfer::EndedByConnection}) {
        const PageRun run = runOver(page, DateTime(2020, 12, 31), transfer);
        EXPECT_EQ(run.stored, expected);
        EXPECT_TRUE(run.logged.isEmpty()) << run.logged.join('\n').toStdString();
    }
}

// A row is a draw's from its first cell that carries the marker, in an attribute or in the text it shows: the cells
// before it (a contest number, a row counter) are not read, and the numbers and extra numbers are counted from it. A
// marker on the row itself makes the first cell the date cell.
TEST(DrawPageTest, ARowReadsFromItsFirstMarkedCell) {
    const std::vector<PageDraw> draws = madeUpDraws(3, DateTime(2021, 1, 1));
    QStringList all;
    for (const PageDraw& draw : draws)
        all << draw.when.toQDateTime().toString("yyyy-MM-dd HH:mm|") + PageShapes::StoredNumbers(draw);
    const QString page = QString::fromUtf8(pageOf(draws));
    const QString newest = ArchivePageWriter::Row(draws.back());
    // Each row as the archive service writes it, its marker in a span of its first cell.
    const auto everyRow = [&](const std::function<QString(QString)>& change) {
        QString changed = page;
        for (const PageDraw& draw : draws) {
            const QString row = ArchivePageWriter::Row(draw);
            changed.replace(row, change(row));
        }
        return changed;
    };
    const auto counter = [](QString row) { return row.replace("<tr><td>", "<tr><td>1234</td><td>"); };
    const auto markedLater = [](QString row) {
        return row.replace("<tr><td><span class=\"testo_arancione\">",
                           "<tr><td>7</td><td>N. 1234</td><td class=\"data testo_arancione\"><span>");
    };
    const auto onTheRow = [](QString row) {
        return row.replace("<tr><td><span class=\"testo_arancione\">", "<tr class=\"testo_arancione\"><td><span>");
    };
    const struct {
        const char* name;
        QString page;
        QStringList stored;
    } cases[] = {
        {"a counter before the date cell on every row", everyRow(counter), all},
        {"a counter before the date cell on the newest row only", QString(page).replace(newest, counter(newest)), all},
        {"the marker on the third cell, after two cells not read", everyRow(markedLater), all},
        {"the marker on the row", everyRow(onTheRow), all},
        {"the marker on the row, whose first cell is a counter",
         everyRow([](QString row) {
             return row.replace("<tr><td><span class=\"testo_arancione\">",
                                "<tr class=\"testo_arancione\"><td>1234</td><td><span>");
         }),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.page, page);
        const PageRun run = runOver(c.page, DateTime(2020, 12, 31));
        EXPECT_EQ(run.stored, c.stored);
        EXPECT_TRUE(run.logged.isEmpty()) << run.logged.join('\n').toStdString();
    }
}

// Everything after <plaintext> is text: a row there is no row, and the page has no end of its own after it.
TEST(DrawPageTest, RowsAfterPlaintextAreText) {
    const std::vector<PageDraw> draws = madeUpDraws(4, DateTime(2021, 1, 1));
    const QByteArray page = PageShapes::WithARowInsideBelowTheTable(draws, "<plaintext>", "");
    QStringList expected;
    for (const PageDraw& draw : draws)
        expected << draw.when.toQDateTime().toString("yyyy-MM-dd HH:mm|") + PageShapes::StoredNumbers(draw);
    EXPECT_EQ(runOver(QString::fromUtf8(page), DateTime(2020, 1, 1), DrawPage::Transfer::Delimited).stored, expected);
    EXPECT_TRUE(runOver(QString::fromUtf8(page), DateTime(2020, 1, 1)).stored.isEmpty());
}

// A browser running scripts reads a <noscript>'s content as text up to its end tag. Each <noscript> whose content
// hides the next one in a comment, as parsed without scripts, needs one more parse to find it: a page that still finds
// more after the parses allowed is not read.
TEST(DrawPageTest, NoscriptContentIsTextAndMustSettleWithinTheParsesAllowed) {
    const QString page = QString::fromUtf8(pageOf(madeUpDraws(2, DateTime(2021, 1, 1))));
    const auto nested = [&](int count) {
        return QString(page).replace("<table>", QString("<noscript><!--</noscript>").repeated(count) + "--><table>");
    };
    EXPECT_EQ(DrawPage::ReadPage(nested(PageTree::kNoscriptParses), DrawPage::Transfer::Delimited).rows.size(), 3);
    EXPECT_EQ(DrawPage::ReadPage(nested(PageTree::kNoscriptParses + 1), DrawPage::Transfer::Delimited).state,
              DrawPage::PageState::Unreadable);
}

// A page within the download's limit can still aim at the parser's memory: a tag every few bytes makes an element of
// each. Its parse ends at the budget, nothing of it is kept, and the page is not read; the same page cut to a size
// that fits is read.
TEST(DrawPageTest, APageBeyondTheParsersMemoryIsNotReadAndGivesItAllBack) {
    const QByteArray page = pageOf(madeUpDraws(2, DateTime(2021, 1, 1)));
    const auto withParagraphs = [&](int count) {
        return QByteArray(page).replace("</table>", "</table>" + QByteArray("<p>").repeated(count));
    };
    PageTree::Memory memory;
    EXPECT_EQ(DrawPage::ReadPage(withParagraphs(5'000'000), DrawPage::Transfer::Delimited, &memory).state,
              DrawPage::PageState::Unreadable);
    EXPECT_LE(memory.peak(), PageTree::Memory::kBudget);
    EXPECT_EQ(memory.inUse(), 0u);
    EXPECT_EQ(DrawPage::ReadPage(withParagraphs(1'000), DrawPage::Transfer::Delimited).state,
              DrawPage::PageState::Ready);
}

// A block asked for past the whole budget ends the parse as the budget does, however near the largest size it is: its
// size and the block's own bookkeeping never wrap around into a small block.
TEST(DrawPageTest, ABlockLargerThanTheParsersBudgetEndsTheParse) {
    constexpr std::size_t largest = std::numeric_limits<std::size_t>::max();
    for (const std::size_t size : {PageTree::Memory::kBudget + 1, largest - 4000, largest - 8, largest}) {
        SCOPED_TRACE(size);
        PageTree::Memory memory;
        EXPECT_EQ(memory.run([&] { PageTree::Memory::allocate(&memory, size); }, 0), PageTree::Ending::PastBudget);
        EXPECT_EQ(memory.inUse(), 0u);
    }
}

// The walk through the page keeps a frame per element open and a text per change of what shows: a cell whose elements
// nest so deep that the walk would pass what the budget leaves beside the tree is not read, like a page past the
// parser's budget; the same cell nested less deep is.
TEST(DrawPageTest, ACellNestedPastTheWalksMemoryIsNotRead) {
    const auto nested = [](int depth) {
        return PageShapes::WithNestedFirstNumber(
            QByteArray("<span style=\"visibility:hidden\"><span style=\"visibility:visible\">").repeated(depth));
    };
    const QByteArray deep = nested(250'000);
    EXPECT_TRUE(PageTree::Parse(deep)) << "the tree itself fits";
    EXPECT_EQ(DrawPage::ReadPage(deep, DrawPage::Transfer::Delimited).state, DrawPage::PageState::Unreadable);
    const DrawPage::Page shallow = DrawPage::ReadPage(nested(1'000), DrawPage::Transfer::Delimited);
    ASSERT_EQ(shallow.state, DrawPage::PageState::Ready);
    ASSERT_TRUE(shallow.rows[1].numbers);
    EXPECT_EQ(shallow.rows[1].numbers->numeri, (Five{4, 12, 23, 34, 45}));
}

// The system may refuse the parser a region of memory: the parse ends there as past the budget, everything given
// back, and the page is not read.
std::atomic<int> regionsAllowed{0};

void* mappingThatRefuses(std::size_t bytes) {
    return regionsAllowed.fetch_sub(1) > 0 ? PageTree::Memory::SystemMapping(bytes) : nullptr;
}

TEST(DrawPageTest, AMemoryRefusedByTheSystemMakesThePageUnreadable) {
    const QByteArray page = pageOf(madeUpDraws(2'000, DateTime(2021, 1, 1)));
    for (const int allowed : {0, 1, 5}) {
        SCOPED_TRACE(allowed);
        regionsAllowed = allowed;
        PageTree::Memory memory(&mappingThatRefuses);
        EXPECT_EQ(DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state,
                  DrawPage::PageState::Unreadable);
        EXPECT_EQ(memory.inUse(), 0u);
    }
    regionsAllowed = 1'000;
    PageTree::Memory memory(&mappingThatRefuses);
    EXPECT_EQ(DrawPage::ReadPage(page, DrawPage::Transfer::Delimited, &memory).state, DrawPage::PageState::Ready);
}

TEST(DrawPageTest, ReadingAPageTellsWhetherItCanBeStoredFrom) {
    using DrawPage::PageState;
    const QString page = readFixture("pagina_estrazioni.html");
    const QString markedNoDraw = QStringLiteral(
        "<html><body><table><tr><td class=\"testo_arancione\">Archivio in aggiornamento</td></tr>\n"
        "<tr><td><span class=\"testo_arancione\">Sab 14 decembre 2021</span> ore 20:30</td><td>1</td><td>2</td>"
        "<td>3</td><td>4</td><td>5</td></tr>\n"
        "<tr><td><span class=\"testo_arancione\">Sab 14 dicembre 2021</span> ore 21:00</td><td>1</td></tr>\n"
        "</table></body></html>");
    const struct {
        const char* name;
        QString page;
        PageState state;
    } cases[] = {
        {"a whole page", page, PageState::Ready},
        {"a page without the marker", readFixture("pagina_senza_estrazioni.html"), PageState::NoMarker},
        {"a page cut short", page.left(page.indexOf("</table>")), PageState::Cut},
        {"the marker without a row that reads", markedNoDraw, PageState::NoDraw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawPage::Page read = DrawPage::ReadPage(c.page, DrawPage::Transfer::EndedByConnection);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.rows.size(), c.state == PageState::Ready ? ReadRows(c.page).size() : 0);
    }
}

// Whatever byte a transfer without a length stops at, in whatever shape the page holds its rows, the draws it
// stores are the first of those the whole page stores, oldest first, and equal to them: the last sync never moves
// past a draw that the cut page did not bring, and the next whole page stores the rest.
TEST(DrawPageTest, APageCutAtAnyByteStoresOnlyTheFirstDrawsOfTheWholePage) {
    const std::vector<PageDraw> draws = madeUpDraws(4, DateTime(2021, 1, 1));
    for (const PageShapes::Shape& shape : PageShapes::All(draws)) {
        SCOPED_TRACE(shape.name.toStdString());
        for (const DateTime& lastSync : {DateTime(2020, 12, 31, 20, 30), draws[1].when}) {
            SCOPED_TRACE(lastSync.toQDateTime().toString().toStdString());
            QStringList expected;
            for (const PageDraw& draw : shape.stored) {
                if (draw.when > lastSync)
                    expected << draw.when.toQDateTime().toString("yyyy-MM-dd HH:mm|") + PageShapes::StoredNumbers(draw);
            }
            const PageRun whole = runOver(QString::fromUtf8(shape.page), lastSync);
            ASSERT_EQ(whole.stored, expected);
            EXPECT_TRUE(whole.logged.isEmpty()) << whole.logged.join('\n').toStdString();
            for (qsizetype cut = 0; cut < shape.page.size(); ++cut) {
                // As the wrapper keeps a reply: decoded, without the white space around it.
                const QStringList stored = runOver(QString::fromUtf8(shape.page.left(cut)).trimmed(), lastSync).stored;
                ASSERT_EQ(stored, whole.stored.mid(0, stored.size())) << "cut after " << cut << " bytes";
            }
        }
    }
}

// A draw's row as the page writes it, after the row marker: the date cell, five numbers and five extra numbers.
const QString kPlainRow = QStringLiteral(
    "\">Martedì 14 dicembre 2021</span> ore 20:30</td><td>40</td><td>3</td><td>27</td><td>15</td><td>9</td>"
    "<td><span style=\"color:#088796\">50</span></td><td><span style=\"color:#088796\">2</span></td>"
    "<td><span style=\"color:#088796\">33</span></td><td><span style=\"color:#088796\">8</span></td>"
    "<td><span style=\"color:#088796\">21</span></td></tr>");

TEST(DrawPageTest, TagNamesAreReadWithoutRegardToLetterCase) {
    const QString plain = kPlainRow;
    const std::pair<const char*, QString> layouts[] = {
        {"capitals", QString(plain).replace("td>", "TD>").replace("span", "SPAN").replace("</tr>", "</TR>")},
        {"mixed", QString(plain).replace("</td>", "</Td>").replace("<span style", "<Span style")},
        {"capitals with six cells",
         QString(plain.left(plain.indexOf("</td><td><span")) + "</TR>").replace("td>", "TD>")},
    };
    for (const auto& [name, layout] : layouts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadDateTime(layout), DateTime(2021, 12, 14, 20, 30));
        EXPECT_EQ(rowOf(layout).date, "Martedì 14 dicembre 2021 ore 20:30");
        const std::optional<DrawPage::Numbers> numbers = ReadNumbers(layout);
        ASSERT_TRUE(numbers);
        EXPECT_EQ(numbers->numeri, (Five{3, 9, 15, 27, 40}));
        EXPECT_EQ(numbers->numeriExt, layout.contains("SPAN") || layout.contains("Span") ? (Five{2, 8, 21, 33, 50})
                                                                                         : (Five{0, 0, 0, 0, 0}));
    }
}

// The fixture page lists the newest draw first and mixes good rows with rows that do not read; the walk takes the
// rows oldest first, passes quietly over what is already stored and stops at the first draw it cannot read, naming
// it: no newer draw may be taken before it, since each stored draw takes the next counter.
TEST(DrawPageTest, WalkStoresTheNewestFirstPageOldestFirstAndStopsAtADrawItCannotRead) {
    const QList<DrawPage::Row> rows = ReadRows(readFixture("pagina_estrazioni.html"));
    const QString stops = ": l'archivio si ferma prima di questa estrazione.";

    const DrawPage::NextDraw first = FindNextDraw(rows, rows.size() - 1, std::nullopt);
    ASSERT_EQ(first.index, 7);
    ASSERT_TRUE(first.draw);
    EXPECT_EQ(stored(*first.draw), "2021-12-14 13:00|11|22|33|44|55|1|2|3|4|5");
    EXPECT_TRUE(first.skipped.isEmpty());
    const DrawPage::NextDraw second = FindNextDraw(rows, first.index - 1, first.draw->when);
    ASSERT_EQ(second.index, 6);
    EXPECT_EQ(stored(*second.draw), "2021-12-14 20:30|1|2|3|4|5|6|7|8|9|10");
    const DrawPage::NextDraw numbersUnread = FindNextDraw(rows, second.index - 1, second.draw->when);
    EXPECT_EQ(numbersUnread.index, 0);
    EXPECT_FALSE(numbersUnread.draw);
    EXPECT_EQ(numbersUnread.skipped,
              QStringList{"Estrazione del 14/12/2021 - 21:00 non leggibile (numeri non validi)" + stops});

    // Past that draw, a draw whose date does not read stops the walk below the newer one that reads.
    const DrawPage::NextDraw dateUnread = FindNextDraw(rows, 4, DateTime(2021, 12, 14, 21, 0));
    EXPECT_EQ(dateUnread.index, 0);
    EXPECT_FALSE(dateUnread.draw);
    EXPECT_EQ(
        dateUnread.skipped,
        QStringList{"Estrazione \"Mercoledì 15 decembre 2021 ore 13:00\" non leggibile (data non valida)" + stops});

    const DrawPage::NextDraw newest = FindNextDraw(rows, 2, DateTime(2021, 12, 15, 20, 30));
    ASSERT_EQ(newest.index, 2);
    ASSERT_TRUE(newest.draw);
    EXPECT_EQ(newest.draw->when, DateTime(2021, 12, 16, 13, 5));
    EXPECT_EQ(newest.draw->anno, 2021);
    EXPECT_EQ(newest.draw->data, DateTime(2021, 12, 16));
    EXPECT_EQ(newest.draw->ora, "13:05:00");
    EXPECT_EQ(newest.draw->numbers.numeri, (Five{1, 12, 30, 44, 55}));
    EXPECT_EQ(newest.draw->numbers.numeriExt, (Five{0, 0, 0, 0, 0}));
}

TEST(DrawPageTest, RowsNotLaterThanTheLastSyncAreNeverTakenNorNamed) {
    const QList<DrawPage::Row> rows = ReadRows(readFixture("pagina_estrazioni.html"));
    const DrawPage::NextDraw next = FindNextDraw(rows, rows.size() - 1, DateTime(2021, 12, 16, 20, 30));
    EXPECT_EQ(next.index, 0);
    EXPECT_FALSE(next.draw);
    EXPECT_TRUE(next.skipped.isEmpty()) << "the unreadable row lies below a synchronised one: named long ago";
}

TEST(DrawPageTest, AnUnreadableRowIsNamedOnlyWhenItMayBeNewerThanTheLastSync) {
    const QString bad = row("Lun 3 smarzo 2024</span> ore 20:30", fiveNumbers);
    const QString good = row("Sab 2 marzo 2024</span> ore 20:30", fiveNumbers);
    const QString older = row("Ven 1 marzo 2024</span> ore 20:30", fiveNumbers);
    const DateTime lastSync(2024, 3, 1, 20, 30);
    // Newest first: the unreadable row above the newer draw is newer still; below the synchronised one, older.
    const QList<DrawPage::Row> rows = {DrawPage::Row(), rowOf(bad), rowOf(good), rowOf(older), rowOf(bad)};
    const DrawPage::NextDraw next = FindNextDraw(rows, rows.size() - 1, lastSync);
    EXPECT_EQ(next.index, 2);
    EXPECT_TRUE(next.skipped.isEmpty());
    const DrawPage::NextDraw after = FindNextDraw(rows, next.index - 1, next.draw->when);
    const QString stops = ": l'archivio si ferma prima di questa estrazione.";
    EXPECT_EQ(after.skipped,
              QStringList{"Estrazione \"Lun 3 smarzo 2024 ore 20:30\" non leggibile (data non valida)" + stops});
    EXPECT_EQ(FindNextDraw({DrawPage::Row(), rowOf(row("", fiveNumbers))}, 1, lastSync).skipped,
              QStringList{"Estrazione senza data non leggibile" + stops});
}

TEST(DrawPageTest, AnyWhiteSpaceInARowReadsAsABlank) {
    const QString plain = kPlainRow;
    const std::pair<const char*, QString> layouts[] = {
        {"tabs", QString(plain).replace(' ', '\t')},
        {"CRLF line ends between cells", QString(plain).replace("</td><td>", "</td>\r\n<td>")},
        {"a line break before the weekday", QString(plain).replace("\">Martedì", "\">\nMartedì")},
        {"indentation before the weekday", QString(plain).replace("\">Martedì", "\">\n\t    Martedì")},
        {"line breaks between the date's words", QString(plain).replace("14 dicembre 2021", "14\ndicembre\r\n2021")},
        {"white space inside the cells",
         QString(plain).replace("<td>40</td>", "<td>\n  40\t</td>").replace("\">50</span>", "\">\r\n 50 </span>")},
        {"a line break inside the extra numbers' tag", QString(plain).replace("<span style", "<span\n  style")},
    };
    const std::optional<DateTime> when = ReadDateTime(plain);
    const std::optional<DrawPage::Numbers> numbers = ReadNumbers(plain);
    ASSERT_EQ(when, DateTime(2021, 12, 14, 20, 30));
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->numeriExt, (Five{2, 8, 21, 33, 50}));
    for (const auto& [name, layout] : layouts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadDateTime(layout), when);
        const std::optional<DrawPage::Numbers> read = ReadNumbers(layout);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->numeri, numbers->numeri);
        EXPECT_EQ(read->numeriExt, numbers->numeriExt);
        EXPECT_EQ(rowOf(layout).date, "Martedì 14 dicembre 2021 ore 20:30");
    }
}

// Every text of the page reads alike, the first one too: a U+FEFF (a zero-width no-break space) that begins it is part
// of it, as a browser shows it, and not taken for a mark of the page's encoding.
TEST(DrawPageTest, TheFirstTextReadKeepsAZeroWidthNoBreakSpaceAsEveryOtherDoes) {
    const QString row = "<tr><td class=\"testo_arancione\">&#xFEFF;Sabato 18 dicembre 2021 ore 20:30</td></tr>";
    const QList<DrawPage::Row> rows = ReadRows("<table>" + row + row + "</table>");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].date, QChar(0xFEFF) + QStringLiteral("Sabato 18 dicembre 2021 ore 20:30"));
    EXPECT_EQ(rows[2].date, rows[1].date);
}

TEST(DrawPageTest, HeadThatLooksLikeADrawIsNeverRead) {
    const QList<DrawPage::Row> rows = ReadRows(readFixture("pagina_senza_estrazioni.html"));
    ASSERT_EQ(rows.size(), 1);
    const DrawPage::NextDraw next = FindNextDraw(rows, rows.size() - 1, DateTime(2000, 1, 1));
    EXPECT_EQ(next.index, 0);
    EXPECT_FALSE(next.draw);
    EXPECT_TRUE(next.skipped.isEmpty());
}

// The marker may also stand in the page's head and foot (a title, a footnote, a footer table in its colour): the
// rows there read neither a date nor five numbers, and no update names them; a marked row that reads neither between
// two draws is named.
TEST(DrawPageTest, TheHeadAndTheFootOfThePageAreNeverNamed) {
    const QString page = readFixture("pagina_estrazioni.html");
    const QString title =
        QStringLiteral("<table><tr><td class=\"testo_arancione\">Ultime estrazioni</td></tr></table>\n"
                       "<table>");
    const QString footnote = QStringLiteral("</table>\n<p class=\"nota testo_arancione\">I dati hanno valore "
                                            "informativo.</p>");
    const QString footer = QStringLiteral("</table>\n<table class=\"piede\"><tr><td class=\"testo_arancione\">"
                                          "Copyright 2021 - Tutti i diritti riservati</td></tr></table>");
    const QString shapes[] = {
        QString(page).replace("<table>", title),
        QString(page).replace("</table>", footnote),
        QString(page).replace("</table>", footer),
        QString(page).replace("<table>", title).replace("</table>", footer + "\n" + footnote.mid(9)),
    };
    for (const DateTime& lastSync : {DateTime(2021, 1, 1), DateTime(2021, 12, 14, 20, 30)}) {
        const PageRun plain = runOver(page, lastSync);
        ASSERT_FALSE(plain.logged.isEmpty()) << "the fixture names its unreadable rows";
        for (const QString& shape : shapes) {
            SCOPED_TRACE(shape.left(shape.indexOf("<tr><th>")).toStdString());
            ASSERT_GE(ReadRows(shape).size(), ReadRows(page).size());
            const PageRun run = runOver(shape, lastSync);
            EXPECT_EQ(run.stored, plain.stored);
            EXPECT_EQ(run.logged, plain.logged);
        }
    }
    const QList<DrawPage::Row> between = {DrawPage::Row(), rowOf(row("Sab 2 marzo 2024</span> ore 20:30", fiveNumbers)),
                                          rowOf("\">Nota</p>"),
                                          rowOf(row("Ven 1 marzo 2024</span> ore 20:30", fiveNumbers))};
    EXPECT_EQ(FindNextDraw(between, 3, DateTime(2024, 3, 1, 20, 30)).skipped,
              QStringList{"Riga \"Nota\" della pagina scartata: data non leggibile."})
        << "a marked row that reads neither between rows that read is named";
}

TEST(DrawPageTest, BlankRowsArePassedQuietly) {
    const QList<DrawPage::Row> rows =
        ReadRows(QStringLiteral("<table><tr class=\"testo_arancione\"><td> </td><td></td></tr>"
                                "<tr><td class=\"testo_arancione\"></td></tr></table>"));
    ASSERT_EQ(rows.size(), 3);
    const DrawPage::NextDraw next = FindNextDraw(rows, rows.size() - 1, std::nullopt);
    EXPECT_EQ(next.index, 0);
    EXPECT_TRUE(next.skipped.isEmpty());
}

} // namespace
