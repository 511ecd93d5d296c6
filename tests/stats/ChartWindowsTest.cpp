/*
 * Checks the statistics windows that draw charts and tables, each opened over a test archive that
 * SQL fills with a few rows. A test opens a window, clicks a number on its board or pushes a
 * button, and reads the outcome back from the tiles, the chart's data, the table entries, the
 * pixels or the recorded drawing calls. The derived fixtures only add rows in SetUp to the archive
 * that the base fixture owns. Rows must be in place before the opening or the click that reads
 * them, since the expected figures are worked out from them.
 */
#include "SchemaDatabase.h"
#include "StatsTestSupport.h"
#include "platform/Canvas.h"
#include "platform/ListGrid.h"
#include "platform/RecordingGraphics.h"
#include "platform/SingleInstance.h"
#include "stats/wStatsAndamentoNumeri.h"
#include "stats/wStatsAndamentoRitardi.h"
#include "stats/wStatsCronomiaFreq.h"
#include "stats/wStatsCronomiaRit.h"
#include "stats/wStatsFreqGemelli.h"
#include "ui/BoxNumber.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Clicks a number on a board of 11 x 5 cells.
void clickNumber(Numbers55light& board, int number) {
    // The cells share the board's size less 2 pixels, in whole pixels. Aiming at the middle of a
    // cell keeps the click clear of the small rounding loss.
    const int cellWidth = (board.width() - 2) / 11;
    const int cellHeight = (board.height() - 2) / 5;
    // Numbers start at 1 and run row by row, hence the subtraction: 7 is column 6 of row 0, 12 is
    // column 0 of row 1 and 55 is column 10 of row 4.
    const QPoint centre(((number - 1) % 11) * cellWidth + cellWidth / 2,
                        ((number - 1) / 11) * cellHeight + cellHeight / 2);
    QTest::mouseClick(&board, Qt::LeftButton, {}, centre);
}

QStringList itemsOf(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) {
        items.append(box.itemText(i));
    }
    return items;
}

// The tiles in the order maximum, average, outings, break point, current delay.
QStringList tilesOf(const wStatsAndamentoRitardi& window) {
    return {window.oMassimo()->Valore, window.oMedio()->Valore, window.oNumUscite()->Valore,
            window.oPronostico()->Valore, window.oAttuale()->Valore};
}

// Passed to a window as its clock, so that the list of years does not depend on the day the tests
// run.
QDate fixedDay() {
    return QDate(2025, 6, 1);
}

class ChartWindowsTest : public ::testing::Test {
protected:
    // Declared before the host, so it is built first and destroyed last. The windows are locals of
    // the test bodies and are gone before either member.
    ArchiveInUse archive;
    TestHost host;
};

TEST_F(ChartWindowsTest, MonthlyChartOffersTheClocksYearBackTo2018AndReadsTheChosenNumbers) {
    // Number 7 is in all four draws: two in March 2024, one in May 2024 and one in January 2025. A
    // chart that ignored the year would show an outing in January.
    ASSERT_TRUE(archive.database().run(R"(
        insert into ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5) values
            (2024, '2024-03-02', 1, 7, 20, 30, 40), (2024, '2024-03-09', 2, 7, 21, 31, 41),
            (2024, '2024-05-04', 3, 7, 22, 32, 42), (2025, '2025-01-04', 4, 7, 23, 33, 43);)"));
    wStatsAndamentoNumeri window(nullptr, &fixedDay);
    EXPECT_EQ(itemsOf(*window.cboAnno()),
              (QStringList{"2025", "2024", "2023", "2022", "2021", "2020", "2019", "2018"}));
    EXPECT_EQ(window.cboAnno()->currentText(), "2025");
    EXPECT_EQ(window.chart().year(), 2025);
    EXPECT_TRUE(window.chart().lines().empty());

    window.cboAnno()->setCurrentIndex(1);
    clickNumber(*window.oNum(), 7);
    ASSERT_EQ(window.chart().lines().size(), 1u);
    const MonthlyOutingsChart::Line& line = window.chart().lines()[0];
    EXPECT_EQ(line.number, 7);
    EXPECT_EQ(line.color, window.oNum()->ColorBackNumeri[7]);
    // The index is the month's number and slot 0 stays 0: the 2 at index 3 is March, the 1 at
    // index 5 is May.
    EXPECT_EQ(line.counts, (MonthlyOutingsChart::MonthCounts{0, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0}));

    window.cmdSelTutti()->Push();
    EXPECT_EQ(window.chart().lines().size(), 55u);
    EXPECT_EQ(window.chart().lines().back().number, 55);
    // Clearing drops the lines but keeps the chosen year, 2024, instead of going back to the
    // clock's 2025.
    window.cmdAzzera()->Push();
    EXPECT_TRUE(window.chart().lines().empty());
    EXPECT_EQ(window.chart().year(), 2024);
}

