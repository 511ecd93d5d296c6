/*
 * Turns records of number combinations into grid rows, paints those rows by column role, and reads
 * the numbers back from the cell texts. setUp has to run before fill, because the column count it
 * sets decides how many key parts a row gets. No state is kept here: painting, filling and reading
 * back all rely on the same layout, with the position first, the count last and the numbers
 * between them.
 */
#include "stats/FrequencyGrid.h"

#include <cmath>

#include "data/mDB.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/RecordSet.h"
#include "platform/Text.h"
#include "stats/StatsWindow.h"
#include "ui/mPaint.h"

namespace FrequencyGrid {

namespace {

enum class Role { Position, Number, Count };

// Column 0 is tested first, so it is the position even in a grid of one column. With four columns,
// 1 and 2 are numbers and 3 is the count.
Role roleOf(const ListGrid& grid, int column) {
    if (column == 0)
        return Role::Position;
    return column == grid.columnCount() - 1 ? Role::Count : Role::Number;
}

} // namespace

bool paintBackground(const ListGrid& grid, Graphics& g, int row, int column, const Colors& colors) {
    struct Stripes {
        std::uint32_t even;
        std::uint32_t odd;
        std::uint32_t selected;
    };
    const Role role = roleOf(grid, column);
    const Stripes stripes =
        role == Role::Position ? Stripes{colors.positionBack, colors.positionBackAlt, colors.positionBackSel}
        : role == Role::Number ? Stripes{colors.numberBack, colors.numberBackAlt, colors.numberBackSel}
                               : Stripes{colors.countBack, colors.countBackAlt, colors.countBackSel};
    const bool selected = row == grid.listIndex();
    // A selected row passes the same colour for both stripes, so it looks alike on even and odd
    // rows.
    mPaint::DrawBackCell(g, row, column, selected ? stripes.selected : stripes.even,
                         selected ? stripes.selected : stripes.odd);
    return true;
}

bool paintText(const ListGrid& grid, Graphics& g, int row, int column, const Colors& colors) {
    const bool selected = StatsWindow::showsSelectedText(grid, row);
    const Role role = roleOf(grid, column);
    switch (role) {
    case Role::Position:
        g.setForeColor(selected ? colors.positionTextSel : colors.positionText);
        break;
    case Role::Number:
        g.setForeColor(selected ? colors.numberTextSel : colors.numberText);
        break;
    case Role::Count:
        g.setForeColor(colors.countText);
        break;
    }
    // Set for each cell, not just switched on for the count, so that bold does not carry over to
    // the next cell painted.
    g.setBold(role == Role::Count);
    return false;
}

void setUp(ListGrid& grid, const QStringList& headings) {
    const int columns = static_cast<int>(headings.size());
    grid.setColumnCount(columns);
    grid.setHeadings(headings);
    for (int column = 0; column < columns; ++column) {
        const bool number = column > 0 && column < columns - 1;
        grid.setColumnAlignment(column, number ? Qt::AlignHCenter : Qt::AlignRight);
    }
}

void attachPainting(ListGrid& grid, const Colors& colors) {
    // The colours are captured by value because the hooks outlive this call and the default
    // argument is a temporary.
    grid.setCellBackgroundPaint(
        [&grid, colors](Graphics& g, int row, int column) { return paintBackground(grid, g, row, column, colors); });
    grid.setCellTextPaint([&grid, colors](Graphics& g, int row, int column, double, double) {
        return paintText(grid, g, row, column, colors);
    });
}

QString twoDigits(const QString& part) {
    // A longer part loses its front: "123" becomes "00123", then "23".
    return (QStringLiteral("00") + part).right(2);
}

QStringList row(qint64 position, const QString& key, const QString& count, int numberColumns) {
    const QStringList parts = Text::Split(key, QStringLiteral("-"));
    QStringList cells = {QString::number(position) + QStringLiteral("°")};
    // Key "7-23" with three number columns gives "07", "23" and an empty text, which keeps the
    // count in the last column. Parts beyond numberColumns are dropped.
    for (int m = 0; m < numberColumns; ++m) {
        cells.append(m < parts.size() ? twoDigits(parts[m]) : QString());
    }
    cells.append(count);
    return cells;
}

void fill(ListGrid& grid, RecordSet& rs, qint64 limit) {
    const int numberColumns = grid.columnCount() - 2;
    const Field* key = rs.field(QStringLiteral("Assieme"));
    const Field* count = rs.field(QStringLiteral("TotVolte"));
    // Rows already in the grid stay and numbering restarts at 1, so the caller empties the grid
    // first.
    for (qint64 position = 1; !rs.eof() && (limit <= 0 || position <= limit); ++position, rs.moveNext()) {
        grid.addRow(row(position, mDB::StringValueUTF8(key), mDB::StringValueUTF8(count), numberColumns));
    }
    if (grid.rowCount() > 0) {
        grid.setListIndex(0);
    }
}

qint64 cellNumber(const QString& text) {
    return static_cast<qint64>(std::trunc(Text::Val(text)));
}

std::vector<int> numbersOfRow(const ListGrid& grid, int row) {
    std::vector<int> numbers;
    for (int column = 1; column < grid.columnCount() - 1; ++column) {
        numbers.push_back(static_cast<int>(cellNumber(grid.cell(row, column))));
    }
    return numbers;
}

qint64 countOfRow(const ListGrid& grid, int row) {
    return cellNumber(grid.cell(row, grid.columnCount() - 1));
}

} // namespace FrequencyGrid
