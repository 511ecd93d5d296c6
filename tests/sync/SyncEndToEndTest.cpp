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

} // namespace
