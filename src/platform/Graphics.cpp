#include "platform/Graphics.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

Graphics::Graphics(double width, double height) : m_width(width), m_height(height) {}

QFont Graphics::font() const {
    QFont f = QGuiApplication::font();
    if (m_state.textFont.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0 && !m_state.textFont.isEmpty())
        f.setFamilies({m_state.textFont});
    if (m_state.textSize > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(m_state.textSize))));
    f.setBold(m_state.bold);
    f.setItalic(m_state.italic);
    f.setUnderline(m_state.underline);
    return f;
}

double Graphics::stringWidth(const QString& text) const {
    return QFontMetricsF(font()).horizontalAdvance(text);
}

double Graphics::stringHeight(const QString& text, double wrapWidth) const {
    const QFontMetricsF metrics(font());
    if (text.isEmpty())
        return metrics.height();
    const QRectF box(0, 0, std::max(1.0, wrapWidth), 1e6);
    return metrics.boundingRect(box, Qt::TextWordWrap, text).height();
}

double Graphics::textHeight() const {
    return QFontMetricsF(font()).height();
}

double Graphics::textAscent() const {
    return QFontMetricsF(font()).ascent();
}

void Graphics::drawPicture(const QImage& picture, double x, double y) {
    drawPicture(picture, QRectF(x, y, picture.width(), picture.height()));
}

void Graphics::drawPicture(const QPixmap& picture, double x, double y) {
    drawPicture(picture.toImage(), x, y);
}

void Graphics::drawPicture(const QPixmap& picture, const QRectF& target) {
    drawPicture(picture.toImage(), target);
}

QColor Graphics::colorFromInt(std::uint32_t rgb) {
    QColor c = QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu));
    c.setAlpha(255 - static_cast<int>((rgb >> 24) & 0xFFu));
    return c;
}
