#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <optional>

#include "Fixtures.h"
#include "PageShapes.h"
#include "SyncHarness.h"
#include "SyntheticArchive.h"
#include "data/DbSQLite.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"

namespace {

constexpr int drawCount = 50;

// How many draws the sync log reports as stored.
qsizetype storedLines(const SyncHarness& h) {
    const QStringList lines = h.logLines();
    return std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Recupero estrazione del ")) && line.endsWith(QStringLiteral(" - END"));
    });
}

// The synthetic generator stores the same draws as if each had been downloaded and stored in turn: what the
// sync must produce, table by table.
class SyncEndToEndTest : public testing::Test {
protected:
    void SetUp() override {
        const QString path = folder.filePath(QStringLiteral("synthetic.s3db"));
        QString error;
        ASSERT_TRUE(SyntheticArchive::Create(SyntheticArchive::ShippedArchivePath(), path, {drawCount, 7}, &error))
            << error.toStdString();
        synthetic.setDatabaseFile(path);
        ASSERT_TRUE(synthetic.Connect());
        expected = dumpDrawTables(synthetic);
        page = pageOf(ArchivePageWriter::DrawsOf(synthetic));
    }

    QTemporaryDir folder;
    DbSQLite synthetic;
    QStringList expected;
    QByteArray page;
};

TEST_F(SyncEndToEndTest, APageOfFiftyDrawsGivesTheGeneratorsTables) {
    ASSERT_EQ(expected.filter(QStringLiteral("ES01_ESTRAZIONI:")).size(), drawCount);
    SyncHarness h;
    h.setPage(page);
    h.open();
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.drawCount(), drawCount);
    EXPECT_EQ(h.archive.dumpDrawTables(), expected);
    EXPECT_EQ(storedLines(h), drawCount);
    EXPECT_EQ(h.logLines().count(QStringLiteral("Fine Aggiornamento.")), 1);
    const ListGrid& trace = *h.window->lstLog();
    EXPECT_EQ(trace.cell(trace.rowCount() - 1, 0), QStringLiteral("wSync.Avvia2_SyncGetEstrazioni"))
        << "a complete run ends through the start of step 2";

    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.archive.dumpDrawTables(), expected) << "a second run stores nothing new";
    EXPECT_EQ(storedLines(h), drawCount);
}

TEST_F(SyncEndToEndTest, ARunStoppedHalfWayAndRunAgainEndsWithTheSameTables) {
    SyncHarness h;
    h.setPage(page);
    h.open();
    h.window->setTimerPeriods(std::chrono::milliseconds(20), std::chrono::milliseconds(15));
    SyncHarness::click(h.window->cmdSync());
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.drawCount() >= drawCount / 2; }, 20000));
    SyncHarness::click(h.window->cmdFerma());
    ASSERT_TRUE(h.waitUntilIdle());
    const qint64 stopped = h.drawCount();
    EXPECT_LT(stopped, drawCount);
    EXPECT_EQ(h.logLines().last(), "Fine Aggiornamento.") << "no draw is stored after the stop";

    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.archive.dumpDrawTables(), expected);
}

