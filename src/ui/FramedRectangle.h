#pragma once

#include <cstdint>

#include "platform/Canvas.h"

// An opaque rectangle with a border whose top and left edges take one colour and whose bottom and right edges take
// another: the panels of the prize table and the frames of the print settings page. Colours are 0x00RRGGBB; each
// setter repaints. Main thread only.
class FramedRectangle : public Canvas {
    Q_OBJECT
public:
    explicit FramedRectangle(QWidget* parent = nullptr);

    std::uint32_t fillColor() const { return m_fill; }
    void setFillColor(std::uint32_t rgb);
    std::uint32_t topLeftColor() const { return m_topLeft; }
    void setTopLeftColor(std::uint32_t rgb);
    std::uint32_t bottomRightColor() const { return m_bottomRight; }
    void setBottomRightColor(std::uint32_t rgb);
    // Border thickness in pixels, inside the rectangle; 0 draws no border.
    qint64 borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qint64 pixels);

protected:
    void paint(Graphics& g) override;

private:
    std::uint32_t m_fill = 0xFFFFFF;
    std::uint32_t m_topLeft = 0x000000;
    std::uint32_t m_bottomRight = 0x000000;
    qint64 m_borderWidth = 1;
};
