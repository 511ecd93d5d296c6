#include "matrices/MatrixColumnsSource.h"

#include <algorithm>
#include <limits>

#include "matrices/MatrixRules.h"

MatrixColumnsSource::MatrixColumnsSource(std::shared_ptr<const std::vector<SS04_MATRICE>> columns)
    : m_columns(std::move(columns)) {}

int MatrixColumnsSource::rowCount() const {
    // A grid counts its rows in an int; no matrix comes near.
    return static_cast<int>(std::min<std::size_t>(m_columns->size(), std::numeric_limits<int>::max()));
}

QString MatrixColumnsSource::cell(int row, int column) const {
    if (column == 0)
        return QString::number(row + 1) + u'\u00B0';
    if (column < 1 || column > 5)
        return {};
    const MatrixRules::Positions positions = MatrixRules::positionsOf((*m_columns)[static_cast<std::size_t>(row)]);
    return QString::number(positions[static_cast<std::size_t>(column - 1)]);
}
