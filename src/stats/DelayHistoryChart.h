#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "stats/TrendChart.h"

class Graphics;

// The chart of every recorded outing delay of one number, oldest first, as a line from the origin on a fixed
// scale of 0 to 151 delays, under four horizontal reference lines (current, average, break point, maximum) in
// their tiles' colours. Its data are set when the number changes; painting only draws them. Main thread only.
class DelayHistoryChart {
public:
    static constexpr int kTopValue = 151;
    static constexpr int kGridStep = 20;

    struct Reference {
        qint64 value = 0;
        std::uint32_t color = 0;
    };

    struct Data {
        // The number's delays in the order they were stored; only the first `outings` of them are drawn.
        std::vector<qint64> delays;
        // How many outings the number has: the line divides the step axis into outings + 1 steps.
        qint64 outings = 0;
        std::uint32_t color = 0;
        // Drawn in this order, a later line covering an earlier one on the same row.
        std::array<Reference, 4> references{};
    };

    TrendChart::Colors colors;

    // The delays of the number's outings in the order they were stored; empty when it has none or the query
    // fails (logged by the query).
    static std::vector<qint64> readDelays(int number);

    void setData(Data data) { m_data = std::move(data); }
    const Data& data() const { return m_data; }

    // The whole chart: frame, axes, the grid every 20 delays with its labels, the reference lines, the delays.
    void paint(Graphics& g) const;

private:
    void paintGrid(Graphics& g, const TrendChart::Plot& plot) const;

    Data m_data;
};
