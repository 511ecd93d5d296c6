/*
 * Draws a square box with an optional mark and a caption, and turns a click into a value change. A
 * release reaches Push only while the enter and exit handlers leave IsOver set; Push then allows a
 * veto, goes through the virtual setter and calls the after-click hook last. The setters only
 * store and invalidate, since paint works everything out from the current fields and size.
 */
#include "ui/DrawnBox.h"

#include <cmath>

#include "platform/Graphics.h"

DrawnBox::DrawnBox(QWidget* parent, std::uint32_t colorCheck, std::uint32_t colorText)
    : Canvas(parent), ColorCheck(colorCheck), ColorText(colorText) {
    resize(150, 20);
}

void DrawnBox::setCaption(const QString& caption) {
    mCaption = caption;
    invalidate();
}

void DrawnBox::setValue(bool value) {
    mValue = value;
    invalidate();
}

void DrawnBox::Push() {
    if (emit BeforeAction()) {
        invalidate();
        return;
    }
    // The new value is stored before the hook runs, so a hook that raises Action finds it in
    // place.
    setValue(!mValue);
    afterClickToggle();
}

void DrawnBox::fillShape(Graphics& g, double x, double y, double side) const {
    if (isRound()) {
        g.fillOval(x, y, side, side);
    } else {
        g.fillRect(x, y, side, side);
    }
}

void DrawnBox::paint(Graphics& g) {
    const double w = g.width();
    const double h = g.height();
    const double x0 = CheckSide == EnumCheckSide::Right ? w - h : 0.0;
    const double ob = static_cast<double>(OffsetBorder);
    g.setPenWidth(BorderWidth);
    g.setPenHeight(BorderWidth);
    g.setForeColor(boxFillColor());
    // At height 20 and OffsetBorder 1 the fill starts at 2 with side 16, one pixel inside the
    // outline at 1 with side 18.
    fillShape(g, x0 + ob + 1, ob + 1, h - 2 * ob - 2);
    g.setForeColor(ColorBorder);
    if (isRound()) {
        g.drawOval(x0 + ob, ob, h - 2 * ob, h - 2 * ob);
    } else {
        g.drawRect(x0 + ob, ob, h - 2 * ob, h - 2 * ob);
    }
    if (mValue) {
        // With the default fields k is 1 + 2 + 1 = 4, so a box 20 high gets a mark of side 12.
        const double k = static_cast<double>(OffsetBorder + BorderWidth + OffsetCheck);
        g.setForeColor(isEnabled() ? ColorCheck : ColorBorder);
        fillShape(g, x0 + k, k, h - 2 * k);
    }
    drawCaption(g);
}

void DrawnBox::drawCaption(Graphics& g) const {
    if (mCaption.isEmpty()) {
        return;
    }
    const double w = g.width();
    const double h = g.height();
    g.setForeColor(captionColor());
    g.setTextSize(TextSize);
    g.setBold(TextBold);
    g.setTextFont(TextFont);
    const double tw = g.stringWidth(mCaption);
    const double th = g.stringHeight(mCaption, w);
    const double gap = 3.0 * static_cast<double>(OffsetBorder);
    // At 150 x 20 with text 40 wide, a right-hand box puts the caption at 130 - 40 - 3 = 87, a
    // left-hand one at 20 + 3 = 23.
    const double x = CheckSide == EnumCheckSide::Right ? std::trunc((w - h) - tw - gap) : h + gap;
    g.drawString(mCaption, x, (h - th) / 2.0 + th / 4.0 * 3.0 + 1.0);
}

bool DrawnBox::mouseDown(double, double) {
    return true;
}

void DrawnBox::mouseUp(double, double) {
    if (IsOver) {
        Push();
    }
}

void DrawnBox::mouseEnter() {
    IsOver = true;
}

void DrawnBox::mouseExit() {
    IsOver = false;
}
