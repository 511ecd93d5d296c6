#pragma once

#include <cstdint>

#include <QPolygonF>

class Graphics;

// The rating of the statistics grids: five stars side by side in a cell, the first ones earned (filled and
// outlined), the others grey. Every star is the same template scaled to the cell's height, so the stars keep
// their shape whatever the column's width. Main thread only, like the grids that paint them.
namespace RatingStars {

// Colours 0x00RRGGBB.
struct Colors {
    std::uint32_t value = 0xFFC301;  // fill of an earned star
    std::uint32_t border = 0xFFA608; // outline of an earned star
    std::uint32_t back = 0xDDDDDD;   // fill of a star not earned
};

constexpr int kStars = 5;

// Star k (1 to 5) for a cell of height h: the template's eleven points (the first repeated at the end), scaled by
// h / 600, moved (k - 1) * h to the right and 1 pixel up.
QPolygonF star(int k, double h);

// Draws the five stars at the surface's left edge, the first `rating` of them earned; a rating outside 0 to 5
// counts as its nearest end. The surface's height gives h; antialiasing is left on.
void draw(Graphics& g, qint64 rating, const Colors& colors = {});

} // namespace RatingStars
