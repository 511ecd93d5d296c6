/*
 * Paints the two trend charts into a RecordingGraphics and checks the recorded calls pixel by
 * pixel. Lines are told apart by their pen: linesOf() with pen 1 gives axes and grid, with pen 2
 * the data and the reference lines, each in drawing order. Expected positions are worked out from
 * the canvas size and the measured width of the step axis's title, then truncated to whole pixels
 * as the recorded ones are.
 */
#include "platform/Log.h"
#include "platform/RecordingGraphics.h"
#include "stats/DelayHistoryChart.h"
#include "stats/MonthlyOutingsChart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Segment {
    int x1;
    int y1;
    int x2;
    int y2;

    bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// The lines drawn with that pen, in order.
std::vector<Segment> linesOf(const RecordingGraphics& g, double pen) {
    std::vector<Segment> lines;
    for (const GraphicsCall& call : g.callsOf("drawLine")) {
        // Both pen dimensions must match exactly; the pens in use are the whole numbers 1 and 2,
        // so comparing doubles is exact here.
        if (call.state.penWidth == pen && call.state.penHeight == pen) {
            lines.push_back({int(call.args[0]), int(call.args[1]), int(call.args[2]), int(call.args[3])});
        }
    }
    return lines;
}

QStringList textsOf(const RecordingGraphics& g) {
    QStringList texts;
    for (const GraphicsCall& call : g.callsOf("drawString")) {
        texts.append(call.text);
    }
    return texts;
}

// The step axis's length of a trend chart whose step axis carries that title.
int stepAxisLength(double width, const QString& title) {
    // The title is measured at size 12, the size the charts' texts are drawn in, because its width
    // shortens the axis. On a canvas 524 wide the axis gets 474 less the title's width, without
    // the fraction.
    RecordingGraphics measuring(width, 10);
    measuring.setTextSize(12);
    return static_cast<int>(std::trunc(width - measuring.stringWidth(title) - 50));
}

TEST(MonthlyOutingsChartTest, YearListRunsFromTheClocksYearBackTo2018) {
    EXPECT_EQ(MonthlyOutingsChart::yearsUntil(2025),
              (QStringList{"2025", "2024", "2023", "2022", "2021", "2020", "2019", "2018"}));
    // The list includes both ends, so 2018 gives one entry and any earlier year gives none.
    EXPECT_EQ(MonthlyOutingsChart::yearsUntil(2018), QStringList{"2018"});
    EXPECT_TRUE(MonthlyOutingsChart::yearsUntil(2017).isEmpty());
}

TEST(MonthlyOutingsChartTest, GridAxesAndCountsOnTheFormsCanvas) {
    MonthlyOutingsChart chart;
    MonthlyOutingsChart::Line line{7, 0x123456, {}};
    // Counts are indexed by month number: counts[3] lies at monthX(3), where data[2] ends, because
    // data[0] runs from the origin to month 1.
    line.counts[3] = 13;
    line.counts[4] = 15; // above the scale: drawn above the value axis's top
    line.counts[5] = 1;
    chart.setData(2024, {line});
    RecordingGraphics g(524, 230);
    chart.paint(g);

    const int length = stepAxisLength(524, "Mesi");
    const std::vector<Segment> thin = linesOf(g, 1);
    // Two axes first, then twelve vertical month lines, then twelve horizontal count lines; the
    // indexes below rely on that order.
    ASSERT_EQ(thin.size(), 2u + 12u + 12u);
    EXPECT_EQ(thin[0], (Segment{30, 30, 30, 200}));
    EXPECT_EQ(thin[1], (Segment{30, 200, 30 + length, 200}));
    // Rows from count 12 down to count 1. A unit is 170/13, about 13.08 pixels, so the first lies
    // at 30 + 13.08 = 43.08, row 43, and the last at 30 + 12 * 13.08 = 186.9, row 186.
    const int valueRows[] = {43, 56, 69, 82, 95, 108, 121, 134, 147, 160, 173, 186};
    for (int k = 0; k < 12; ++k) {
        // The axis is split into 13 parts for 12 months, so December stays one part short of its
        // end. Each x is computed from the origin and then truncated, so rounding errors do not
        // add up from month to month.
        const int x = static_cast<int>(std::trunc(30 + (k + 1) * (length / 13.0)));
        EXPECT_EQ(thin[2 + k], (Segment{x, 30, x, 200}));
        EXPECT_EQ(thin[14 + k], (Segment{30, valueRows[k], 30 + length, valueRows[k]}));
    }

    const std::vector<Segment> data = linesOf(g, 2);
    ASSERT_EQ(data.size(), 12u);
    const auto monthX = [length](int month) { return static_cast<int>(std::trunc(30 + month * (length / 13.0))); };
    EXPECT_EQ(data[0], (Segment{30, 200, monthX(1), 200}));
    EXPECT_EQ(data[2], (Segment{monthX(2), 200, monthX(3), 30}));
    // Count 15 lies at 200 - 15 * 170/13 = 3.85, truncated to row 3, which is 27 rows above the
    // axis's top at 30.
    EXPECT_EQ(data[3], (Segment{monthX(3), 30, monthX(4), 3}));
    EXPECT_EQ(data[4], (Segment{monthX(4), 3, monthX(5), 186}));
    // Months without a count are still drawn, on the axis at 200.
    EXPECT_EQ(data[11].y2, 200);

    const QStringList texts = textsOf(g);
    EXPECT_TRUE(texts.contains("Anno: 2024"));
    EXPECT_TRUE(texts.contains("Uscite"));
    EXPECT_TRUE(texts.contains("Mesi"));
    for (const GraphicsCall& call : g.callsOf("drawString")) {
        EXPECT_EQ(call.state.textSize, 12);
        // The year is the one bold text.
        EXPECT_EQ(call.state.bold, call.text == "Anno: 2024");
    }
}

