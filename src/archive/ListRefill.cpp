#include "archive/ListRefill.h"

#include "platform/ListGrid.h"
#include "platform/RecordSet.h"

namespace ListRefill {

void Prepare(ListGrid& list, const Layout& layout) {
    if (layout.columnCount > 0)
        list.setColumnCount(layout.columnCount);
    list.deleteAllRows();
    list.setColumnWidths(layout.widths);
    for (int column = 0; column < layout.headings.size(); ++column)
        list.setHeading(column, layout.headings[column]);
    for (int column = 0; column < list.columnCount(); ++column)
        list.setColumnAlignment(column, Qt::AlignHCenter);
}

bool Fill(ListGrid& list, std::unique_ptr<RecordSet> rs, const std::function<QStringList(RecordSet&)>& makeCells) {
    if (!rs || rs->rowCount() <= 0)
        return false;
    while (!rs->eof()) {
        list.addRow(makeCells(*rs));
        list.setRowTag(list.rowCount() - 1, rs->valuesByName());
        rs->moveNext();
    }
    list.setListIndex(0);
    return true;
}

} // namespace ListRefill
