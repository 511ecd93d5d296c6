#pragma once

#include "ui/DrawnBox.h"

// The drawn option box: a round box. Assigning Value raises nothing, so an owner that keeps a group exclusive
// clears the other boxes from its Action handler without recursion; a click on the chosen box stays chosen only
// when the owner vetoes it in BeforeAction. A disabled option box keeps its enabled fill and caption colours.
class contOptionalBox : public DrawnBox {
    Q_OBJECT
public:
    explicit contOptionalBox(QWidget* parent = nullptr);

protected:
    bool isRound() const override { return true; }
    std::uint32_t boxFillColor() const override { return ColorBackCheck; }
    std::uint32_t captionColor() const override { return ColorText; }
    void afterClickToggle() override;
};