// A count c lies c unit heights (170/13 pixels on the form's canvas) above the month axis at y = 200, whatever c:
// 13 at the value axis's top, 14 and 15 above it, 16 or more above the canvas, where the canvas cuts the line.
TEST(MonthlyOutingsChartTest, CountsAboveTheScaleAreDrawnAboveTheValueAxis) {
    // Truncation goes towards zero, also for rows above the canvas: count 16 gives 200 - 209.23 =
    // -9.23 and so row -9, where rounding down would give -10.
    const struct {
        qint64 count;
        int row;
    } cases[] = {{0, 200}, {1, 186}, {12, 43}, {13, 30}, {14, 16}, {15, 3}, {16, -9}, {17, -22}, {31, -205}};
    const int length = stepAxisLength(524, "Mesi");
    const auto monthX = [length](int month) { return static_cast<int>(std::trunc(30 + month * (length / 13.0))); };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count);
        MonthlyOutingsChart chart;
        MonthlyOutingsChart::Line line{55, 0x123456, {}};
        line.counts[6] = c.count;
        chart.setData(2025, {line});
        RecordingGraphics g(524, 230);
        chart.paint(g);

        const std::vector<Segment> data = linesOf(g, 2);
        ASSERT_EQ(data.size(), 12u);
        // Month 6 is the only one with a count, so segment 5 climbs to it from the axis and
        // segment 6 falls back.
        EXPECT_EQ(data[5], (Segment{monthX(5), 200, monthX(6), c.row}));
        EXPECT_EQ(data[6], (Segment{monthX(6), c.row, monthX(7), 200}));
    }
}

// No data is set, so this checks what the chart draws without any: two axes, seven grid lines and
// their labels.
TEST(DelayHistoryChartTest, AxesAndGridOnTheFormsCanvas) {
    DelayHistoryChart chart;
    RecordingGraphics g(898, 204);
    chart.paint(g);

    const int length = stepAxisLength(898, "Estrazioni");
    const std::vector<Segment> thin = linesOf(g, 1);
    ASSERT_EQ(thin.size(), 2u + 7u);
    EXPECT_EQ(thin[0], (Segment{30, 30, 30, 174}));
    EXPECT_EQ(thin[1], (Segment{30, 174, 30 + length, 174}));
    // Rows of the delays 140 down to 20 in steps of 20, at 144/151 pixels per delay: 140 gives 174
    // - 133.5 = 40.5, row 40.
    const int rows[] = {40, 59, 78, 97, 116, 135, 154};
    for (int i = 0; i < 7; ++i) {
        // Grid lines start at x = 28, two pixels left of the axis, and so also mark it.
        EXPECT_EQ(thin[2 + i], (Segment{28, rows[i], 30 + length, rows[i]}));
    }
    const QStringList texts = textsOf(g);
    // The whole list is compared, so the order of titles and labels counts too.
    EXPECT_EQ(texts, (QStringList{"Ritardo", "Estrazioni", "140", "120", "100", "80", "60", "40", "20"}));
}

