#include "ui/ButtonPainting.h"

#include <cmath>

#include "platform/Graphics.h"

namespace ButtonPainting {

std::uint32_t stateColor(const Look& look, std::uint32_t normal, std::uint32_t over, std::uint32_t down,
                         std::uint32_t disabled) {
    std::uint32_t color = normal;
    if (look.over) {
        color = over;
    }
    if (look.down) {
        color = down;
    }
    if (!look.enabled) {
        color = disabled;
    }
    return color;
}

void drawFace(Graphics& g, double radius, std::uint32_t back, std::uint32_t border) {
    g.setForeColor(back);
    g.fillRoundRect(0, 0, g.width(), g.height(), radius, radius);
    g.setForeColor(border);
    g.drawRoundRect(0, 0, g.width(), g.height(), radius, radius);
}

void drawCaption(Graphics& g, const QString& caption) {
    if (caption.isEmpty()) {
        return;
    }
    const double w = g.width();
    const double h = g.height();
    const double tw = std::trunc(g.stringWidth(caption));
    const double th = std::trunc(g.stringHeight(caption, w));
    g.drawString(caption, (w - tw) / 2.0, h - (h - th) / 2.0 - 5.0);
}

} // namespace ButtonPainting