// Program data that cannot be brought does not concern the draws: the sync log tells it, the sites already stored
// stay as they were, and the run goes on to the draw page and stores every draw of it.
TEST_F(SyncEndToEndTest, ProgramDataThatCannotBeBroughtStillLetsEveryDrawBeStored) {
    const struct {
        const char* name;
        QByteArray programData;
        int status;
        bool refused;
        const char* line;
    } cases[] = {
        {"error status", "[]", 503, false, "Dati programma non scaricati (503 - Service Unavailable)."},
        {"refused connection", "[]", 200, true, "Dati programma non scaricati (Connection refused)."},
        {"not a document", "<html>Manutenzione</html>", 200, false, "Dati programma non validi: non aggiornati."},
        {"blank", "  \n ", 200, false, "Dati programma non scaricati (Risposta vuota)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyncHarness h;
        ASSERT_TRUE(h.archive.exec("insert into TB01_GIOCAONLINE (TB01_ID, TB01_CODICE, TB01_URL) "
                                   "values (3, 'SISAL', 'https://sisal.example/')"));
        const QStringList sites = h.archive.dump("TB01_GIOCAONLINE", "TB01_ID");
        h.setProgramData(c.programData, c.status);
        if (c.refused)
            h.refuseProgramData();
        h.setPage(page);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(h.archive.dumpDrawTables(), expected);
        EXPECT_EQ(storedLines(h), drawCount);
        EXPECT_TRUE(log.filter("Archivio non aggiornato").isEmpty());
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
        EXPECT_EQ(log.count("Fine Aggiornamento."), 1);
        EXPECT_EQ(h.archive.dump("TB01_GIOCAONLINE", "TB01_ID"), sites);
    }
}

// The numbers and extra numbers that storing the draws gives, in their order.
QStringList numbersOf(const std::vector<PageDraw>& draws) {
    QStringList numbers;
    for (const PageDraw& draw : draws)
        numbers << PageShapes::StoredNumbers(draw);
    return numbers;
}

// The draws stored, oldest first, as their numbers and extra numbers.
QStringList storedDraws(SyncHarness& h) {
    QStringList stored;
    for (const QString& row : h.archive.dump("ES01_ESTRAZIONI", "rowid"))
        stored << row.section('|', 3, 12);
    return stored;
}

// Every whole draw of a complete page is stored, whatever shape HTML lets its rows take; a page that a transfer
// without a length cut short lacks its oldest draws, which must be stored before any newer one: nothing of it is
// stored, the run says so, and a later whole page stores every draw. A row a browser does not show (in a comment)
// is no draw, and what a comment, a script or CDATA holds is no end of the page. A draw whose extra number shows no
// number stops the update before it: the older draws are stored, the last sync stays before it and the run says so.
TEST(SyncDrawPages, AWholePageStoresEveryDrawAndACutOneNothing) {
    using namespace PageShapes;
    const std::vector<PageDraw> draws = madeUpDraws(4, DateTime(2021, 1, 1));

    // Cuts in a page whose oldest row has six cells: cut inside its fifth number, the row still reads.
    const QByteArray sixCellsAtTheEnd = WithSixCellRows(draws, {0});
    const qsizetype oldestRow = sixCellsAtTheEnd.lastIndexOf("testo_arancione");
    qsizetype fifthNumber = oldestRow;
    for (int cell = 0; cell < 5; ++cell)
        fifthNumber = sixCellsAtTheEnd.indexOf("<td>", fifthNumber + 1);
    ASSERT_EQ(sixCellsAtTheEnd.mid(fifthNumber, 7), "<td>29<") << "a fifth number of two digits, to cut after one";
    const qsizetype rowBeforeEnd =
        sixCellsAtTheEnd.indexOf("</tr>", sixCellsAtTheEnd.lastIndexOf("testo_arancione", oldestRow - 1)) + 5;
    const qsizetype tableEnd = sixCellsAtTheEnd.indexOf("</table>");
    const QByteArray twoTables = InTwoTables(draws);
    const QByteArray advertisement = WithAdvertisementRow(draws);
    const QByteArray tableInTheOldestRow = WithTableInTheOldestRow(draws);
    const auto after = [](const QByteArray& page, const char* text) {
        return std::optional<qsizetype>(page.indexOf(text) + qsizetype(strlen(text)));
    };
    const QByteArray doubleEscapedScript = WithADoubleEscapedScriptBetweenRows(draws);
    const QByteArray cdata = WithEndInCdataBetweenRows(draws);
    const std::vector<PageDraw> beforeThird(draws.begin(), draws.begin() + 2);
    const char* const thirdUnread =
        "Estrazione del 02/01/2021 - 13:00 non leggibile (numeri non validi): l'archivio si "
        "ferma prima di questa estrazione.";

    const struct {
        const char* name;
        QByteArray page;
        // Where the transfer stops; none for the whole page.
        std::optional<qsizetype> cut;
        // The draws the whole page stores, oldest first.
        std::vector<PageDraw> stored;
        // The line that names the draw the update stops before; none when it stores every draw.
        const char* told = nullptr;
    } cases[] = {
        {"a whole page", Plain(draws), {}, draws},
        {"a six-cell row in the middle", WithSixCellRows(draws, {1}), {}, WithoutExtras(draws, {1})},
        {"a six-cell row at the end", sixCellsAtTheEnd, {}, WithoutExtras(draws, {0})},
        {"a footnote below the table", WithFootnote(Plain(draws)), {}, draws},
        {"six-cell rows in the middle and at the end, and a footnote",
         WithFootnote(WithSixCellRows(draws, {0, 2})),
         {},
         WithoutExtras(draws, {0, 2})},
        {"upper-case tags", WithUpperCaseTags(Plain(draws)), {}, draws},
        {"upper-case tags and a six-cell row at the end",
         WithUpperCaseTags(sixCellsAtTheEnd),
         {},
         WithoutExtras(draws, {0})},
        {"a footer table", WithFooterTable(Plain(draws)), {}, draws},
        {"rows in two tables", twoTables, {}, draws},
        {"cut inside a row", sixCellsAtTheEnd, fifthNumber + 5, WithoutExtras(draws, {0})},
        {"cut just after a row's end", sixCellsAtTheEnd, rowBeforeEnd, WithoutExtras(draws, {0})},
        {"cut inside the table's closing", sixCellsAtTheEnd, tableEnd + 5, WithoutExtras(draws, {0})},
        {"cut between two tables", twoTables, after(twoTables, "</table>"), draws},
        {"cut just after a small table in a row", advertisement, after(advertisement, "</table>"), draws},
        {"cut just after a table in the oldest row's cell", tableInTheOldestRow,
         after(tableInTheOldestRow, "<table></table>"), draws},
        {"a commented-out row between rows", WithACommentedOutRowBetweenRows(draws), {}, draws},
        {"a commented-out row after the page's end", WithACommentedOutRowAfterTheEnd(draws), {}, draws},
        {"the marker on the row", WithTheMarkerOnTheRow(Plain(draws)), {}, draws},
        {"the marker on the date cell", WithTheMarkerOnTheDateCell(Plain(draws)), {}, draws},
        {"the marker's span with a '>' in its title", WithAGreaterThanInTheMarkersTag(Plain(draws)), {}, draws},
        {"an extra number that reads xx", WithAnExtraNumberShowing(draws, 2, "xx"), {}, beforeThird, thirdUnread},
        {"an empty extra number cell", WithAnExtraNumberShowing(draws, 2, ""), {}, beforeThird, thirdUnread},
        {"numbers after &nbsp, extra digits as references with many leading zeros",
         WithNumbersWrittenAsReferences(Plain(draws)),
         {},
         draws},
        {"cut after a double-escaped script writing the page's end", doubleEscapedScript,
         after(doubleEscapedScript, "--></script>"), draws},
        {"cut after CDATA holding the page's end", cdata, after(cdata, "</svg>"), draws},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList whole;
        for (const PageDraw& draw : c.stored)
            whole << StoredNumbers(draw);
        SyncHarness h;
        h.setPage(c.page.left(c.cut.value_or(c.page.size())), 200, LocalHttpServer::BodyEnd::Connection);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        EXPECT_EQ(log.contains("Pagina delle estrazioni incompleta: nessuna estrazione salvata."), c.cut.has_value());
        EXPECT_TRUE(log.filter("scartat").isEmpty());
        EXPECT_EQ(log.filter("non leggibile"), c.told ? QStringList{c.told} : QStringList{});
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
        EXPECT_EQ(storedDraws(h), c.cut ? QStringList{} : whole);
        EXPECT_EQ(storedLines(h), c.cut ? 0 : whole.size());
        EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4),
                  QString::number(c.cut ? 0 : whole.size()))
            << "the last sync names the last draw stored";
        if (!c.cut)
            continue;
        EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "0") << "the last sync stays";
        h.setPage(c.page, 200, LocalHttpServer::BodyEnd::Connection);
        ASSERT_TRUE(h.runToEnd());
        EXPECT_EQ(storedDraws(h), whole) << "the whole page brings every draw";
    }
}

