#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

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

// A reply without a length that the connection cuts short looks whole to the transfer, and the page lists the newest
// draw first: a cut page lacks its oldest draws, which must be stored before any newer one. Nothing of it is stored.
TEST(SyncCutPage, APageCutShortStoresNothingWhileAWholeOneIsStoredWithoutItsLength) {
    std::vector<PageDraw> draws = madeUpDraws(3, DateTime(2021, 1, 1));
    // The oldest draw, the page's last row, shows no extra numbers: six cells, as the page may give them.
    draws.front().withExtras = false;
    const QByteArray page = pageOf(draws);
    const qsizetype oldestRow = page.lastIndexOf("testo_arancione");
    qsizetype fifthNumber = oldestRow;
    for (int cell = 0; cell < 5; ++cell)
        fifthNumber = page.indexOf("<td>", fifthNumber + 1);
    const qsizetype rowBeforeEnd = page.indexOf("</tr>", page.lastIndexOf("testo_arancione", oldestRow - 1)) + 5;
    const qsizetype tableEnd = page.indexOf("</table>");
    ASSERT_EQ(page.mid(fifthNumber, 7), "<td>29<") << "a fifth number of two digits, to cut after the first";
    const struct {
        const char* name;
        QByteArray page;
    } cuts[] = {
        {"inside a row", page.left(fifthNumber + 5)},
        {"just after a row's end", page.left(rowBeforeEnd)},
        {"inside the table's closing", page.left(tableEnd + 5)},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        SyncHarness h;
        h.setPage(cut.page, 200, false);
        h.open();
        ASSERT_TRUE(h.runToEnd());
        const QStringList log = h.logLines();
        EXPECT_TRUE(log.contains("Pagina delle estrazioni incompleta: nessuna estrazione salvata."))
            << log.join('\n').toStdString();
        EXPECT_TRUE(log.filter("Recupero estrazion").isEmpty());
        EXPECT_EQ(log.last(), "Fine Aggiornamento.");
        EXPECT_EQ(h.drawCount(), 0);
        EXPECT_EQ(h.archive.dump("UP01_SYNC", "UP01_ID").value(0).section('|', 4), "0") << "the last sync stays";
    }

    SyncHarness h;
    h.setPage(page, 200, false);
    h.open();
    ASSERT_TRUE(h.runToEnd());
    const QStringList stored = h.archive.dump("ES01_ESTRAZIONI", "rowid");
    ASSERT_EQ(stored.size(), 3) << h.logLines().join('\n').toStdString();
    EXPECT_EQ(stored[0].section('|', 3, 7), "13|21|29|37|45");
    EXPECT_EQ(stored[0].section('|', 8, 12), "0|0|0|0|0");
}

} // namespace
