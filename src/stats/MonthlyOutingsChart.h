#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QStringList>

#include "stats/TrendChart.h"

class Graphics;
class RecordSet;

// The chart of how many draws of each month of one year held each chosen number: one line per number in its
// colour, from the origin through January to December, on a fixed scale of 0 to 13 outings. The lines are read
// from the archive when the choice changes (readLines), and painting only draws what was read. Main thread only.
class MonthlyOutingsChart {
public:
    static constexpr int kMonths = 12;
    static constexpr int kTopValue = 13;
    // The first year the year list offers.
    static constexpr int kFirstYear = 2018;

    // Draws of each month holding the number: element m for month m (1 = January), element 0 unused.
    using MonthCounts = std::array<qint64, kMonths + 1>;

    struct Line {
        int number = 0;
        std::uint32_t color = 0;
        MonthCounts counts{};

        bool operator==(const Line&) const = default;
    };

    TrendChart::Colors colors;

    // The years of the year list for a clock in that year, newest first, down to kFirstYear; empty for a clock
    // before kFirstYear.
    static QStringList yearsUntil(int clockYear);
    // The month counts of the rows (MESE "01".."12", TOTALI) of a per-month query; a row whose month is not 1 to
    // 12 is skipped with a log line. All zero without rows.
    static MonthCounts countsOf(RecordSet* rs);

    // Reads the line of each number for the year from the archive, numbers in the given order with their colours.
    // A number without outings in that year, or whose query fails, and every number without a year, gets a flat
    // line.
    static std::vector<Line> readLines(std::optional<int> year,
                                       const std::vector<std::pair<int, std::uint32_t>>& numbers);

    // The year of the title (none: no title) and the lines to draw.
    void setData(std::optional<int> year, std::vector<Line> lines);
    std::optional<int> year() const { return m_year; }
    const std::vector<Line>& lines() const { return m_lines; }

    // The whole chart: frame, axes, the year as title, the month and value grids with their labels, then the
    // lines in order, the later on top.
    void paint(Graphics& g) const;

private:
    void paintGrids(Graphics& g, const TrendChart::Plot& plot) const;

    std::optional<int> m_year;
    std::vector<Line> m_lines;
};