// Pages delivered as common servers deliver them: compressed, in chunks, ended by the connection, with a counter's
// script after their end or without their optional end tags. A whole one stores every draw, and a second run nothing
// more; a cut one stores nothing, and the whole page then stores every draw. A gzip page that the connection ended
// at its member's end may lack the members after it: without the page's end it counts as cut.
TEST(SyncDrawPages, PagesAsServersSendThemStoreEveryDrawOnceAndACutOneNothing) {
    using BodyEnd = LocalHttpServer::BodyEnd;
    const std::vector<PageDraw> draws = madeUpDraws(20, DateTime(2021, 1, 1));
    const QByteArray page = PageShapes::Plain(draws);
    const QByteArray withScript = page + "<script>contatore('visite');</script>\n";
    const QByteArray withoutEnds = page.left(page.indexOf("</body>"));
    const QByteArray withBodyEndOnly = page.left(page.indexOf("</html>"));
    const QByteArray commentBetween = PageShapes::WithEndInACommentBetweenRows(draws);
    const qsizetype afterComment = commentBetween.indexOf("-->") + 3;
    const qsizetype packedHalf = LocalHttpServer::gzipped(page).size() / 2;
    ASSERT_GT(packedHalf, 100);
    const struct {
        const char* name;
        QByteArray page;
        BodyEnd bodyEnd;
        bool gzip;
        qsizetype cutAfter;
    } cases[] = {
        {"gzip with a length and a script after the page's end", withScript, BodyEnd::Length, true, -1},
        {"gzip in chunks without the body's and the page's end", withoutEnds, BodyEnd::Chunks, true, -1},
        {"gzip ended by the connection at its member's end, without the page's end", withoutEnds, BodyEnd::Connection,
         true, LocalHttpServer::gzipped(withoutEnds).size()},
        {"plain, ended by the connection, with a script after the page's end", withScript, BodyEnd::Connection, false,
         -1},
        {"plain, ended by the connection after the body's end", withBodyEndOnly, BodyEnd::Connection, false, -1},
        {"gzip with a length, cut half-way", page, BodyEnd::Length, true, packedHalf},
        {"gzip ended by the connection, cut half-way", page, BodyEnd::Connection, true, packedHalf},
        {"ended by the connection after a comment holding the page's end between two rows", commentBetween,
         BodyEnd::Connection, false, afterComment},
    };
    QStringList all;
    for (const PageDraw& draw : draws)
        all << PageShapes::StoredNumbers(draw);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyncHarness h;
        LocalHttpServer::Answer answer{200, c.page, "text/html; charset=utf-8", false, c.bodyEnd, c.cutAfter};
        answer.gzip = c.gzip;
        h.server.setAnswer(QStringLiteral("/archivio-estrazioni.php"), answer);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        const bool cut = c.cutAfter >= 0;
        SCOPED_TRACE(h.logLines().join('\n').toStdString());
        EXPECT_EQ(storedDraws(h), cut ? QStringList{} : all);
        EXPECT_EQ(h.logLines().last(), "Fine Aggiornamento.");
        if (cut) {
            EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "0") << "the last sync stays";
            h.setPage(page);
            ASSERT_TRUE(h.runToEnd());
            EXPECT_EQ(storedDraws(h), all) << "the whole page brings every draw";
            continue;
        }
        const QStringList tables = h.archive.dumpDrawTables();
        ASSERT_TRUE(h.runToEnd());
        EXPECT_EQ(h.archive.dumpDrawTables(), tables) << "a second run stores nothing more";
        EXPECT_EQ(storedLines(h), draws.size());
    }
}

