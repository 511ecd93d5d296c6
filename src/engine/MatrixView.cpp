/*
 * Works out a matrix column from its index alone.
 */
#include "MatrixView.h"

#include "Combinatorics.h"

ClsColonna MatrixView::colonna(std::size_t index) const {
    const auto id = static_cast<std::int64_t>(index);
    return ClsColonna::withValues(id, Combinatorics::lexicographicColumn(m_n, id));
}
