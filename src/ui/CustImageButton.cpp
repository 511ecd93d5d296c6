/*
 * Paints a push button whose face follows the pointer and enabled state, with a picture centred on
 * top.
 */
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
        const QSizeF size = Icon.deviceIndependentSize();
        // A picture larger than the button gets a negative origin: 40 wide on 24 starts at -8,
        // overhanging both sides equally.
        g.drawPicture(Icon, (g.width() - size.width()) / 2.0, (g.height() - size.height()) / 2.0);
    }
}