// A server that packs its output at every flush sends the page as several gzip members. Together they are the page:
// a whole one stores every draw, its second member included, and a second run nothing more. A transfer that stops at
// a member's end stores nothing: ended by the connection, the page lacks its own end; under a length, the page came
// incomplete. The last sync stays, and the whole page then stores every draw.
TEST(SyncDrawPages, AGzipPageInSeveralMembersIsReadWholeAndOneCutAtAMembersEndStoresNothing) {
    using BodyEnd = LocalHttpServer::BodyEnd;
    const std::vector<PageDraw> draws = madeUpDraws(6, DateTime(2021, 1, 1));
    const QByteArray page = pageOf(draws);
    // Inside the third row's extra numbers, after the second of them: read alone, the first member gives that row
    // three extras fewer.
    const qsizetype thirdRow = page.indexOf(ArchivePageWriter::Row(draws[3]).toUtf8());
    ASSERT_GT(thirdRow, 0);
    const QByteArray extra = "color:#088796\">";
    qsizetype split = page.indexOf(extra, thirdRow);
    split = page.indexOf(extra, split + 1) + extra.size();
    split = page.indexOf(extra, split) + extra.size();
    ASSERT_LT(split, page.indexOf("</tr>", thirdRow));
    const qsizetype firstMember = LocalHttpServer::gzipped(page.left(split)).size();
    const struct {
        const char* name;
        BodyEnd bodyEnd;
        qsizetype cutAfter;
        // The line that tells the cut; none for a whole page.
        const char* told;
    } cases[] = {
        {"whole, with a length covering both members", BodyEnd::Length, -1, nullptr},
        {"whole, in chunks", BodyEnd::Chunks, -1, nullptr},
        {"whole, ended by the connection", BodyEnd::Connection, -1, nullptr},
        {"cut at the first member's end and ended by the connection", BodyEnd::Connection, firstMember,
         "Pagina delle estrazioni incompleta: nessuna estrazione salvata."},
        {"cut at the first member's end under a length covering both", BodyEnd::Length, firstMember,
         "Archivio non aggiornato: la pagina delle estrazioni è arrivata incompleta."},
    };
    const QStringList all = numbersOf(draws);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer::Answer answer{200, page, "text/html; charset=utf-8", false, c.bodyEnd, c.cutAfter};
        answer.gzip = true;
        answer.gzipSplits = {split};
        SyncHarness h;
        h.setPage(answer);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
        if (c.told) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.told)));
            EXPECT_EQ(storedDraws(h), QStringList{});
            EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "0") << "the last sync stays";
            answer.cutAfter = -1;
            h.setPage(answer);
            ASSERT_TRUE(h.runToEnd());
            EXPECT_EQ(storedDraws(h), all) << "the whole page brings every draw";
            continue;
        }
        EXPECT_EQ(storedDraws(h), all);
        const QStringList tables = h.archive.dumpDrawTables();
        ASSERT_TRUE(h.runToEnd());
        EXPECT_EQ(h.archive.dumpDrawTables(), tables) << "a second run stores nothing more";
        EXPECT_EQ(storedLines(h), qsizetype(draws.size()));
    }
}

