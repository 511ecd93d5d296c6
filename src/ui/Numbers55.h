#pragma once

#include <vector>

#include "ui/NumberBoard.h"

// The 55-number selection board: the numbers 1 to 55 in an 11 x 5 block, framed by a ring of 36 group buttons
// (13 columns by 7 rows in all). A group button selects a column, a row, a diagonal or one of three concentric
// frames of the block, skipping disabled numbers and raising Action for each number it selects.
class Numbers55 : public NumberBoard {
    Q_OBJECT
public:
    static constexpr int kColumns = 13;
    static constexpr int kRows = 7;

    explicit Numbers55(QWidget* parent = nullptr);

    std::uint32_t ColorBackOut = 0x0F7FFE;       // fill of the group buttons
    std::uint32_t ColorTextOut = 0xFFFFFE;       // marks on the group buttons
    std::uint32_t ColorBackOutBorder = 0x64C2DC; // kept for forms; the board does not use it
    qint64 RadiusOutButtons = 6;                 // corner arc width and height of the group buttons (diameter)
    std::uint32_t ColorBackSel = 0x0D6FDF;
    std::uint32_t ColorBackground = 0xFFFFFF; // laid under every cell; a margin of 3 pixels about each group button

    // The numbers the group button in cell (column, row) selects, in the order it announces them (a frame visits
    // its corners twice); empty for a number cell or a cell outside the grid.
    static std::vector<int> groupButtonNumbers(int column, int row);

protected:
    void paint(Graphics& g) override;
    void mouseUp(double x, double y) override;

private:
    void drawMark(Graphics& g, int column, int row, double x, double y, double cw, double ch) const;
    void selectGroup(int column, int row);
};
