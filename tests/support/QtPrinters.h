#pragma once

// Lets GoogleTest print Qt values readably in failure messages.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// As #RRGGBB, with the alpha channel added when the colour is not opaque.
inline void PrintTo(const QColor& color, std::ostream* out) {
    *out << color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString();
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << 'x' << size.height();
}

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << 'x' << rect.height() << ')';
}