// Number 7 has the delays 3, 10, 6 and 14 and came out 4 draws before the last one; number 9 has the delays 4,
// 8 and 12 and is in the last draw.
class DelayHistoryWindowTest : public ChartWindowsTest {
protected:
    // The rows of the two numbers are interleaved, so the chart must pick out one number's delays
    // and keep them in the order of insertion.
    void SetUp() override {
        ASSERT_TRUE(archive.database().run(R"(
            insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (7, 3), (9, 4), (7, 10), (7, 6), (9, 8),
                (7, 14), (9, 12);
            insert into ES01_ESTRAZIONI (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5, ES01_COUNTER) values
                (1, 2, 3, 4, 7, 5), (9, 10, 11, 12, 13, 9);
            update UP01_SYNC set UP01_LAST_COUNTER = 9;)"));
    }
};

TEST_F(DelayHistoryWindowTest, ChoosingANumberFillsItsTilesAndTheChartFromThem) {
    wStatsAndamentoRitardi window;
    EXPECT_EQ(tilesOf(window), (QStringList{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(window.chosenNumber(), 0);

    clickNumber(*window.oNum(), 7);
    // The average is 33 / 4 cut to 8. The break point is the average of the delays that reach it,
    // (10 + 14) / 2 = 12. The current delay is the last counter less that of the number's draw, 9
    // - 5 = 4.
    EXPECT_EQ(tilesOf(window), (QStringList{"14", "8", "4", "12", "4"}));
    EXPECT_EQ(window.chart().data().delays, (std::vector<qint64>{3, 10, 6, 14}));
    EXPECT_EQ(window.chart().data().outings, 4);
    EXPECT_EQ(window.chart().data().color, 0x0F7FFEu);
    // The references follow another order than the tiles: index 0 is the current delay, 2 the
    // break point and 3 the maximum.
    const auto& references = window.chart().data().references;
    EXPECT_EQ(references[0].value, 4);
    EXPECT_EQ(references[0].color, 0x74B243u);
    EXPECT_EQ(references[2].value, 12);
    EXPECT_EQ(references[3].color, 0xCC66FEu);

    // A delay equal to the average counts towards the break point.
    clickNumber(*window.oNum(), 9);
    EXPECT_EQ(window.chosenNumber(), 9);
    // The 7 is gone from the list, so a click on another number replaces the choice instead of
    // adding to it.
    EXPECT_EQ(window.oNum()->GetNumeriSelezionati(), (std::vector<int>{0, 9}));
    // With the 8 counted the break point is (8 + 12) / 2 = 10; without it, it would be 12.
    EXPECT_EQ(tilesOf(window), (QStringList{"12", "8", "3", "10", "0"}));

    // A second click on the chosen number gives it up. The current delay then shows -1, unlike the
    // 0 of a window just opened.
    clickNumber(*window.oNum(), 9);
    EXPECT_EQ(window.chosenNumber(), 0);
    EXPECT_EQ(tilesOf(window), (QStringList{"0", "0", "0", "0", "-1"}));
    EXPECT_TRUE(window.chart().data().delays.empty());
    EXPECT_EQ(window.chart().data().references[0].value, -1);
}

// Whether some pixel of the image in those rows has that colour (0xRRGGBB).
bool rowsHold(const QImage& image, int fromRow, int toRow, std::uint32_t rgb) {
    for (int y = fromRow; y <= toRow; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, which the colours passed in do not have.
            if ((image.pixel(x, y) & 0xFFFFFFu) == rgb)
                return true;
        }
    }
    return false;
}

// A delay above the scale leaves through the canvas's top edge, and the maximum's line at that delay lies above the
// canvas: neither stops at the top of the y axis.
TEST_F(DelayHistoryWindowTest, ADelayAboveTheScaleIsCutOffByTheCanvasNotKeptOnTheAxis) {
    ASSERT_TRUE(archive.database().run(
        "insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (11, 20), (11, 264), (11, 5);"));
    wStatsAndamentoRitardi window;
    clickNumber(*window.oNum(), 11);
    EXPECT_EQ(window.oMassimo()->Valore, "264");

    // Real pixels are needed here, because a recorded call would not show what the edge of the
    // canvas cuts off. The size is checked first, as the rows examined below depend on it.
    const QImage canvas = window.picRis()->grab().toImage();
    ASSERT_EQ(canvas.size(), QSize(898, 204));
    constexpr std::uint32_t lineColour = 0x0F7FFE;
    constexpr std::uint32_t maximumColour = 0xCC66FE;
    EXPECT_TRUE(rowsHold(canvas, 0, 1, lineColour));
    EXPECT_FALSE(rowsHold(canvas, 0, canvas.height() - 1, maximumColour));
}

// On a long archive a number has close to two thousand outings and may stay away for more than a thousand draws:
// every tile still shows its figure whole, the glyphs inside its outline and below its caption strip.
TEST_F(DelayHistoryWindowTest, FourDigitFiguresAreDrawnWholeInTheirTiles) {
    // The recursive query adds 1831 delays of 11. With the 4 rows from SetUp and the single 2024
    // that makes 1836 outings.
    ASSERT_TRUE(archive.database().run(R"(
        insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO)
            with recursive k(i) as (select 1 union all select i + 1 from k where i < 1831) select 7, 11 from k;
        insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (7, 2024);)"));
    wStatsAndamentoRitardi window;
    clickNumber(*window.oNum(), 7);
    EXPECT_EQ(window.oNumUscite()->Valore, "1836");
    EXPECT_EQ(window.oMassimo()->Valore, "2024");
    for (BoxNumber* tile :
         {window.oMassimo(), window.oMedio(), window.oNumUscite(), window.oPronostico(), window.oAttuale()}) {
        SCOPED_TRACE(tile->Etichetta.toStdString());
        ASSERT_EQ(tile->size(), QSize(170, 100));
        RecordingGraphics g(170, 100);
        tile->paintOn(g);
        const QList<GraphicsCall> strings = g.callsOf("drawString");
        ASSERT_EQ(strings.size(), 2);
        // The two areas inside the 1 pixel outline, in the order in which the strings are drawn:
        // the caption strip down to y = 25, then the figure down to y = 99.
        const QRectF parts[] = {QRectF(1, 1, 168, 24), QRectF(1, 25, 168, 74)};
        for (int k = 0; k < 2; ++k) {
            const GraphicsCall& call = strings[k];
            // The tight rectangle is relative to the start of the text's baseline, so shifting it
            // by the call's x and y gives tile coordinates. The font comes from the recorded
            // state, so each text is measured at the size it was drawn with.
            const QRectF ink = QFontMetricsF(Graphics::fontFor(call.state))
                                   .tightBoundingRect(call.text)
                                   .translated(call.args[0], call.args[1]);
            EXPECT_TRUE(parts[k].contains(ink)) << call.text.toStdString() << " at " << call.state.textSize;
        }
        EXPECT_EQ(strings[0].state.textSize, 20);
    }
}

// ST03 rows of three numbers: 2 drawn most, then 3, then 1; 3 absent longest (same day as 1, earlier draw).
class ChromaticWindowsTest : public ChartWindowsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(archive.database().run(R"(
            insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT, ST03_LAST, ST03_LAST_ORA) values
                (1, 10, '2024-03-05', '20:00:00'), (2, 30, '2024-03-07', '20:00:00'),
                (3, 20, '2024-03-05', '18:00:00');)"));
    }
};

TEST_F(ChromaticWindowsTest, EachTableRanksTheNumbersByItsRankingWithItsValues) {
    using Entry = ChromaticTable::Entry;
    wStatsCronomiaFreq frequencies;
    // Entries are indexed by number and hold the rank and the text to show: number 2, drawn 30
    // times, has rank 1.
    EXPECT_EQ(frequencies.entries()[2], (Entry{1, "30"}));
    EXPECT_EQ(frequencies.entries()[3], (Entry{2, "20"}));
    EXPECT_EQ(frequencies.entries()[1], (Entry{3, "10"}));
    EXPECT_FALSE(frequencies.entries()[4].has_value());
    EXPECT_EQ(frequencies.windowTitle(), "Cronomia Frequenze");
    EXPECT_EQ(frequencies.lblTitle()->text(), "Tavola Cromatica Frequenze");

    wStatsCronomiaRit delays;
    // The oldest last draw ranks first. Numbers 3 and 1 share the day, so the time decides: 18:00
    // comes before 20:00.
    EXPECT_EQ(delays.entries()[3], (Entry{1, "05/03/24"}));
    EXPECT_EQ(delays.entries()[1], (Entry{2, "05/03/24"}));
    EXPECT_EQ(delays.entries()[2], (Entry{3, "07/03/24"}));
    EXPECT_EQ(delays.look().valueSize, 8);
    EXPECT_EQ(delays.lblTitle()->text(), "Tavola Cromatica Ritardi");
    EXPECT_EQ(delays.picNumeri()->mapTo(&delays, QPoint(0, 0)), QPoint(80, 155));
}

// Every window opens, answers and paints on an archive without draws.
TEST_F(ChartWindowsTest, EveryWindowOpensAndPaintsOnAnEmptyArchive) {
    {
        wStatsFreqGemelli twins;
        // The spy is attached to the last search before the push, so that its end is not missed.
        // The wait runs the event loop for up to 10 seconds.
        QSignalSpy ended(&twins.search(wStatsFreqGemelli::kSearches - 1), &StatsSearch::finished);
        twins.cmdElabora()->Push();
        ASSERT_TRUE(ended.wait(10000));
        EXPECT_TRUE(twins.cmdElabora()->isEnabled());
    }
    {
        wStatsAndamentoNumeri months(nullptr, &fixedDay);
        months.cmdSelTutti()->Push();
        RecordingGraphics g(524, 230);
        months.picRis()->paintOn(g);
        EXPECT_EQ(months.chart().lines().size(), 55u);
        EXPECT_EQ(months.chart().lines()[0].counts, MonthlyOutingsChart::MonthCounts{});
    }
    {
        wStatsAndamentoRitardi delays;
        clickNumber(*delays.oNum(), 7);
        // A number without draws shows 0 for the figures taken from its delays and -1 as its
        // current delay.
        EXPECT_EQ(tilesOf(delays), (QStringList{"0", "0", "0", "0", "-1"}));
        RecordingGraphics g(898, 204);
        delays.picRis()->paintOn(g);
    }
    wStatsCronomiaFreq frequencies;
    wStatsCronomiaRit absences;
    // The list's type is spelled out because the two addresses have different types and no common
    // one would be deduced.
    for (ChromaticTableWindow* table : std::initializer_list<ChromaticTableWindow*>{&frequencies, &absences}) {
        EXPECT_TRUE(std::none_of(table->entries().begin(), table->entries().end(),
                                 [](const auto& entry) { return entry.has_value(); }));
        RecordingGraphics g(440, 200);
        table->picNumeri()->paintOn(g);
        EXPECT_EQ(g.callsOf("fillRect").size(), 55);
    }
}

} // namespace
