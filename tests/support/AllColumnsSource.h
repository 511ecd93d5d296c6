#pragma once

#include "platform/ListGrid.h"

#include <array>
#include <cstdint>
#include <vector>

// The five numbers of every column of 55 numbers taken 5 at a time (3,478,761 rows), five bytes a row as the
// engine keeps them: the largest list a grid must show.
class AllColumnsSource final : public ListGridRowSource {
public:
    AllColumnsSource() {
        m_rows.reserve(3478761);
        std::array<std::uint8_t, 5> c{};
        for (c[0] = 1; c[0] <= 51; ++c[0])
            for (c[1] = c[0] + 1; c[1] <= 52; ++c[1])
                for (c[2] = c[1] + 1; c[2] <= 53; ++c[2])
                    for (c[3] = c[2] + 1; c[3] <= 54; ++c[3])
                        for (c[4] = c[3] + 1; c[4] <= 55; ++c[4])
                            m_rows.push_back(c);
    }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    QString cell(int row, int column) const override { return QString::number(m_rows[row][column]); }

private:
    std::vector<std::array<std::uint8_t, 5>> m_rows;
};
