#include "ui/CustImageButton.h"

#include "platform/Graphics.h"
#include "ui/ButtonPainting.h"

CustImageButton::CustImageButton(QWidget* parent) : DrawnButton(parent) {}

void CustImageButton::paint(Graphics& g) {
    const ButtonPainting::Look look{bIsOver, bIsDown, isEnabled()};
    const double w = g.width();
    const double h = g.height();
    g.setForeColor(ButtonPainting::stateColor(look, ColorBack, ColorBackOver, ColorBackDown, ColorBackDisable));
    g.fillRoundRect(0, 0, w, h, Radius, Radius);
    g.setForeColor(ButtonPainting::stateColor(look, ColorBorder, ColorBorderOver, ColorBorderDown, ColorBorderDisable));
    g.drawRoundRect(0, 0, w, h, Radius, Radius);
    if (!Icon.isNull()) {
        g.drawPicture(Icon, (w - Icon.width()) / 2.0, (h - Icon.height()) / 2.0);
    }
}
