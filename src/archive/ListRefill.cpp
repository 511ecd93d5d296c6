/*
 * Turns a query's records into tagged list rows in one forward pass.
 */
#include "archive/ListRefill.h"

#include "platform/ListGrid.h"
#include "platform/RecordSet.h"

namespace ListRefill {

bool Fill(ListGrid& list, std::unique_ptr<RecordSet> rs, const std::function<QStringList(RecordSet&)>& makeCells) {
    if (!rs || rs->rowCount() <= 0)
        return false;
    while (!rs->eof()) {
        list.addRow(makeCells(*rs));
        // Tagged before moveNext, while rs still stands on this row's record.
        list.setRowTag(list.rowCount() - 1, rs->valuesByName());
        rs->moveNext();
    }
    list.setListIndex(0);
    return true;
}

} // namespace ListRefill
