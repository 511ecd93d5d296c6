#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "creator/ReducedSystem.h"
#include "platform/ListGridModel.h"

// The figures the grid shows beside a column's numbers, worked out from the numbers in the order the column holds
// them (a column stored out of order can have a negative smallest gap; the largest gap never falls below 0).
struct ColumnFigures {
    std::int64_t sum = 0;
    std::int64_t even = 0;
    std::int64_t odd = 0;
    std::int64_t twins = 0;       // multiples of 11
    std::int64_t smallestGap = 0; // from 99 down
    std::int64_t largestGap = 0;  // from 0 up
    // How many numbers fall in 1-11, 12-22, 23-33, 34-44, 45-55; a number outside 1 to 55 counts in none.
    std::array<std::int64_t, 5> blocks{};
};

ColumnFigures figuresOf(const ClsColonna& column);

// The grid of the reduced system: one row per column with its 17 cells ("Col.", the five numbers and the figures),
// worked out when a row is shown, so a system of millions of columns costs no memory per row. It shares the
// columns it was given and keeps showing them whatever the page holds next. Main thread only.
class SystemGridSource final : public ListGridRowSource {
public:
    static constexpr int kColumnCount = 17;
    // Column 0 shows the column's number, columns 1 to 5 its numbers, the others its figures.
    static constexpr int kFirstNumberColumn = 1;
    static constexpr int kLastNumberColumn = 5;

    explicit SystemGridSource(ReducedSystem columns) : m_columns(std::move(columns)) {}

    int rowCount() const override { return static_cast<int>(m_columns.size()); }
    QString cell(int row, int column) const override;

    static QStringList headings();
    static QString columnWidths();

private:
    ReducedSystem m_columns;
};
