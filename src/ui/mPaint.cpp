/*
 * Paints the striped background of a list cell, choosing the colour by the row's parity.
 */
#include "ui/mPaint.h"

#include "platform/Graphics.h"

namespace mPaint {

void DrawBackCell(Graphics& g, qint64 row, qint64 column, std::uint32_t evenColor, std::uint32_t oddColor) {
    Q_UNUSED(column)
    g.setForeColor(row % 2 == 0 ? evenColor : oddColor);
    g.fillRect(0, 0, g.width(), g.height());
}

} // namespace mPaint
