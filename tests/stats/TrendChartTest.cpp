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

// Every line lies on the canvas.
void expectInside(const RecordingGraphics& g) {
    for (const GraphicsCall& call : g.callsOf("drawLine")) {
        for (int i = 0; i < 4; ++i) {
            const double limit = i % 2 == 0 ? g.width() : g.height();
            EXPECT_GE(call.args[i], 0);
            EXPECT_LE(call.args[i], limit);
        }
    }
}

// The step axis's length of a trend chart whose step axis carries that title.
int stepAxisLength(double width, const QString& title) {
    RecordingGraphics measuring(width, 10);
    measuring.setTextSize(12);
    return static_cast<int>(std::trunc(width - measuring.stringWidth(title) - 50));
}

TEST(MonthlyOutingsChartTest, YearListRunsFromTheClocksYearBackTo2018) {
    EXPECT_EQ(MonthlyOutingsChart::yearsUntil(2025),
              (QStringList{"2025", "2024", "2023", "2022", "2021", "2020", "2019", "2018"}));
    EXPECT_EQ(MonthlyOutingsChart::yearsUntil(2018), QStringList{"2018"});
    EXPECT_TRUE(MonthlyOutingsChart::yearsUntil(2017).isEmpty());
}

TEST(MonthlyOutingsChartTest, GridAxesAndCountsOnTheFormsCanvas) {
    MonthlyOutingsChart chart;
    MonthlyOutingsChart::Line line{7, 0x123456, {}};
    line.counts[3] = 13;
    line.counts[4] = 15; // above the scale: kept at its top
    line.counts[5] = 1;
    chart.setData(2024, {line});
    RecordingGraphics g(524, 230);
    chart.paint(g);

    const int length = stepAxisLength(524, "Mesi");
    const std::vector<Segment> thin = linesOf(g, 1);
    ASSERT_EQ(thin.size(), 2u + 12u + 12u);
    EXPECT_EQ(thin[0], (Segment{30, 30, 30, 200}));
    EXPECT_EQ(thin[1], (Segment{30, 200, 30 + length, 200}));
    const int valueRows[] = {43, 56, 69, 82, 95, 108, 121, 134, 147, 160, 173, 186};
    for (int k = 0; k < 12; ++k) {
        const int x = static_cast<int>(std::trunc(30 + (k + 1) * (length / 13.0)));
        EXPECT_EQ(thin[2 + k], (Segment{x, 30, x, 200}));
        EXPECT_EQ(thin[14 + k], (Segment{30, valueRows[k], 30 + length, valueRows[k]}));
    }

    const std::vector<Segment> data = linesOf(g, 2);
    ASSERT_EQ(data.size(), 12u);
    const auto monthX = [length](int month) { return static_cast<int>(std::trunc(30 + month * (length / 13.0))); };
    EXPECT_EQ(data[0], (Segment{30, 200, monthX(1), 200}));
    EXPECT_EQ(data[2], (Segment{monthX(2), 200, monthX(3), 30}));
    EXPECT_EQ(data[3], (Segment{monthX(3), 30, monthX(4), 30}));
    EXPECT_EQ(data[4], (Segment{monthX(4), 30, monthX(5), 186}));
    EXPECT_EQ(data[11].y2, 200);
    expectInside(g);

    const QStringList texts = textsOf(g);
    EXPECT_TRUE(texts.contains("Anno: 2024"));
    EXPECT_TRUE(texts.contains("Uscite"));
    EXPECT_TRUE(texts.contains("Mesi"));
    for (const GraphicsCall& call : g.callsOf("drawString")) {
        EXPECT_EQ(call.state.textSize, 12);
        EXPECT_EQ(call.state.bold, call.text == "Anno: 2024");
    }
}

TEST(DelayHistoryChartTest, AxesAndGridOnTheFormsCanvas) {
    DelayHistoryChart chart;
    RecordingGraphics g(898, 204);
    chart.paint(g);

    const int length = stepAxisLength(898, "Estrazioni");
    const std::vector<Segment> thin = linesOf(g, 1);
    ASSERT_EQ(thin.size(), 2u + 7u);
    EXPECT_EQ(thin[0], (Segment{30, 30, 30, 174}));
    EXPECT_EQ(thin[1], (Segment{30, 174, 30 + length, 174}));
    const int rows[] = {40, 59, 78, 97, 116, 135, 154};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(thin[2 + i], (Segment{28, rows[i], 30 + length, rows[i]}));
    }
    const QStringList texts = textsOf(g);
    EXPECT_EQ(texts, (QStringList{"Ritardo", "Estrazioni", "140", "120", "100", "80", "60", "40", "20"}));
}

TEST(DelayHistoryChartTest, ReferencesAndDelaysStayWithinTheScale) {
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
    ASSERT_EQ(thick.size(), 4u + 4u);
    const int referenceRows[] = {174, 166, 162, 30};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(thick[static_cast<size_t>(i)], (Segment{30, referenceRows[i], 30 + length, referenceRows[i]}));
    }
    const auto outingX = [length](int k) { return static_cast<int>(std::trunc(30 + k * (length / 7.0))); };
    EXPECT_EQ(thick[4], (Segment{30, 174, outingX(1), 171}));
    EXPECT_EQ(thick[5], (Segment{outingX(1), 171, outingX(2), 30}));
    EXPECT_EQ(thick[6], (Segment{outingX(2), 30, outingX(3), 30}));
    EXPECT_EQ(thick[7], (Segment{outingX(3), 30, outingX(4), 30}));
    expectInside(g);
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
    EXPECT_EQ(thick[4], (Segment{30, 174, static_cast<int>(std::trunc(30 + length / 2.0)), 164}));
}

} // namespace
