// The grid's cell painting: rows striped in one colour pair per kind of column (position, numbers, figures) with
// the selected row in a colour of its own, dividers between the groups of columns, and marks on the number cells
// for the conditions as they stand now: twins, the numbers of each active group (a bar in the group's colour) and
// the fixed numbers (a frame). The grid draws the texts in the colour chosen here.
#include "creator/contCreaSistema.h"

#include <QLineEdit>

#include <array>
#include <utility>

#include "creator/NumberText.h"
#include "creator/SystemGridSource.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/Text.h"
#include "ui/contCheckBox.h"
#include "ui/mPaint.h"

namespace {

enum class ColumnKind { Position, Number, Figure };

ColumnKind kindOf(int column) {
    if (column < SystemGridSource::kFirstNumberColumn)
        return ColumnKind::Position;
    return column <= SystemGridSource::kLastNumberColumn ? ColumnKind::Number : ColumnKind::Figure;
}

// The dividers run along the left edge of the first number, the sum, the even and odd pair, the twins, the pair
// of gaps and the first block.
bool hasDivider(int column) {
    return column == 1 || column == 6 || column == 7 || column == 9 || column == 10 || column == 12;
}

} // namespace

bool contCreaSistema::grdSistema_CellBackgroundPaint(Graphics& g, int row, int column) {
    const bool selected = row == grdSistema->listIndex();
    struct Stripes {
        std::uint32_t even, odd, selected;
    };
    const std::array<Stripes, 3> stripes = {{{ColorSchedBack, ColorSchedBackAlt, ColorSchedBackSel},
                                             {ColorRowBack, ColorRowBackAlt, ColorRowBackSel},
                                             {ColorRisBack, ColorRisBackAlt, ColorRisBackSel}}};
    const Stripes& colours = stripes[static_cast<std::size_t>(kindOf(column))];
    mPaint::DrawBackCell(g, row, column, selected ? colours.selected : colours.even,
                         selected ? colours.selected : colours.odd);
    if (kindOf(column) == ColumnKind::Number && row >= 0 && row < grdSistema->rowCount())
        paintNumberMarks(g, NumberText::wholeValue(grdSistema->cell(row, column)));
    if (hasDivider(column)) {
        g.setForeColor(ColorCellDivider);
        g.drawLine(0, 0, 0, g.height());
    }
    return true;
}

void contCreaSistema::paintNumberMarks(Graphics& g, std::int64_t value) {
    const double h = g.height();
    if (bGemelli && value >= 11 && value <= 55 && value % 11 == 0) {
        g.setForeColor(ColorCellDivider);
        g.drawLine(6, 6, 9, 3);
        g.drawLine(6, 9, 12, 3);
    }
    struct GroupBar {
        bool on;
        const std::vector<std::int64_t>& numbers;
        const contCheckBox* box;
        double left;
        double width;
    };
    for (const GroupBar& bar :
         {GroupBar{bGrpNum1, GrpNums1, chkGrpNum1, 7, 8}, GroupBar{bGrpNum2, GrpNums2, chkGrpNum2, 14, 8},
          GroupBar{bGrpNum3, GrpNums3, chkGrpNum3, 22, 7}}) {
        if (!bar.on)
            continue;
        for (const std::int64_t member : bar.numbers) {
            if (member == value) {
                g.setForeColor(bar.box->ColorCheck);
                g.fillRect(bar.left, h - 4, bar.width, 2);
            }
        }
    }
    for (const auto& [on, field] : {std::pair{bUsaFissa1, txtFissa1}, std::pair{bUsaFissa2, txtFissa2}}) {
        if (on && static_cast<double>(value) == Text::Val(field->text())) {
            g.setForeColor(ColorCellDivider);
            g.drawRoundRect(6, 3, g.width() - 12, h - 4, 4, 4);
        }
    }
}

bool contCreaSistema::grdSistema_CellTextPaint(Graphics& g, int row, int column) const {
    const bool selected = row == grdSistema->listIndex();
    switch (kindOf(column)) {
    case ColumnKind::Position:
        g.setForeColor(selected ? ColorTextPosSel : ColorTextPos);
        break;
    case ColumnKind::Number:
        g.setForeColor(selected ? ColorCellTextSel : ColorCellText);
        break;
    case ColumnKind::Figure:
        g.setForeColor(ColorCellText);
        break;
    }
    return false;
}
