// The cell painting of the page's three grids: striped rows, the selected row in the program's blue, and in the
// two column grids a grey row-number column, a divider after it and a divider above every fifth row.
#include "matrices/contMatrici.h"

#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "ui/mPaint.h"

bool contMatrici::grdSistemi_CellBackgroundPaint(Graphics& g, int row) const {
    if (row == m_grdSistemi->listIndex())
        mPaint::DrawBackCell(g, row, 0, ColorRowBackSel, ColorRowBackSel);
    else
        mPaint::DrawBackCell(g, row, 0, ColorRowBack, ColorRowBackAlt);
    return true;
}

void contMatrici::grdSistemi_CellTextPaint(Graphics& g, int row) const {
    g.setForeColor(row == m_grdSistemi->listIndex() ? ColorCellTextSel : ColorCellText);
}

bool contMatrici::columnGrid_CellBackgroundPaint(const ListGrid& grid, Graphics& g, int row, int column) const {
    const bool selected = row == grid.listIndex();
    if (column == 0) {
        if (selected)
            mPaint::DrawBackCell(g, row, column, ColorSchedBackSel, ColorSchedBackSel);
        else
            mPaint::DrawBackCell(g, row, column, ColorSchedBack, ColorSchedBackAlt);
    } else if (selected) {
        mPaint::DrawBackCell(g, row, column, ColorRowBackSel, ColorRowBackSel);
    } else {
        mPaint::DrawBackCell(g, row, column, ColorRowBack, ColorRowBackAlt);
    }
    g.setForeColor(ColorCellDivider);
    if (column == 1)
        g.drawLine(0, 0, 0, g.height());
    // Rows read in groups of five.
    if (row > 0 && row % 5 == 0)
        g.drawLine(0, 0, g.width() - 1, 0);
    return true;
}

void contMatrici::columnGrid_CellTextPaint(const ListGrid& grid, Graphics& g, int row, int column, int numberSize,
                                           int positionSize) const {
    if (row >= grid.rowCount())
        return;
    const bool selected = row == grid.listIndex();
    if (column == 0) {
        g.setTextSize(positionSize);
        g.setForeColor(selected ? ColorTextPosSel : ColorTextPos);
    } else {
        g.setTextSize(numberSize);
        g.setForeColor(selected ? ColorCellTextSel : ColorCellText);
    }
}
