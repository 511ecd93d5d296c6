#include "ui/BoxNumber.h"

#include <cmath>

#include "platform/Graphics.h"

namespace {

// The text centred across the tile, its baseline at bandBottom − (bandHeight − h) / 2 − h / 5, h being the
// height of one line of the text.
void drawCentred(Graphics& g, const QString& text, double bandBottom, double bandHeight) {
    if (text.isEmpty()) {
        return;
    }
    const double w = std::trunc(g.stringWidth(text));
    const double h = std::trunc(g.stringHeight(text, 10000));
    g.drawString(text, (g.width() - w) / 2.0, bandBottom - (bandHeight - h) / 2.0 - h / 5.0);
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
    g.setTextSize(TextSizeEtichetta);
    g.setBold(TextBoldEtichetta);
    drawCentred(g, Etichetta, strip, strip);

    g.setForeColor(ColorValoreText);
    g.setTextSize(TextSizeValore);
    g.setBold(TextBoldValore);
    drawCentred(g, Valore, h, 3.0 * strip);
}
