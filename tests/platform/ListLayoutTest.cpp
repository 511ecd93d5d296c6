/*
 * Applies a ListLayout to a live ListGrid and reads the grid back, once with a column count and
 * once with a count of 0.
 */
#include "platform/ListLayout.h"

#include "platform/ListGrid.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(ListLayout, EmptiesTheListAndLaysOutItsColumns) {
    ListGrid grid;
    grid.setColumnCount(2);
    grid.setHeadings({QStringLiteral("Vecchia"), QStringLiteral("Seconda")});
    grid.addRow({QStringLiteral("1"), QStringLiteral("2")});
    grid.setListIndex(0);
    // The row is chosen before the spy is attached, so the single change counted is the move from
    // row 0 to -1 as the list is emptied.
    QSignalSpy changes(&grid, &ListGrid::listIndexChanged);

    ListLayout{4, QStringLiteral("0,80,*,40"), {QStringLiteral("ID"), QStringLiteral("Data")},
               {Qt::AlignRight, Qt::AlignLeft}}
        .applyTo(grid);

    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.listIndex(), -1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.columnWidths(), QStringLiteral("0,80,*,40"));
    EXPECT_EQ(grid.heading(0), QStringLiteral("ID"));
    EXPECT_EQ(grid.heading(1), QStringLiteral("Data"));
    EXPECT_EQ(grid.columnAlignment(0), Qt::AlignRight);
    EXPECT_EQ(grid.columnAlignment(1), Qt::AlignLeft);
    // Only two alignments were given for four columns; columns 2 and 3 come out centred.
    EXPECT_EQ(grid.columnAlignment(2), Qt::AlignHCenter);
    EXPECT_EQ(grid.columnAlignment(3), Qt::AlignHCenter);
}

TEST(ListLayout, WithoutACountTheListKeepsItsColumnsAndCentresThemAll) {
    ListGrid grid;
    grid.setColumnCount(3);
    // Column 2 starts left-aligned, so finding it centred later shows that a layout naming no
    // alignments still resets them.
    grid.setColumnAlignment(2, Qt::AlignLeft);

    ListLayout{0, QStringLiteral("70,*"), {QStringLiteral("Tipo"), QStringLiteral("Valore")}}.applyTo(grid);

    EXPECT_EQ(grid.columnCount(), 3);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid.columnAlignment(column), Qt::AlignHCenter) << column;
}

} // namespace
