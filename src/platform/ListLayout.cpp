/*
 * Lays a list out afresh; the column count goes first, because the alignment loop runs over the
 * columns the list then has.
 */
#include "platform/ListLayout.h"

#include "platform/ListGrid.h"

void ListLayout::applyTo(ListGrid& list) const {
    if (columnCount > 0)
        list.setColumnCount(columnCount);
    list.deleteAllRows();
    list.setColumnWidths(widths);
    list.setHeadings(headings);
    for (int column = 0; column < list.columnCount(); ++column)
        list.setColumnAlignment(column, column < alignments.size() ? alignments[column] : Qt::AlignHCenter);
}
