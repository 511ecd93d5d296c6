/*
 * Collects a list's cells or headings into string lists by asking the grid for each text in index
 * order.
 */
#include "ListGridTexts.h"

#include "platform/ListGrid.h"

QStringList rowCells(const ListGrid& list, int row) {
    QStringList cells;
    for (int column = 0; column < list.columnCount(); ++column)
        cells.append(list.cell(row, column));
    return cells;
}

// A list without rows gives an empty result, while headings depends on the columns alone.
QStringList columnCells(const ListGrid& list, int column) {
    QStringList cells;
    for (int row = 0; row < list.rowCount(); ++row)
        cells.append(list.cell(row, column));
    return cells;
}

QStringList headings(const ListGrid& list) {
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts.append(list.heading(column));
    return texts;
}
