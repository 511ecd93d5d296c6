#include "stats/DelayHistoryChart.h"

#include <algorithm>
#include <cmath>

#include "data/mDBStatistics.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"

namespace {

using TrendChart::kMargin;

constexpr double kLinePen = 2;
// The grid lines stick out this far left of the value axis; their labels end this far from it.
constexpr int kGridTick = 2;
constexpr int kLabelGap = 3;

} // namespace

std::vector<qint64> DelayHistoryChart::readDelays(int number) {
    std::vector<qint64> delays;
    const std::unique_ptr<RecordSet> rs =
        mDB::GetRs_ST05(QStringLiteral("where ST05_NUMBER = %1 order by ST05_ID asc").arg(number));
    if (!rs) {
        return delays;
    }
    const Field* delay = rs->field(QStringLiteral("ST05_RITARDO"));
    for (; !rs->eof(); rs->moveNext()) {
        delays.push_back(delay->integerValue());
    }
    return delays;
}

void DelayHistoryChart::paint(Graphics& g) const {
    const QString stepTitle = QStringLiteral("Estrazioni");
    const TrendChart::Plot plot = TrendChart::plotFor(g, stepTitle);
    TrendChart::drawFrame(g, plot, colors, QStringLiteral("Ritardo"), stepTitle);
    paintGrid(g, plot);

    g.setPenWidth(kLinePen);
    g.setPenHeight(kLinePen);
    for (const Reference& reference : m_data.references) {
        const double y = plot.yAt(static_cast<double>(reference.value), kTopValue);
        g.setForeColor(reference.color);
        g.drawLine(kMargin, y, kMargin + plot.length, y);
    }

    // A count larger than the delays read ends the line at the last delay read.
    const qint64 points = std::min<qint64>(std::max<qint64>(m_data.outings, 0), std::ssize(m_data.delays));
    const double step = plot.length / static_cast<double>(std::max<qint64>(m_data.outings, 0) + 1);
    g.setForeColor(m_data.color);
    int x = kMargin;
    double y = plot.bottom;
    for (qint64 k = 1; k <= points; ++k) {
        const qint64 delay = m_data.delays[static_cast<size_t>(k - 1)];
        // The one delay that lies a unit below the top of the scale is traced, to check the scale by.
        if (delay == kTopValue - 1) {
            Log::write(QString::number(delay));
        }
        const int nextX = plot.xAt(static_cast<double>(k), step);
        const double nextY = plot.yAt(static_cast<double>(delay), kTopValue);
        g.drawLine(x, y, nextX, nextY);
        x = nextX;
        y = nextY;
    }
}

// Rows every 20 delays from 140 down to 20, counted from the top of a scale of 151 unit heights.
void DelayHistoryChart::paintGrid(Graphics& g, const TrendChart::Plot& plot) const {
    const double unit = plot.plotHeight() / static_cast<double>(kTopValue);
    for (int j = 1; j < kTopValue; ++j) {
        const int value = kTopValue - j;
        if (value % kGridStep != 0) {
            continue;
        }
        const int y = static_cast<int>(std::trunc(kMargin + j * unit));
        g.setForeColor(colors.grid);
        g.drawLine(kMargin - kGridTick, y, kMargin + plot.length, y);
        const QString label = QString::number(value);
        g.setForeColor(colors.text);
        g.drawString(label, kMargin - g.stringWidth(label) - kLabelGap, y + 3);
    }
}
