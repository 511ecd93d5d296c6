#pragma once

#include <QString>

#include <cstdint>

#include "ui/DrawnButton.h"

// One tab of a row of page tabs: the drawn push button with a selected state, a bold caption while selected,
// rounded top corners and no outline along the bottom. A click on an unselected tab selects it and raises Action;
// a click on the selected tab raises nothing. The owner keeps one tab of the row selected.
// Colours are 0x00RRGGBB; setting a plain field (Caption included) does not repaint.
class CustTabButton : public DrawnButton {
    Q_OBJECT
public:
    explicit CustTabButton(QWidget* parent = nullptr);

    std::uint32_t ColorBackSelected = 0x64C2DC;
    qint64 Radius = 10; // top corner arc width and height (diameter); the straight sides begin at this height
    std::uint32_t ColorBorderSelected = 0x0F7FFE;
    QString Caption = QStringLiteral("Custom Buttom");
    qint64 TextSize = 14;
    QString TextFont = QStringLiteral("Open Sans");
    bool TextBold = false; // bold while unselected; a selected tab is always bold
    bool TextUnderline = false;
    std::uint32_t ColorTextOver = 0xFFFFFE;
    std::uint32_t ColorBackOver = 0x2BA5FE;
    std::uint32_t ColorBorderOver = 0x0F7FFE;
    std::uint32_t ColorTextDown = 0xFFFFFE;
    std::uint32_t ColorBackDown = 0x0D6FDF;
    std::uint32_t ColorBorderDown = 0x0F7FFE;
    std::uint32_t ColorBackDisable = 0xC0C0C0;
    std::uint32_t ColorBorderDisable = 0x808080;
    std::uint32_t ColorTextDisable = 0x808080;
    std::uint32_t ColorBackUnselected = 0x0F7FFE;
    std::uint32_t ColorBorderUnselected = 0x0F7FFE;
    std::uint32_t ColorTextUnselected = 0xFFFFFE;
    std::uint32_t ColorTextSelected = 0xFFFFFE;

    bool Selected() const { return mSelected; }
    // Stores the value and repaints, even when it does not change; raises nothing and touches no other tab.
    void setSelected(bool selected);

    // The width of the caption in the bold face of a selected tab, the widest in which the tab draws it; pixels.
    double captionWidth() const;

    // Selects the tab and raises Action, whatever the enabled flag and even when the tab was already selected.
    void Push() override;

protected:
    void paint(Graphics& g) override;
    void released() override;

private:
    bool mSelected = false;
};
