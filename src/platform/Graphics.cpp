/*
 * Turns the current text settings into a QFont and measures text with it, leaving the actual
 * drawing to subclasses. Each measure builds its font anew from the state, so a changed setting
 * counts from the next call on. The picture overloads all end in the one that takes a QImage and a
 * target rectangle, the only one a subclass has to supply.
 */
#include "platform/Graphics.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "platform/FittingSize.h"

Graphics::Graphics(double width, double height) : m_width(width), m_height(height) {}

QFont Graphics::fontFor(const GraphicsState& state) {
    QFont f = QGuiApplication::font();
    // "System" in any case, or an empty name, keeps the application font's family.
    if (state.textFont.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0 && !state.textFont.isEmpty())
        f.setFamilies({state.textFont});
    if (state.textSize > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(state.textSize))));
    f.setBold(state.bold);
    f.setItalic(state.italic);
    f.setUnderline(state.underline);
    return f;
}

double Graphics::stringWidth(const QString& text) const {
    return QFontMetricsF(font()).horizontalAdvance(text);
}

double Graphics::stringHeight(const QString& text, double wrapWidth) const {
    const QFontMetricsF metrics(font());
    if (text.isEmpty())
        return metrics.height();
    // The box is practically unlimited in height, so only the width shapes the result; it is kept
    // at 1 pixel or more.
    const QRectF box(0, 0, std::max(1.0, wrapWidth), 1e6);
    return metrics.boundingRect(box, Qt::TextWordWrap, text).height();
}

double Graphics::textHeight() const {
    return QFontMetricsF(font()).height();
}

double Graphics::textAscent() const {
    return QFontMetricsF(font()).ascent();
}

QRectF Graphics::inkRect(const QString& text, double x, double baselineY) const {
    // The measured rectangle is relative to the baseline's left end, with its top usually
    // negative, so moving it by the drawing position is enough.
    return QFontMetricsF(font()).tightBoundingRect(text).translated(x, baselineY);
}

QString Graphics::elidedText(const QString& text, double width) const {
    return QFontMetricsF(font()).elidedText(text, Qt::ElideRight, width);
}

double Graphics::setFittingTextSize(double size, const std::function<bool(const Graphics&)>& fits, double smallest) {
    setTextSize(size);
    const int floor = std::max(1, int(std::ceil(smallest)));
    // A size already at or below the floor is kept without asking fits.
    if (size <= floor || fits(*this))
        return size;
    // The search starts at the largest whole number below size: 12 for 12.5, 11 for 12.
    const double fitting = LargestFittingSize(int(std::ceil(size)) - 1, floor, [&](int trial) {
                               setTextSize(trial);
                               return fits(*this);
                           }).value_or(floor);
    // The last trial may be one that did not fit, so the size found has to be set again.
    setTextSize(fitting);
    return fitting;
}

void Graphics::drawPicture(const QImage& picture, double x, double y) {
    // A picture made for a high-density screen keeps its place and size; its extra pixels only make it sharper.
    drawPicture(picture, QRectF(QPointF(x, y), picture.deviceIndependentSize()));
}

void Graphics::drawPicture(const QPixmap& picture, double x, double y) {
    drawPicture(picture.toImage(), x, y);
}

void Graphics::drawPicture(const QPixmap& picture, const QRectF& target) {
    drawPicture(picture.toImage(), target);
}

// The top byte is transparency, the reverse of Qt's alpha: 0x80FF0000 gives red with alpha 255 -
// 128 = 127.
QColor Graphics::colorFromInt(std::uint32_t rgb) {
    QColor c = QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu));
    c.setAlpha(255 - static_cast<int>((rgb >> 24) & 0xFFu));
    return c;
}
