/*
 * Draws a grid of numbers and turns a mouse release into a click on the number under it. Painting
 * and clicking derive the number from column and row by the same formula, so they must change
 * together. Colours are refilled at each opening.
 */
#include "ui/Numbers55light.h"

#include <QRandomGenerator>

#include "platform/Graphics.h"

Numbers55light::Numbers55light(QWidget* parent) : NumberBoard(parent, 0x0D6FDF, 0xFFFFFE) {}

// k indexes the list directly, and the signed comparison rejects negative values before the cast
// to an unsigned index.
std::optional<int> Numbers55light::GetNumeroSelezionato(qint64 k) const {
    const std::vector<int> selected = GetNumeriSelezionati();
    if (k < 0 || k >= static_cast<qint64>(selected.size())) {
        logOutOfRange("GetNumeroSelezionato", k);
        return std::nullopt;
    }
    return selected[static_cast<std::size_t>(k)];
}

// The colours are filled before Open is raised, so colours set by its handler are not overwritten.
void Numbers55light::opened() {
    resetStates();
    QRandomGenerator* random = QRandomGenerator::global();
    for (std::uint32_t& color : ColorBackNumeri) {
        const std::uint32_t red = random->bounded(256u);
        const std::uint32_t green = random->bounded(256u);
        const std::uint32_t blue = random->bounded(256u);
        color = (red << 16) | (green << 8) | blue;
    }
    emit Open();
}

void Numbers55light::paint(Graphics& g) {
    const auto cell = cellSize(g.width(), g.height(), kColumns, kRows);
    if (!cell) {
        return;
    }
    const auto [cw, ch] = *cell;
    g.setForeColor(ColorBack);
    g.fillRect(0, 0, kColumns * cw + 1, kRows * ch + 1);
    g.setForeColor(ColorBorder);
    g.drawRect(0, 0, kColumns * cw + 1, kRows * ch + 1);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const double x = c * cw;
            const double y = r * ch;
            // Numbers run row by row from 1: column 0 of row 1 gives 12, column 10 of row 4 gives
            // 55.
            const int n = r * kColumns + c + 1;
            drawNumberCell(g, n, x, y, cw, ch, ColorBackNumeri[n]);
        }
    }
}

void Numbers55light::mouseUp(double x, double y) {
    visitCellsAt(x, y, kColumns, kRows, [this](int c, int r) {
        clickNumber(r * kColumns + c + 1);
        return true;
    });
}
