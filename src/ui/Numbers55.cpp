/*
 * Lays out the numbers 1 to 55 as a block of 11 columns and 5 rows, with group buttons in the grid
 * cells around it. The base class maps a release to cells: a number cell goes to clickNumber,
 * while a group button selects the numbers that groupButtonNumbers lists for it and never
 * deselects. Painting and hit testing use the same grid, so a column and row mean the same cell in
 * both and in the group lists.
 */
#include "ui/Numbers55.h"

#include "platform/Graphics.h"

namespace {

bool isNumberCell(int column, int row) {
    return column >= 1 && column <= 11 && row >= 1 && row <= 5;
}

int numberAt(int column, int row) {
    // Column 4 of row 3 gives 2 * 11 + 4 = 26.
    return (row - 1) * 11 + column;
}

// A frame of the block, walked along its top, bottom, left and right edges.
std::vector<int> frameNumbers(int first, int end, int last, int stop) {
    std::vector<int> numbers;
    for (int n = first; n <= end; ++n) {
        numbers.push_back(n);
    }
    for (int n = last; n <= stop; ++n) {
        numbers.push_back(n);
    }
    // The walks overlap at the corners and repeats stay in the list: for the frame 1, 11, 45, 55
    // this one adds 1, 12, 23, 34 and 45, though 1 and 45 are already there.
    for (int n = first; n <= last; n += 11) {
        numbers.push_back(n);
    }
    // The bound is the bottom left number, so for the same frame this walk adds 11, 22, 33 and 44
    // and stops before 55, which the bottom edge has supplied.
    for (int n = end; n <= last; n += 11) {
        numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> cornerNumbers(int column, int row) {
    // Each corner lists the diagonal that starts at its own end of the block, in steps of 12 from
    // the top left and bottom right and of 10 from the other two. Any column but 0 counts as the
    // last one here.
    if (column == 0) {
        return row == 0 ? std::vector<int>{1, 13, 25, 37, 49} : std::vector<int>{45, 35, 25, 15, 5};
    }
    return row == 0 ? std::vector<int>{11, 21, 31, 41, 51} : std::vector<int>{55, 43, 31, 19, 7};
}

} // namespace

Numbers55::Numbers55(QWidget* parent) : NumberBoard(parent, 0x0F7FFE, 0x333333) {}

std::vector<int> Numbers55::groupButtonNumbers(int column, int row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows || isNumberCell(column, row)) {
        return {};
    }
    const bool edgeColumn = column == 0 || column == kColumns - 1;
    const bool edgeRow = row == 0 || row == kRows - 1;
    if (edgeColumn && edgeRow) {
        return cornerNumbers(column, row);
    }
    if (edgeRow) {
        // The top and bottom buttons of a column give the same list: column 4 gives 4, 15, 26, 37
        // and 48.
        return {column, column + 11, column + 22, column + 33, column + 44};
    }
    if (column == 0) {
        std::vector<int> numbers;
        for (int n = numberAt(1, row); n <= numberAt(11, row); ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }
    // Only the last column gets this far. Its buttons select nested frames: rows 1 and 5 the
    // outermost, rows 2 and 4 the next, and row 3 the run from 25 to 31, where the top and bottom
    // edges coincide.
    if (row == 1 || row == 5) {
        return frameNumbers(1, 11, 45, 55);
    }
    if (row == 2 || row == 4) {
        return frameNumbers(13, 21, 35, 43);
    }
    return frameNumbers(25, 31, 25, 31);
}

void Numbers55::paint(Graphics& g) {
    const auto cell = cellSize(g.width(), g.height(), kColumns, kRows);
    if (!cell) {
        return;
    }
    const auto [cw, ch] = *cell;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const double x = c * cw;
            const double y = r * ch;
            g.setForeColor(ColorBackground);
            g.fillRect(x, y, cw + 1, ch + 1);
            g.setForeColor(ColorBackOut);
            g.fillRoundRect(x + 3, y + 3, cw - 6, ch - 6, RadiusOutButtons, RadiusOutButtons);
            g.setForeColor(ColorTextOut);
            // Neither drawMark nor drawNumberCell sets a pen size, so the lines and outlines of
            // both depend on this one.
            g.setPenWidth(1);
            g.setPenHeight(1);
            if (!isNumberCell(c, r)) {
                drawMark(g, c, r, x, y, cw, ch);
                continue;
            }
            drawNumberCell(g, numberAt(c, r), x, y, cw, ch, ColorBackSel);
        }
    }
}

void Numbers55::drawMark(Graphics& g, int column, int row, double x, double y, double cw, double ch) const {
    const double left = x + 8;
    const double right = x + cw - 10;
    const double top = y + 8;
    const double bottom = y + ch - 10;
    // This is midway between left and right: with cw 30 they are x + 8 and x + 20, and mx is x +
    // 14.
    const double mx = x + cw / 2.0 - 1;
    const double my = y + ch / 2.0 - 1;
    const bool lastColumn = column == kColumns - 1;
    const bool lastRow = row == kRows - 1;
    // The corners are tested before the edges because a corner also meets the plain row or column
    // tests further down.
    if (column == 0 && row == 0) {
        g.drawLine(left, top, right, bottom);
        g.drawLine(right, bottom, right, bottom - 8);
        g.drawLine(right, bottom, right - 8, bottom);
    } else if (column == 0 && lastRow) {
        g.drawLine(left, bottom, right, top);
        g.drawLine(right, top, right - 8, top);
        g.drawLine(right, top, right, top + 8);
    } else if (lastColumn && row == 0) {
        g.drawLine(left, bottom, right, top);
        g.drawLine(left, bottom, left + 8, bottom);
        g.drawLine(left, bottom, left, bottom - 8);
    } else if (lastColumn && lastRow) {
        g.drawLine(left, top, right, bottom);
        g.drawLine(left, top, left + 8, top);
        g.drawLine(left, top, left, top + 8);
    } else if (row == 0) {
        g.drawLine(mx, top, mx, bottom);
        g.drawLine(mx, bottom, mx - 5, bottom - 5);
        g.drawLine(mx, bottom, mx + 5, bottom - 5);
    } else if (lastRow) {
        g.drawLine(mx, top, mx, bottom);
        g.drawLine(mx, top, mx - 5, top + 5);
        g.drawLine(mx, top, mx + 5, top + 5);
    } else if (column == 0) {
        g.drawLine(left, my, right, my);
        g.drawLine(right, my, right - 5, my - 5);
        g.drawLine(right, my, right - 5, my + 5);
    } else {
        g.drawRect(left, top, cw - 16, ch - 16);
    }
}

void Numbers55::mouseUp(double x, double y) {
    // A release on a shared edge acts on every group button it touches, but only on the first number cell met.
    visitCellsAt(x, y, kColumns, kRows, [this](int c, int r) {
        if (isNumberCell(c, r)) {
            clickNumber(numberAt(c, r));
            return true;
        }
        selectGroup(c, r);
        return false;
    });
}

void Numbers55::selectGroup(int column, int row) {
    for (const int n : groupButtonNumbers(column, row)) {
        // A disabled number is skipped without a signal. SelezionaNumero raises nothing, so Action
        // is raised here, once per list entry, even for a number that was already selected.
        if (Numeri[n] != kDisabled) {
            SelezionaNumero(n);
            emit Action(n, Numeri[n]);
        }
    }
}
