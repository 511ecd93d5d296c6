/*
 * Builds star outlines from one fixed template and paints a row of them for a rating. draw asks
 * star for each outline at the surface's height, then fills it as earned or not.
 */
#include "stats/RatingStars.h"

#include <algorithm>
#include <array>

#include "platform/Graphics.h"

namespace RatingStars {

namespace {

// The star's ten corners in a 600 x 600 design box, top tip first, then counter-clockwise on screen.
constexpr std::array<QPointF, 10> kTemplate = {{
    {306, 50},
    {216.4, 195.9},
    {50, 236},
    {161, 366.3},
    {147.8, 536.9},
    {306, 471.6},
    {464.2, 536.9},
    {451, 366.3},
    {562, 236},
    {395.6, 195.9},
}};

constexpr double kTemplateSize = 600.0;

} // namespace

// For k = 2 and h = 30 the scale is 0.05 and the shift 30, so the top tip (306, 50) lands at
// (45.3, 1.5).
QPolygonF star(int k, double h) {
    const double scale = h / kTemplateSize;
    const double left = (k - 1) * h;
    QPolygonF points;
    points.reserve(static_cast<int>(kTemplate.size()) + 1);
    for (const QPointF& corner : kTemplate) {
        points.append(QPointF(corner.x() * scale + left, corner.y() * scale - 1));
    }
    points.append(points.front());
    return points;
}

void draw(Graphics& g, qint64 rating, const Colors& colors) {
    // A rating of 7 becomes 5 and -2 becomes 0.
    const qint64 earned = std::clamp<qint64>(rating, 0, kStars);
    for (int k = 1; k <= kStars; ++k) {
        const QPolygonF points = star(k, g.height());
        g.setAntialias(true);
        if (k <= earned) {
            g.setForeColor(colors.value);
            g.fillPolygon(points);
            // The outline follows the fill so that the fill does not cover it.
            g.setForeColor(colors.border);
            g.drawPolygon(points);
        } else {
            g.setForeColor(colors.back);
            g.fillPolygon(points);
        }
    }
}

} // namespace RatingStars
