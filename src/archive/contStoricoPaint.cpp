// The cell painting of the archive page's lists: striped backgrounds by kind of column, the selection colours, the
// frames around the selected draw's numbers in the draw list and the bold numbers of that draw in the rankings.
#include "archive/contStorico.h"

#include <cmath>

#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/Text.h"
#include "ui/mPaint.h"

namespace {

// The column groups of the draw list.
enum class DrawGroup { Date, Numbers, Extra, Statistics };

// The ranges follow the column order of drawLayout: 0 and 1 date and time, 2 to 6 the numbers, 7
// to 11 the extra numbers, and the figures from 12 on. A column moved there must be moved here
// too, and in hasDivider.
DrawGroup drawGroup(int column) {
    if (column <= 1)
        return DrawGroup::Date;
    if (column <= 6)
        return DrawGroup::Numbers;
    if (column <= 11)
        return DrawGroup::Extra;
    return DrawGroup::Statistics;
}

// The draw list's columns whose left edge separates two kinds of figures.
bool hasDivider(int column) {
    // 17 opens the even and odd counts, so 18 has no line; 21 opens the three distances, so 22 and
    // 23 have none.
    switch (column) {
    case 1:
    case 2:
    case 7:
    case 12:
    case 17:
    case 19:
    case 20:
    case 21:
        return true;
    default:
        return false;
    }
}

// Cells compare as the whole numbers they begin with.
qint64 cellNumber(const ListGrid& list, int row, int column) {
    return static_cast<qint64>(std::trunc(Text::Val(list.cell(row, column))));
}

// The stripe colours of a kind of column: selected, even and odd rows.
struct Stripes {
    std::uint32_t selected;
    std::uint32_t even;
    std::uint32_t odd;
};

// DrawBackCell takes the two stripe colours; a selected row passes the same colour for both, so it
// looks alike whether its index is even or odd.
void fill(Graphics& g, int row, int column, bool selected, const Stripes& stripes) {
    mPaint::DrawBackCell(g, row, column, selected ? stripes.selected : stripes.even,
                         selected ? stripes.selected : stripes.odd);
}

constexpr std::uint32_t kDrawTextSelected = 0xE9E9E9;
constexpr std::uint32_t kDrawText = 0x333333;

} // namespace

// Lists are recognised by address. The last branch serves the block totals, sums, even-odd and
// distance lists: both stripe colours are the same there, so these lists show neither stripes nor
// a selection.
bool contStorico::CellBackgroundPaint(const ListGrid& list, Graphics& g, int row, int column) const {
    if (&list == m_grdEstrazioni)
        return paintDrawBackground(g, row, column);
    const bool selected = row == list.listIndex();
    const Stripes position{ColorSchedBackSel, ColorSchedBack, ColorSchedBackAlt};
    const Stripes number{ColorRowBackSel, ColorRowBack, ColorRowBackAlt};
    const Stripes detail{ColorRisBackSel, ColorRisBack, ColorRisBackAlt};
    if (&list == m_grdRitardatari || &list == m_grdFrequenti)
        fill(g, row, column, selected, column == 0 ? position : column == 1 ? number : detail);
    else if (&list == m_grdGruppi11)
        fill(g, row, column, selected, column <= 4 ? number : detail);
    else
        mPaint::DrawBackCell(g, row, column, ColorRisBackAlt, ColorRisBackAlt);
    return true;
}

bool contStorico::CellTextPaint(const ListGrid& list, Graphics& g, int row, int column) const {
    const bool selected = row == list.listIndex();
    if (&list == m_grdEstrazioni) {
        paintDrawText(g, row, column);
    } else if (&list == m_grdRitardatari || &list == m_grdFrequenti) {
        if (column == 0) {
            g.setForeColor(selected ? ColorTextPosSel : ColorTextPos);
        } else if (column == 1) {
            if (isSelectedDrawNumber(list, row))
                g.setBold(true);
            g.setForeColor(selected ? ColorCellTextSel : ColorCellText);
        } else {
            // The selected background of these columns is a light grey (ColorRisBackSel, 0xCCCCCC
            // by default), so the dark text stays readable and does not change with the selection.
            g.setForeColor(ColorCellText);
        }
    } else if (&list == m_grdGruppi11) {
        // The limit of 4 matches the background: columns 0 to 4 get the strong selection colour,
        // while the count in column 5 keeps the dark text.
        g.setForeColor(selected && column <= 4 ? ColorCellTextSel : ColorCellText);
    } else {
        g.setForeColor(ColorCellText);
    }
    return false;
}

bool contStorico::paintDrawBackground(Graphics& g, int row, int column) const {
    const int selectedRow = m_grdEstrazioni->listIndex();
    const bool selected = row == selectedRow;
    const DrawGroup group = drawGroup(column);
    switch (group) {
    case DrawGroup::Date:
        fill(g, row, column, selected, {ColorSchedBackSel, ColorSchedBack, ColorSchedBackAlt});
        break;
    case DrawGroup::Numbers:
        fill(g, row, column, selected, {ColorRowBackSel, ColorRowBack, ColorRowBackAlt});
        break;
    case DrawGroup::Extra:
        fill(g, row, column, selected, {ColorRowBackExtSel, ColorRowBackExt, ColorRowBackExtAlt});
        break;
    case DrawGroup::Statistics:
        fill(g, row, column, selected, {ColorRisBackSel, ColorRisBack, ColorRisBackAlt});
        break;
    }

    // Numbers are matched against the selected draw's numbers, extra numbers against its extra numbers.
    if (selectedRow >= 0 && row < m_grdEstrazioni->rowCount() &&
        (group == DrawGroup::Numbers || group == DrawGroup::Extra)) {
        const int first = group == DrawGroup::Numbers ? 2 : 7;
        // Compared by value, not by position: if the selected draw holds 12 in column 3, a row
        // with 12 in column 6 gets its frame there. The selected row matches itself, so its ten
        // numbers are framed.
        const qint64 value = cellNumber(*m_grdEstrazioni, row, column);
        for (int c = first; c < first + 5; ++c) {
            if (cellNumber(*m_grdEstrazioni, selectedRow, c) == value) {
                g.setForeColor(ColorCellDivider);
                // The inset of 2 keeps the frame clear of the cell's edges: a cell 35 wide gets a
                // frame 31 wide.
                g.drawRoundRect(2, 2, g.width() - 4, g.height() - 4, 4, 4);
                break;
            }
        }
    }

    // Drawn after the fill, which would cover it.
    if (hasDivider(column)) {
        g.setForeColor(ColorCellDivider);
        g.drawLine(0, 0, 0, g.height());
    }
    return true;
}

void contStorico::paintDrawText(Graphics& g, int row, int column) const {
    if (drawGroup(column) == DrawGroup::Statistics)
        g.setForeColor(ColorCellText);
    else
        g.setForeColor(row == m_grdEstrazioni->listIndex() ? kDrawTextSelected : kDrawText);
}

// The ranking's number in column 1 is compared with columns 2 to 6 of the selected draw, so its
// extra numbers in 7 to 11 make nothing bold. The answer depends on the draw list's selection,
// which is why grdEstrazioni_Change repaints the rankings.
bool contStorico::isSelectedDrawNumber(const ListGrid& ranking, int row) const {
    const int selectedDraw = m_grdEstrazioni->listIndex();
    if (selectedDraw < 0 || row >= ranking.rowCount())
        return false;
    const qint64 number = cellNumber(ranking, row, 1);
    for (int column = 2; column <= 6; ++column) {
        if (cellNumber(*m_grdEstrazioni, selectedDraw, column) == number)
            return true;
    }
    return false;
}