TEST(DelayHistoryChartTest, ReferencesAndDelaysOffTheScaleLieBeyondTheAxes) {
    DelayHistoryChart chart;
    DelayHistoryChart::Data data;
    data.delays = {3, 200, 151, 150};
    data.outings = 6; // more outings than delays read: the line ends at the last delay read
    data.color = 0x0F7FFE;
    data.references = {{{-1, 0x74B243}, {8, 0xFDC301}, {12, 0xFC6665}, {160, 0xCC66FE}}};
    chart.setData(data);
    RecordingGraphics g(898, 204);
    chart.paint(g);

    const int length = stepAxisLength(898, "Estrazioni");
    const std::vector<Segment> thick = linesOf(g, 2);
    // The four reference lines come first, then one segment for each of the four delays.
    ASSERT_EQ(thick.size(), 4u + 4u);
    // -1 lies less than a unit height below the x axis, which on this canvas is the axis's own row.
    const int referenceRows[] = {174, 166, 162, 21};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(thick[static_cast<size_t>(i)], (Segment{30, referenceRows[i], 30 + length, referenceRows[i]}));
    }
    // The spacing follows the outings, not the delays read: 6 outings split the axis into 7 parts,
    // although only 4 points are drawn.
    const auto outingX = [length](int k) { return static_cast<int>(std::trunc(30 + k * (length / 7.0))); };
    EXPECT_EQ(thick[4], (Segment{30, 174, outingX(1), 171}));
    // Delay 200 lies at 174 - 200 * 144/151 = -16.7, row -16, above the canvas.
    EXPECT_EQ(thick[5], (Segment{outingX(1), 171, outingX(2), -16}));
    EXPECT_EQ(thick[6], (Segment{outingX(2), -16, outingX(3), 30}));
    // 151 lies at exactly 30 and 150 at 30.95, so both end on row 30 and the last segment is
    // level.
    EXPECT_EQ(thick[7], (Segment{outingX(3), 30, outingX(4), 30}));
}

// The rows of values on and off the scale of 0 to 151, for the reference lines and for a delay alike, on the form's
// canvas (x axis at 174, 144/151 pixels per delay) and on a taller one (x axis at 370, 340/151 per delay).
TEST(DelayHistoryChartTest, NothingIsClampedAtEitherEndOfTheScale) {
    // Values next to a row's edge show the truncation: 183 gives -0.5 and stays on row 0, while
    // 184 gives -1.5 and row -1. At the lower end -31 gives 203.6, the canvas's last row 203, and
    // -32 gives 204.5, the first row below it.
    const struct {
        int height;
        qint64 value;
        int row;
    } cases[] = {
        {204, 0, 174},   {204, 20, 154},  {204, 140, 40}, {204, 150, 30},   {204, 151, 30}, {204, 152, 29},
        {204, 160, 21},  {204, 183, 0},   {204, 184, -1}, {204, 264, -77},  {204, -1, 174}, {204, -10, 183},
        {204, -31, 203}, {204, -32, 204}, {400, -1, 372}, {400, 264, -224}, {400, 151, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", value " << c.value);
        DelayHistoryChart chart;
        DelayHistoryChart::Data data;
        data.delays = {c.value};
        data.outings = 1;
        // The same value is used for every reference and for the delay, so one expected row serves
        // all five lines.
        data.references = {{{c.value, 0x74B243}, {c.value, 0xFDC301}, {c.value, 0xFC6665}, {c.value, 0xCC66FE}}};
        chart.setData(data);
        RecordingGraphics g(898, c.height);
        chart.paint(g);

        const int length = stepAxisLength(898, "Estrazioni");
        const int axis = c.height - 30;
        const std::vector<Segment> thick = linesOf(g, 2);
        ASSERT_EQ(thick.size(), 4u + 1u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(thick[i], (Segment{30, c.row, 30 + length, c.row}));
        }
        // A single outing splits the axis into two parts, so its point lies in the middle.
        EXPECT_EQ(thick[4], (Segment{30, axis, static_cast<int>(std::trunc(30 + length / 2.0)), c.row}));
    }
}

// A delay of 150, and only that one, is written to the debug log as it is drawn.
TEST(DelayHistoryChartTest, ADelayOf150IsWrittenToTheDebugLog) {
    DelayHistoryChart chart;
    DelayHistoryChart::Data data;
    data.delays = {149, 150, 151, 1500, 150};
    data.outings = 5;
    chart.setData(data);
    RecordingGraphics g(898, 204);
    // The capture must exist before paint(), which writes the lines.
    const Log::Capture log;
    chart.paint(g);
    // Two delays of 150 give two lines. 1500 would pass a test for text that merely contains 150,
    // so it is among the delays.
    EXPECT_EQ(log.lines(), (QStringList{"150", "150"}));
}

TEST(DelayHistoryChartTest, FewerOutingsThanDelaysDrawOnlyTheOutings) {
    DelayHistoryChart chart;
    DelayHistoryChart::Data data;
    data.delays = {10, 20, 30};
    data.outings = 1;
    chart.setData(data);
    RecordingGraphics g(898, 204);
    chart.paint(g);
    const int length = stepAxisLength(898, "Estrazioni");
    const std::vector<Segment> thick = linesOf(g, 2);
    ASSERT_EQ(thick.size(), 4u + 1u);
    // Only the first delay is drawn: 10 lies at 174 - 9.54 = 164.46, row 164. The delays 20 and 30
    // add no segments.
    EXPECT_EQ(thick[4], (Segment{30, 174, static_cast<int>(std::trunc(30 + length / 2.0)), 164}));
}

} // namespace
