/*
 * Recolours a widget by changing one role in a copy of its palette and setting the copy back, so
 * the other roles keep their colours.
 */
#include "platform/WidgetColors.h"

#include <QWidget>

#include "platform/Graphics.h"

namespace WidgetColors {

void setColor(QWidget* widget, QPalette::ColorRole role, std::uint32_t rgb) {
    setColor(widget, role, Graphics::colorFromInt(rgb));
}

void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

void fillBackground(QWidget* widget, const QColor& color) {
    setColor(widget, QPalette::Window, color);
    // A plain child widget paints no Window colour by itself without this flag.
    widget->setAutoFillBackground(true);
}

} // namespace WidgetColors
