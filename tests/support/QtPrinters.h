#pragma once

// Lets GoogleTest print Qt values readably in failure messages.

#include <QColor>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// As #RRGGBB, with the alpha channel added when the colour is not opaque.
inline void PrintTo(const QColor& color, std::ostream* out) {
    *out << color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString();
}
