#pragma once

#include <QList>
#include <QString>

// Column widths given as one text of comma-separated pixel widths, as the list grids take them:
// "*" takes an equal share of the width that the fixed columns leave, 0 hides a column, and columns past the
// end of the text share the rest like "*". "0,80,*" over 300 pixels gives 0, 80 and 220.
namespace ColumnWidths {

// The width of each of columnCount columns when the grid is availableWidth wide. Star columns get whole
// pixels, the last of them the rounding remainder, and never less than 0.
QList<int> resolve(const QString& widths, int columnCount, int availableWidth);

} // namespace ColumnWidths
