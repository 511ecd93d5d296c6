#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <optional>

#include "Fixtures.h"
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

// What storing a page's draw gives: its numbers and extra numbers, each ascending, as the archive's row holds them.
QString storedNumbers(const PageDraw& draw) {
    std::array<int, 5> numeri = draw.numeri;
    std::array<int, 5> extras = draw.withExtras ? draw.numeriExt : std::array<int, 5>{};
    std::sort(numeri.begin(), numeri.end());
    std::sort(extras.begin(), extras.end());
    QStringList texts;
    for (const std::array<int, 5>& five : {numeri, extras}) {
        for (const int number : five)
            texts << QString::number(number);
    }
    return texts.join('|');
}

// A page row whose fifth number has no end of cell and that shows no extra numbers: it splits into six cells.
QByteArray sixCellRow(PageDraw draw) {
    draw.withExtras = false;
    return ArchivePageWriter::Row(draw).replace(QStringLiteral("</td></tr>"), QStringLiteral("</tr>")).toUtf8();
}

// Every whole draw of a complete page is stored, whatever shape its rows take; a page that a transfer without a
// length cut short lacks its oldest draws, which must be stored before any newer one: nothing of it is stored.
TEST(SyncDrawPages, AWholePageStoresEveryDrawAndACutOneNothing) {
    const std::vector<PageDraw> draws = madeUpDraws(4, DateTime(2021, 1, 1));
    // A page of the draws (newest first) where the rows of the draws at the given places (oldest first) have six
    // cells, optionally with a footnote in the marker's colour below the table.
    const auto pageWith = [&](std::vector<size_t> sixCells, bool footnote) {
        QByteArray page = pageOf(draws);
        for (const size_t place : sixCells)
            page.replace(ArchivePageWriter::Row(draws[place]).toUtf8(), sixCellRow(draws[place]));
        if (footnote)
            page.replace("</table>\n",
                         "</table>\n<p class=\"nota testo_arancione\">I dati hanno valore informativo.</p>\n");
        return page;
    };
    const auto storedOf = [&](std::vector<size_t> sixCells) {
        QStringList stored;
        for (size_t place = 0; place < draws.size(); ++place) {
            PageDraw draw = draws[place];
            draw.withExtras = std::find(sixCells.begin(), sixCells.end(), place) == sixCells.end();
            stored << storedNumbers(draw);
        }
        return stored;
    };

    // The cuts fall in a page whose oldest row has six cells: cut inside its fifth number, the row still reads.
    const QByteArray sixCellsAtTheEnd = pageWith({0}, false);
    const qsizetype oldestRow = sixCellsAtTheEnd.lastIndexOf("testo_arancione");
    qsizetype fifthNumber = oldestRow;
    for (int cell = 0; cell < 5; ++cell)
        fifthNumber = sixCellsAtTheEnd.indexOf("<td>", fifthNumber + 1);
    ASSERT_EQ(sixCellsAtTheEnd.mid(fifthNumber, 7), "<td>29<") << "a fifth number of two digits, to cut after one";
    const qsizetype rowBeforeEnd =
        sixCellsAtTheEnd.indexOf("</tr>", sixCellsAtTheEnd.lastIndexOf("testo_arancione", oldestRow - 1)) + 5;
    const qsizetype tableEnd = sixCellsAtTheEnd.indexOf("</table>");

    const struct {
        const char* name;
        QByteArray page;
        // The draws stored, oldest first; none for a page told as incomplete.
        std::optional<QStringList> stored;
    } cases[] = {
        {"a whole page", pageWith({}, false), storedOf({})},
        {"a six-cell row in the middle", pageWith({1}, false), storedOf({1})},
        {"a six-cell row at the end", sixCellsAtTheEnd, storedOf({0})},
        {"a footnote below the table", pageWith({}, true), storedOf({})},
        {"six-cell rows in the middle and at the end, and a footnote", pageWith({0, 2}, true), storedOf({0, 2})},
        {"cut inside a row", sixCellsAtTheEnd.left(fifthNumber + 5), std::nullopt},
        {"cut just after a row's end", sixCellsAtTheEnd.left(rowBeforeEnd), std::nullopt},
        {"cut inside the table's closing", sixCellsAtTheEnd.left(tableEnd + 5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyncHarness h;
        h.setPage(c.page, 200, false);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        const QStringList log = h.logLines();
        SCOPED_TRACE(log.join('\n').toStdString());
        EXPECT_EQ(log.contains("Pagina delle estrazioni incompleta: nessuna estrazione salvata."), !c.stored);
        EXPECT_TRUE(log.filter("scartat").isEmpty());
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
        QStringList stored;
        for (const QString& row : h.archive.dump("ES01_ESTRAZIONI", "rowid"))
            stored << row.section('|', 3, 12);
        EXPECT_EQ(stored, c.stored.value_or(QStringList{}));
        EXPECT_EQ(storedLines(h), stored.size());
        if (!c.stored) {
            EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "0") << "the last sync stays";
        }
    }
}

} // namespace
