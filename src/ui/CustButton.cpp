/*
 * Paints a captioned push button from its public fields and the pointer state inherited from
 * DrawnButton. Each paint picks the colours afresh, so a changed field shows at the next repaint.
 */
#include "ui/CustButton.h"

#include "platform/Graphics.h"
#include "ui/ButtonPainting.h"

CustButton::CustButton(QWidget* parent) : DrawnButton(parent) {}

void CustButton::setCaption(const QString& caption) {
    mCaption = caption;
    invalidate();
}

void CustButton::paint(Graphics& g) {
    const ButtonPainting::Look look{bIsOver, bIsDown, isEnabled()};
    ButtonPainting::drawFace(
        g, Radius, ButtonPainting::stateColor(look, ColorBack, ColorBackOver, ColorBackDown, ColorBackDisable),
        ButtonPainting::stateColor(look, ColorBorder, ColorBorderOver, ColorBorderDown, ColorBorderDisable));
    g.setForeColor(ButtonPainting::stateColor(look, ColorText, ColorTextOver, ColorTextDown, ColorTextDisable));
    // The text settings must come before drawCaption, which measures with them to shorten and
    // centre the caption.
    g.setTextSize(TextSize);
    g.setTextFont(TextFont);
    g.setBold(TextBold);
    g.setUnderline(TextUnderline);
    ButtonPainting::drawCaption(g, mCaption);
}
