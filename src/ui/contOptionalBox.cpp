/*
 * Gives the option box its colours and announces click toggles through Action.
 */
#include "ui/contOptionalBox.h"

contOptionalBox::contOptionalBox(QWidget* parent) : DrawnBox(parent, 0x0F7FFE, 0xFEFEFE) {}

void contOptionalBox::afterClickToggle() {
    invalidate();
    emit Action();
}
