/*
 * Supplies the check box's colours, chosen from the enabled state at each call, and raises Action
 * after the base class has handled a new value.
 */
#include "ui/contCheckBox.h"

contCheckBox::contCheckBox(QWidget* parent) : DrawnBox(parent, 0x0080FF, 0x000000) {}

void contCheckBox::setValue(bool value) {
    DrawnBox::setValue(value);
    emit Action();
}

std::uint32_t contCheckBox::boxFillColor() const {
    return isEnabled() ? ColorBackCheck : ColorDisabled;
}

std::uint32_t contCheckBox::captionColor() const {
    return isEnabled() ? ColorText : ColorDisabled;
}
