#include "ui/BoxNumber.h"

#include <QPointF>
#include <QRectF>

#include <cmath>

#include "platform/Graphics.h"

namespace {

// Where a text centred across the tile in its band starts: its left end and its baseline, the baseline at
// bandBottom − (bandHeight − h) / 2 − h / 5, h being the height of one line of the text.
QPointF centredOrigin(const Graphics& g, const QString& text, double bandBottom, double bandHeight) {
    const double w = std::trunc(g.stringWidth(text));
    const double h = std::trunc(g.stringHeight(text, 10000));
    return {(g.width() - w) / 2.0, bandBottom - (bandHeight - h) / 2.0 - h / 5.0};
}

// The text centred in its band at `size`, or at the largest size below it at which the text stays whole inside the
// band and the tile's outline. A text with no glyphs to draw (blanks) fits at any size.
void drawCentred(Graphics& g, const QString& text, double size, double bandBottom, double bandHeight) {
    if (text.isEmpty()) {
        return;
    }
    const QRectF inside(1, 1, g.width() - 2, g.height() - 2);
    const QRectF room = inside & QRectF(0, bandBottom - bandHeight, g.width(), bandHeight);
    g.setFittingTextSize(size, [&](const Graphics& trial) {
        const QPointF origin = centredOrigin(trial, text, bandBottom, bandHeight);
        const QRectF ink = trial.inkRect(text, origin.x(), origin.y());
        return ink.isEmpty() || room.contains(ink);
    });
    const QPointF origin = centredOrigin(g, text, bandBottom, bandHeight);
    g.drawString(text, origin.x(), origin.y());
}

} // namespace

BoxNumber::BoxNumber(QWidget* parent) : Canvas(parent) {}

void BoxNumber::RefreshPaint() {
    invalidate();
}

void BoxNumber::paint(Graphics& g) {
    const double w = g.width();
    const double h = g.height();
    const double strip = std::trunc(h / 4.0);
    g.setForeColor(ColorValoreBack);
    g.fillRoundRect(0, 0, w, h, Arco, Arco);
    g.setForeColor(ColorEtichettaBack);
    g.fillRoundRect(0, 0, w, strip, Arco, Arco);
    g.setForeColor(ColorBorder);
    g.drawRoundRect(0, 0, w, h, Arco, Arco);

    g.setForeColor(ColorEtichettaText);
    g.setBold(TextBoldEtichetta);
    drawCentred(g, Etichetta, TextSizeEtichetta, strip, strip);

    g.setForeColor(ColorValoreText);
    g.setBold(TextBoldValore);
    drawCentred(g, Valore, TextSizeValore, h, 3.0 * strip);
}
