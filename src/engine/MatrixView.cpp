#include "MatrixView.h"

#include "Combinatorics.h"

ClsColonna MatrixView::colonna(std::size_t index) const {
    const auto id = static_cast<std::int64_t>(index);
    const std::array<int, 5> p = Combinatorics::lexicographicColumn(m_n, id);
    ClsColonna column;
    column.ID = id;
    column.Num1 = p[0];
    column.Num2 = p[1];
    column.Num3 = p[2];
    column.Num4 = p[3];
    column.Num5 = p[4];
    return column;
}
