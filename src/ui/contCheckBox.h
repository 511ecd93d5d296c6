#pragma once

#include "ui/DrawnBox.h"

// The drawn check box: a square box. Assigning Value raises Action (also when the value does not change), so the
// owner's handler keeps the fields that follow the box in step whether the user or the program changed it.
// While disabled the box is filled and the caption drawn in ColorDisabled.
class contCheckBox : public DrawnBox {
    Q_OBJECT
public:
    explicit contCheckBox(QWidget* parent = nullptr);

    std::uint32_t ColorDisabled = 0x999999;

    // Stores the value, repaints and raises Action.
    void setValue(bool value) override;

protected:
    bool isRound() const override { return false; }
    std::uint32_t boxFillColor() const override;
    std::uint32_t captionColor() const override;
};
