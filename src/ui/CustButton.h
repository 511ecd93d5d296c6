#pragma once

#include <QString>

#include <cstdint>

#include "ui/DrawnButton.h"

// The program's drawn push button: a rounded face, a one-pixel outline and a centred caption, each in the colour
// of its state (normal, pointer over, pressed, disabled). It takes no keyboard focus; key paths reach it by Push().
// Colours are 0x00RRGGBB. Setting a plain field does not repaint; the Caption setter and state changes do.
class CustButton : public DrawnButton {
    Q_OBJECT
public:
    explicit CustButton(QWidget* parent = nullptr);

    std::uint32_t ColorText = 0xFFFFFE;
    qint64 Radius = 6; // corner arc width and height (diameter)
    std::uint32_t ColorBorder = 0x0F7FFE;
    qint64 TextSize = 14;
    QString TextFont = QStringLiteral("Open Sans");
    bool TextBold = false;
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
    std::uint32_t ColorBack = 0x0F7FFE;

    QString Caption() const { return mCaption; }
    // Stores the caption and repaints.
    void setCaption(const QString& caption);

protected:
    void paint(Graphics& g) override;

private:
    QString mCaption = QStringLiteral("Custom Buttom");
};
