/*
 * Reads monthly counts for chosen numbers and draws them as lines over a labelled grid. readLines
 * does the querying and countsOf turns each result into an array indexed by month; setData then
 * stores the lines, and paint works from that stored copy alone. Call setData after readLines, as
 * neither stores nor repaints anything for the other.
 */
#include "stats/MonthlyOutingsChart.h"

#include <cmath>

#include "data/mDBStatistics.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"

namespace {

using TrendChart::kMargin;

// The month axis has one step more than the months, so that December does not sit on its end.
constexpr double kMonthSteps = MonthlyOutingsChart::kMonths + 1;
constexpr double kLinePen = 2;
constexpr int kValueLabelGap = 7;
constexpr int kMonthLabelGap = 5;
constexpr int kYearTitleTop = 20;
constexpr int kYearTitleRoom = 10;

} // namespace

// A clock in 2020 gives "2020", "2019", "2018".
QStringList MonthlyOutingsChart::yearsUntil(int clockYear) {
    QStringList years;
    for (int year = clockYear; year >= kFirstYear; --year) {
        years.append(QString::number(year));
    }
    return years;
}

// Months that have no row keep the 0 from the initialisation. If a month comes twice, the later
// row replaces the earlier one; the totals are not added.
MonthlyOutingsChart::MonthCounts MonthlyOutingsChart::countsOf(RecordSet* rs) {
    MonthCounts counts{};
    if (rs == nullptr) {
        return counts;
    }
    const Field* month = rs->field(QStringLiteral("MESE"));
    const Field* total = rs->field(QStringLiteral("TOTALI"));
    for (; !rs->eof(); rs->moveNext()) {
        const qint64 m = month->integerValue();
        // This check also guards the array index: the array has 13 elements, so 12 is the last
        // valid one.
        if (m < 1 || m > kMonths) {
            Log::write(QStringLiteral("MonthlyOutingsChart - month out of range, ignored: ") + month->stringValue());
            continue;
        }
        counts[static_cast<size_t>(m)] = total->integerValue();
    }
    return counts;
}

std::vector<MonthlyOutingsChart::Line>
MonthlyOutingsChart::readLines(std::optional<int> year, const std::vector<std::pair<int, std::uint32_t>>& numbers) {
    std::vector<Line> lines;
    for (const auto& [number, color] : numbers) {
        Line line{number, color, {}};
        if (year) {
            // One query per number. The result may be null, which countsOf turns into zeros, so
            // the number still gets its line and the order is kept.
            const std::unique_ptr<RecordSet> rs = mDB::GetRs_ESXX_SumAnnoMesi(*year, number);
            line.counts = countsOf(rs.get());
        }
        lines.push_back(line);
    }
    return lines;
}

void MonthlyOutingsChart::setData(std::optional<int> year, std::vector<Line> lines) {
    m_year = year;
    m_lines = std::move(lines);
}

void MonthlyOutingsChart::paint(Graphics& g) const {
    const QString monthTitle = QStringLiteral("Mesi");
    const TrendChart::Plot plot = TrendChart::plotFor(g, monthTitle);
    TrendChart::drawFrame(g, plot, colors, QStringLiteral("Uscite"), monthTitle);
    if (m_year) {
        const QString title = QStringLiteral("Anno: ") + QString::number(*m_year);
        // Bold goes on before the title is measured, since its width sets where it starts: in a
        // plot 700 wide, a title of 90 starts at 600. It goes off again before the axis labels are
        // drawn.
        g.setBold(true);
        g.drawString(title, plot.width - g.stringWidth(title) - kYearTitleRoom, kYearTitleTop);
        g.setBold(false);
    }
    paintGrids(g, plot);

    const double step = plot.length / kMonthSteps;
    // The thicker pen is set after paintGrids, otherwise the grid lines would be drawn with it
    // too.
    g.setPenWidth(kLinePen);
    g.setPenHeight(kLinePen);
    for (const Line& line : m_lines) {
        g.setForeColor(line.color);
        // Each line starts at the origin, so its first segment leads up to January and twelve
        // segments are drawn.
        int x = kMargin;
        double y = plot.bottom;
        for (int month = 1; month <= kMonths; ++month) {
            const int nextX = plot.xAt(month, step);
            const double nextY = plot.yAt(static_cast<double>(line.counts[static_cast<size_t>(month)]), kTopValue);
            g.drawLine(x, y, nextX, nextY);
            x = nextX;
            y = nextY;
        }
    }
}

void MonthlyOutingsChart::paintGrids(Graphics& g, const TrendChart::Plot& plot) const {
    const double step = plot.length / kMonthSteps;
    for (int month = 1; month <= kMonths; ++month) {
        const int x = plot.xAt(month, step);
        g.setForeColor(colors.grid);
        g.drawLine(x, kMargin, x, plot.bottom);
        const QString label = QString::number(month);
        const double width = g.stringWidth(label);
        g.setForeColor(colors.text);
        g.drawString(label, x - width / 2.0, plot.bottom + g.stringHeight(label, width) + kMonthLabelGap);
    }
    const double unit = plot.plotHeight() / static_cast<double>(kTopValue);
    // Rows run from the top down while values run upwards: k = 1 is labelled 12 and k = 12 is
    // labelled 1. The ends, 13 and 0, get no grid line or label here.
    for (int k = 1; k < kTopValue; ++k) {
        const int y = static_cast<int>(std::trunc(kMargin + k * unit));
        g.setForeColor(colors.grid);
        g.drawLine(kMargin, y, kMargin + plot.length, y);
        const QString label = QString::number(kTopValue - k);
        g.setForeColor(colors.text);
        g.drawString(label, kMargin - g.stringWidth(label) - kValueLabelGap, y + 3);
    }
}
