// The forecast grid's painting: striped column groups, the selected row framed across the values, the dividers
// before the values and before the rating, the rating as stars, and the text colour of each column.
#include "stats/wStatsPronNumRit.h"

#include <array>

#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "stats/FrequencyGrid.h"
#include "ui/mPaint.h"

namespace {

constexpr int kRatingColumn = 6;

// The values' columns 1 to 5: times drawn, maximum delay, average delay, break point, current delay.
constexpr std::array<std::uint32_t, 5> kValueText = {0x333333, 0xCC66FE, 0xFDC301, 0xFC6665, 0x74B243};

} // namespace

bool wStatsPronNumRit::grdRis_CellBackgroundPaint(Graphics& g, int row, int column) const {
    const bool selected = row == m_grdRis->listIndex();
    const double h = g.height();
    if (column == 0) {
        mPaint::DrawBackCell(g, row, column, selected ? ColorSchedBackSel : ColorSchedBack,
                             selected ? ColorSchedBackSel : ColorSchedBackAlt);
    } else if (column < kRatingColumn) {
        mPaint::DrawBackCell(g, row, column, selected ? ColorRisBackSel : ColorRisBack,
                             selected ? ColorRisBackSel : ColorRisBackAlt);
        if (selected) {
            g.setForeColor(ColorSchedBackSel);
            g.drawLine(0, 0, g.width(), 0);
            g.drawLine(0, h - 1, g.width(), h - 1);
        }
    } else {
        const bool chosen = selected && column == kRatingColumn;
        mPaint::DrawBackCell(g, row, column, chosen ? ColorRowBackSel : ColorRowBack,
                             chosen ? ColorRowBackSel : ColorRowBackAlt);
        if (column == kRatingColumn && row >= 0 && row < m_grdRis->rowCount()) {
            RatingStars::draw(g, FrequencyGrid::cellNumber(m_grdRis->cell(row, column)), Reviews);
        }
    }
    if (column == 1 || column == kRatingColumn) {
        g.setForeColor(ColorCellDivider);
        g.drawLine(0, 0, 0, h);
    }
    return true;
}

bool wStatsPronNumRit::grdRis_CellTextPaint(Graphics& g, int row, int column) const {
    if (column == kRatingColumn) {
        return true;
    }
    g.setBold(column != 0);
    if (column >= 1 && column <= static_cast<int>(kValueText.size())) {
        g.setForeColor(kValueText[static_cast<size_t>(column - 1)]);
    } else {
        g.setForeColor(column == 0 && showsSelectedText(*m_grdRis, row) ? ColorTextNumSel : ColorTextNum);
    }
    return false;
}
