#include "ui/CustImageButton.h"

#include "platform/Graphics.h"
#include "ui/ButtonPainting.h"

CustImageButton::CustImageButton(QWidget* parent) : DrawnButton(parent) {}

void CustImageButton::paint(Graphics& g) {
    const ButtonPainting::Look look{bIsOver, bIsDown, isEnabled()};
    ButtonPainting::drawFace(
        g, Radius, ButtonPainting::stateColor(look, ColorBack, ColorBackOver, ColorBackDown, ColorBackDisable),
        ButtonPainting::stateColor(look, ColorBorder, ColorBorderOver, ColorBorderDown, ColorBorderDisable));
    if (!Icon.isNull()) {
        g.drawPicture(Icon, (g.width() - Icon.width()) / 2.0, (g.height() - Icon.height()) / 2.0);
    }
}
