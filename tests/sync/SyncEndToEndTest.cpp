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
        {"error status", "[]", 503, false, "Dati programma non scaricati (503 - HTTP 503 Service Unavailable)."},
        {"refused connection", "[]", 200, true, "Dati programma non scaricati (1 - Connection refused)."},
        {"not a document", "<html>Manutenzione</html>", 200, false, "Dati programma non validi: non aggiornati."},
        {"blank", "  \n ", 200, false, "Dati programma non scaricati (200 - Risposta vuota)."},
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

// The draws stored, oldest first, as their numbers and extra numbers.
QStringList storedDraws(SyncHarness& h) {
    QStringList stored;
    for (const QString& row : h.archive.dump("ES01_ESTRAZIONI", "rowid"))
        stored << row.section('|', 3, 12);
    return stored;
}

// Every whole draw of a complete page is stored, whatever shape HTML lets its rows take; a page that a transfer
// without a length cut short lacks its oldest draws, which must be stored before any newer one: nothing of it is
// stored, the run says so, and a later whole page stores every draw.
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

    const struct {
        const char* name;
        QByteArray page;
        // Where the transfer stops; none for the whole page.
        std::optional<qsizetype> cut;
        // The draws the whole page stores, oldest first.
        std::vector<PageDraw> stored;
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
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
        EXPECT_EQ(storedDraws(h), c.cut ? QStringList{} : whole);
        EXPECT_EQ(storedLines(h), c.cut ? 0 : whole.size());
        if (!c.cut)
            continue;
        EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "0") << "the last sync stays";
        h.setPage(c.page, 200, LocalHttpServer::BodyEnd::Connection);
        ASSERT_TRUE(h.runToEnd());
        EXPECT_EQ(storedDraws(h), whole) << "the whole page brings every draw";
    }
}

} // namespace
