/*
 * Fills the whole rectangle and then lays four filled strips over its edges as the border.
 */
#include "ui/FramedRectangle.h"

#include "platform/Graphics.h"

FramedRectangle::FramedRectangle(QWidget* parent) : Canvas(parent) {}

void FramedRectangle::setFillColor(std::uint32_t rgb) {
    m_fill = rgb;
    update();
}

void FramedRectangle::setTopLeftColor(std::uint32_t rgb) {
    m_topLeft = rgb;
    update();
}

void FramedRectangle::setBottomRightColor(std::uint32_t rgb) {
    m_bottomRight = rgb;
    update();
}

void FramedRectangle::setBorderWidth(qint64 pixels) {
    m_borderWidth = pixels;
    update();
}

void FramedRectangle::paint(Graphics& g) {
    const double w = g.width();
    const double h = g.height();
    g.setForeColor(m_fill);
    g.fillRect(0, 0, w, h);
    // The setter stores a negative width as given; here it draws no border, just like 0.
    if (m_borderWidth <= 0)
        return;
    const double b = static_cast<double>(m_borderWidth);
    // The top and left edges are drawn last, so they own the two corners where the colours meet.
    g.setForeColor(m_bottomRight);
    // The strips lie inside the rectangle: at 100 x 40 with a width of 2, the bottom one starts at
    // y 38 and the right one at x 98.
    g.fillRect(0, h - b, w, b);
    g.fillRect(w - b, 0, b, h);
    g.setForeColor(m_topLeft);
    g.fillRect(0, 0, w, b);
    g.fillRect(0, 0, b, h);
}
