#pragma once

#include <QImage>

#include <cstdint>

#include "ui/DrawnButton.h"

// The drawn push button with a picture, drawn at its own size in the middle of the face, in place of a caption.
// The picture is shared, not copied. Colours are 0x00RRGGBB; setting a field does not repaint.
class CustImageButton : public DrawnButton {
    Q_OBJECT
public:
    explicit CustImageButton(QWidget* parent = nullptr);

    qint64 Radius = 6; // corner arc width and height (diameter)
    std::uint32_t ColorBorder = 0x0F7FFE;
    std::uint32_t ColorBackOver = 0x2BA5FE;
    std::uint32_t ColorBorderOver = 0x0F7FFE;
    std::uint32_t ColorBackDown = 0x0D6FDF;
    std::uint32_t ColorBorderDown = 0x0F7FFE;
    std::uint32_t ColorBackDisable = 0xC0C0C0;
    std::uint32_t ColorBorderDisable = 0x808080;
    QImage Icon; // none: only the face and outline are drawn
    std::uint32_t ColorBack = 0x0F7FFE;

protected:
    void paint(Graphics& g) override;
};
