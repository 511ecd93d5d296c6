/*
 * Paints a tab that stays selected and merges with the page under it, and turns a release or a
 * Push() into a selection followed by Action. Both paths go through setSelected, which changes
 * this button alone and emits nothing.
 */
#include "ui/CustTabButton.h"

#include <QFontMetricsF>

#include "platform/Graphics.h"
#include "ui/ButtonPainting.h"

CustTabButton::CustTabButton(QWidget* parent) : DrawnButton(parent) {}

void CustTabButton::setSelected(bool selected) {
    mSelected = selected;
    invalidate();
}

// Measures in bold whatever TextBold says, because a selected tab is painted bold; the width then
// holds in both states. The margins fittedCaption keeps at each end are not included.
double CustTabButton::captionWidth() const {
    GraphicsState face;
    face.textFont = TextFont;
    face.textSize = static_cast<double>(TextSize);
    face.bold = true;
    face.underline = TextUnderline;
    return QFontMetricsF(Graphics::fontFor(face)).horizontalAdvance(Caption);
}

// Emits Action even when the tab is already selected, unlike released().
void CustTabButton::Push() {
    setSelected(true);
    emit Action();
}

void CustTabButton::released() {
    // The owner's handler runs while bIsDown is still set, before the pressed face is cleared.
    if (!mSelected) {
        // Selected first, so that a handler of Action already finds the new state.
        setSelected(true);
        emit Action();
    }
    bIsDown = false;
    invalidate();
}

void CustTabButton::paint(Graphics& g) {
    const ButtonPainting::Look look{bIsOver, bIsDown, isEnabled()};
    const double w = g.width();
    const double h = g.height();
    const std::uint32_t face = ButtonPainting::stateColor(look, mSelected ? ColorBackSelected : ColorBackUnselected,
                                                          ColorBackOver, ColorBackDown, ColorBackDisable);
    ButtonPainting::drawFace(g, Radius, face,
                             ButtonPainting::stateColor(look, mSelected ? ColorBorderSelected : ColorBorderUnselected,
                                                        ColorBorderOver, ColorBorderDown, ColorBorderDisable));
    // Still in the border colour left by drawFace, these carry the sides straight down past the
    // rounded lower corners.
    g.drawLine(0, Radius, 0, h);
    g.drawLine(w - 1, Radius, w - 1, h);
    // The face again over the lower corners and the bottom outline, so the tab joins the page below it.
    g.setForeColor(face);
    // Starting at 1 and w - 2 wide, the fill spares the side lines at 0 and w - 1.
    g.fillRect(1, Radius, w - 2, h);
    g.setForeColor(ButtonPainting::stateColor(look, mSelected ? ColorTextSelected : ColorTextUnselected, ColorTextOver,
                                              ColorTextDown, ColorTextDisable));
    g.setTextSize(TextSize);
    g.setTextFont(TextFont);
    g.setBold(mSelected || TextBold);
    g.setUnderline(TextUnderline);
    ButtonPainting::drawCaption(g, Caption);
}
