#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

class QWidget;

// Colours of plain Qt widgets (labels, pages, windows), set the way the program's forms give them.
namespace WidgetColors {

// Sets one colour of the widget's palette; rgb is 0x00RRGGBB.
void setColor(QWidget* widget, QPalette::ColorRole role, std::uint32_t rgb);
void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
// Fills the widget's background with the colour.
void fillBackground(QWidget* widget, const QColor& color);

} // namespace WidgetColors
