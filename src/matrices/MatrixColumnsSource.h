#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "data/SS04_MATRICE.h"
#include "matrices/MatrixDevelopment.h"
#include "matrices/MatrixRules.h"
#include "platform/ListGridModel.h"

// The rows of the matrices page's two column grids computed when they are shown: row k is its place in the list
// counted from 1 followed by "°", then the five numbers of the list's column at index k (a matrix column's
// positions, or a developed column's numbers). Holds no object per row, so a list of millions of columns shows at
// once. Main thread only.
class MatrixColumnsSource final : public ListGridRowSource {
public:
    // The columns of a matrix.
    explicit MatrixColumnsSource(std::shared_ptr<const std::vector<SS04_MATRICE>> columns);
    // The columns of a development.
    explicit MatrixColumnsSource(std::shared_ptr<const MatrixDevelopment::Development> development);

    int rowCount() const override;
    QString cell(int row, int column) const override;

private:
    // The five numbers of the column at an index below the count.
    using Numbers = std::function<MatrixRules::Positions(std::size_t index)>;

    MatrixColumnsSource(std::size_t count, Numbers numbers);

    std::size_t m_count;
    Numbers m_numbers;
};
