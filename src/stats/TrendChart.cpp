/*
 * Turns a canvas's size into plot geometry and draws the empty chart on it, leaving the data lines
 * to the caller. plotFor measures the step title, because the axis gets the width the title leaves
 * over. drawFrame then needs that same Plot and title, and has to run before the lines are drawn,
 * since it fills the whole canvas.
 */
#include "stats/TrendChart.h"

#include <cmath>

#include "platform/Graphics.h"

namespace TrendChart {

namespace {

// Room between the step axis's end and its title, and between the title and the canvas's right edge.
constexpr int kTitleGap = 5;
constexpr int kRightRoom = 15;

} // namespace

int Plot::xAt(double k, double step) const {
    return static_cast<int>(std::trunc(kMargin + k * step));
}

// topValue divides the height, so it must not be zero. With bottom at 200 the plot is 170 high; a
// top value of 17 gives 10 pixels a unit and puts the value 5 at y 150.
double Plot::yAt(double value, double topValue) const {
    const double unit = plotHeight() / topValue;
    return std::trunc(bottom - value * unit);
}

Plot plotFor(Graphics& g, const QString& stepTitle) {
    Plot plot;
    plot.width = static_cast<int>(g.width());
    plot.height = static_cast<int>(g.height());
    g.setTextSize(kTextSize);
    g.setBold(false);
    const double titleWidth = g.stringWidth(stepTitle);
    // A title 40 wide on a canvas 524 wide leaves 524 - 40 - 30 - 5 - 15 = 434 for the axis; the
    // title then runs from x 469 to 509.
    plot.length = static_cast<int>(std::trunc(plot.width - titleWidth - kMargin - kTitleGap - kRightRoom));
    plot.bottom = plot.height - kMargin;
    return plot;
}

void drawFrame(Graphics& g, const Plot& plot, const Colors& colors, const QString& valueTitle,
               const QString& stepTitle) {
    g.setTextSize(kTextSize);
    g.setBold(false);
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.setForeColor(colors.back);
    g.fillRect(0, 0, plot.width, plot.height);
    g.setForeColor(colors.border);
    g.drawRect(0, 0, plot.width, plot.height);

    g.setForeColor(colors.text);
    g.drawString(valueTitle, kMargin - g.stringWidth(valueTitle) / 2.0, kMargin - kTitleGap);
    g.drawString(stepTitle, kMargin + plot.length + kTitleGap, plot.bottom + kTitleGap);

    g.setForeColor(colors.axes);
    g.drawLine(kMargin, kMargin, kMargin, plot.bottom);
    g.drawLine(kMargin, plot.bottom, kMargin + plot.length, plot.bottom);
}

} // namespace TrendChart
