#pragma once

#include <memory>
#include <vector>

#include "data/SS04_MATRICE.h"
#include "platform/ListGridModel.h"

// The rows of the matrices page's column grid computed when they are shown: row k is the matrix's column at index
// k, its place in the list counted from 1 followed by "°", then its five positions. Holds no object per row, so a
// matrix of millions of columns shows at once. Main thread only.
class MatrixColumnsSource final : public ListGridRowSource {
public:
    explicit MatrixColumnsSource(std::shared_ptr<const std::vector<SS04_MATRICE>> columns);

    int rowCount() const override;
    QString cell(int row, int column) const override;

private:
    std::shared_ptr<const std::vector<SS04_MATRICE>> m_columns;
};