// Rows written as other page writers write them, which a browser shows with the same numbers, store their draw
// with its own numbers; a row in which a browser would show no number stops the update before it and says which
// draw it is, the older draws stored.
TEST(SyncDrawPages, RowsStoreTheNumbersABrowserShowsOrStopAndTell) {
    const std::vector<PageDraw> draws = madeUpDraws(4, DateTime(2021, 1, 1));
    const PageDraw& shaped = draws[1];
    const QString plainRow = ArchivePageWriter::Row(shaped);
    const QString firstNumber = QStringLiteral("<td>%1</td>").arg(shaped.numeri[0]);
    const QString fifthNumber = QStringLiteral("<td>%1</td>").arg(shaped.numeri[4]);
    const auto numbersAs = [&](const QString& pattern) {
        QString row = plainRow;
        for (const int n : shaped.numeri)
            row.replace(QStringLiteral("<td>%1</td>").arg(n), pattern.arg(n));
        return row;
    };
    const struct {
        const char* name;
        QString row;
        // False where a browser shows no number: the update stops before this draw.
        bool reads;
    } cases[] = {
        {"cells with attributes",
         QString(plainRow)
             .replace("<td>", "<td align=\"center\" class=\"numero\">")
             .replace("<td><span", "<td class=\"extra\"><span"),
         true},
        {"blanks inside the tags", QString(plainRow).replace("</td>", "</td >").replace("<td>", "<td\n>"), true},
        {"capital tags with attributes",
         QString(plainRow).replace("<td>", "<TD ALIGN=center>").replace("</td>", "</TD>"), true},
        {"non-breaking spaces around the numbers", numbersAs("<td>&nbsp;%1&nbsp;</td>"), true},
        {"numbers written as character references", numbersAs("<td>&#32;%1&#xA0;</td>"), true},
        {"numbers in bold", numbersAs("<td><b>%1</b></td>"), true},
        {"a comment between two cells", QString(plainRow).replace("</td><td>", "</td><!-- cella --><td>"), true},
        {"a comment holding cells inside a cell", numbersAs("<td>%1<!-- </td><td>99 --></td>"), true},
        {"a script inside a cell", numbersAs("<td>%1<script>document.write('</td><td>7');</script></td>"), true},
        {"a blank in the extras' style", QString(plainRow).replace("color:#088796", "color: #088796"), true},
        {"a small table inside a number cell",
         QString(plainRow).replace(
             fifthNumber,
             QStringLiteral("<td>%1<table><tr><td>0</td><td>6</td></tr></table></td>").arg(shaped.numeri[4])),
         true},
        {"a number cell that shows only a blank", QString(plainRow).replace(firstNumber, "<td>&nbsp;</td>"), false},
        {"a number only inside a comment",
         QString(plainRow).replace(firstNumber, QStringLiteral("<td><!-- %1 --></td>").arg(shaped.numeri[0])), false},
        {"a first number that reads xx", QString(plainRow).replace(firstNumber, "<td>xx</td>"), false},
    };
    QStringList all;
    for (const PageDraw& draw : draws)
        all << PageShapes::StoredNumbers(draw);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.row, plainRow);
        SyncHarness h;
        h.setPage(QString::fromUtf8(PageShapes::Plain(draws)).replace(plainRow, c.row).toUtf8());
        h.open();
        ASSERT_TRUE(h.runToEnd());
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        EXPECT_EQ(storedDraws(h), c.reads ? all : all.mid(0, 1));
        EXPECT_EQ(log.contains("Estrazione del 01/01/2021 - 20:30 non leggibile (numeri non validi): l'archivio si "
                               "ferma prima di questa estrazione."),
                  !c.reads);
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
    }
}

} // namespace
