#pragma once

#include <QStringList>

class ListGrid;

// What a list shows, read as texts for the page tests' expectations.

// The texts of one row, column by column.
QStringList rowCells(const ListGrid& list, int row);

// The texts of one column, row by row.
QStringList columnCells(const ListGrid& list, int column);

// The headings, column by column.
QStringList headings(const ListGrid& list);
