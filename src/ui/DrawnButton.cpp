/*
 * Turns mouse events on an enabled button into the hover and press flags, repainting after each,
 * and a release into Action.
 */
#include "ui/DrawnButton.h"

DrawnButton::DrawnButton(QWidget* parent) : Canvas(parent) {}

void DrawnButton::Push() {
    emit Action();
}

bool DrawnButton::mouseDown(double, double) {
    if (!isEnabled()) {
        return false;
    }
    bIsDown = true;
    invalidate();
    return true;
}

void DrawnButton::mouseUp(double, double) {
    if (isEnabled()) {
        released();
    }
}

void DrawnButton::released() {
    // The flag is cleared before Action goes out, so its handlers see the button as no longer
    // pressed.
    bIsDown = false;
    invalidate();
    emit Action();
}

void DrawnButton::mouseEnter() {
    if (!isEnabled()) {
        return;
    }
    bIsOver = true;
    invalidate();
}

void DrawnButton::mouseExit() {
    if (!isEnabled()) {
        return;
    }
    bIsOver = false;
    invalidate();
}
