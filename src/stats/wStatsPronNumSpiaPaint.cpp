// The spy numbers window's painting. The draw grid: striped rows, the selected row in its own colours, dividers
// before the time and before the numbers, and outlines round the numbers of the draw above the selected one that
// are among its companions. The companion grid: three striped column groups, the selected row with its "Numero"
// cell framed, dividers round "Numero" and before the rating, and the rating as stars in place of the score.
#include "stats/wStatsPronNumSpia.h"

#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "ui/mPaint.h"

namespace {

// The fixed text colours of the label columns.
constexpr std::uint32_t kLabelText = 0x333333;
constexpr std::uint32_t kLabelTextSel = 0xE9E9E9;

constexpr int kNumberColumn = 1;
constexpr int kFirstCompanionColumn = 2;
constexpr int kLastCompanionColumn = 6;
constexpr int kRatingColumn = 7;

} // namespace

bool wStatsPronNumSpia::grdEstr_CellBackgroundPaint(Graphics& g, int row, int column) const {
    const int selected = m_grdEstr->listIndex();
    const bool isSelected = row == selected;
    if (column < 2) {
        mPaint::DrawBackCell(g, row, column, isSelected ? ColorSchedBackSel : ColorSchedBack,
                             isSelected ? ColorSchedBackSel : ColorSchedBackAlt);
    } else {
        mPaint::DrawBackCell(g, row, column, isSelected ? ColorRowBackSel : ColorRowBack,
                             isSelected ? ColorRowBackSel : ColorRowBackAlt);
        if (SimpaticiCaricati && m_grdSimp->rowCount() == CompanionNumbers::kDrawSize && row == selected - 1 &&
            m_outlined[static_cast<size_t>(column - 2)]) {
            g.setForeColor(ColorCellDivider);
            g.drawRoundRect(6, 3, g.width() - 12, g.height() - 4, 4, 4);
        }
    }
    if (column == 1 || column == 2) {
        g.setForeColor(ColorCellDivider);
        g.drawLine(0, 0, 0, g.height());
    }
    return true;
}

bool wStatsPronNumSpia::grdEstr_CellTextPaint(Graphics& g, int row, int column) const {
    const bool selected = showsSelectedText(*m_grdEstr, row);
    if (column < 2) {
        g.setForeColor(selected ? kLabelTextSel : kLabelText);
    } else {
        g.setForeColor(selected ? ColorTextNumSel : ColorTextNum);
    }
    return false;
}

bool wStatsPronNumSpia::grdSimp_CellBackgroundPaint(Graphics& g, int row, int column) const {
    const bool selected = row == m_grdSimp->listIndex();
    const double w = g.width();
    const double h = g.height();
    if (column == 0) {
        mPaint::DrawBackCell(g, row, column, selected ? ColorSchedBackSel : ColorSchedBack,
                             selected ? ColorSchedBackSel : ColorSchedBackAlt);
    } else if (column == kNumberColumn) {
        mPaint::DrawBackCell(g, row, column, selected ? ColorRisBackSel : ColorRisBack,
                             selected ? ColorRisBackSel : ColorRisBackAlt);
        if (selected) {
            g.setForeColor(ColorSchedBackSel);
            g.drawLine(0, 0, w, 0);
            g.drawLine(0, h - 1, w, h - 1);
        }
    } else {
        mPaint::DrawBackCell(g, row, column, selected ? ColorRowBackSel : ColorRowBack,
                             selected ? ColorRowBackSel : ColorRowBackAlt);
    }
    if (column == kNumberColumn || column == kFirstCompanionColumn) {
        g.setForeColor(ColorCellDivider);
        g.drawLine(0, 0, 0, h);
    } else if (column == kLastCompanionColumn) {
        g.setForeColor(ColorCellDivider);
        g.drawLine(w - 1, 0, w - 1, h);
    }
    if (column == kRatingColumn && row >= 0 && row < static_cast<int>(m_ratings.size())) {
        RatingStars::draw(g, m_ratings[static_cast<size_t>(row)], Reviews);
    }
    return true;
}

bool wStatsPronNumSpia::grdSimp_CellTextPaint(Graphics& g, int row, int column) const {
    if (column == kRatingColumn) {
        return true;
    }
    const bool selected = showsSelectedText(*m_grdSimp, row);
    if (column == 0) {
        g.setForeColor(selected ? kLabelTextSel : kLabelText);
    } else if (column == kNumberColumn) {
        g.setForeColor(kLabelText);
    } else {
        g.setForeColor(selected ? ColorTextNumSel : ColorTextNum);
    }
    return false;
}
