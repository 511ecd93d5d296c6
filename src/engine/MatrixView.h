#pragma once

#include "ClsColonna.h"

#include <cstddef>

// The position matrix of a run: every set of five positions out of 1..N in lexicographic order. Only its count is
// kept; a column is worked out from its index when asked for.
class MatrixView {
public:
    MatrixView(int n, std::size_t size) : m_n(n), m_size(size) {}

    std::size_t size() const { return m_size; }

    // The column at an index below size(): positions ascending in Num1..Num5, ID equal to the index.
    ClsColonna colonna(std::size_t index) const;

private:
    int m_n;
    std::size_t m_size;
};
