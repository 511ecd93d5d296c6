#pragma once

#include <cstdint>

#include <QString>

class Graphics;

// What the two trend charts (outings per month, delay history) share: the canvas filled and outlined, margins of
// 30 pixels at the left, top and bottom, the value axis with its title above it, the step axis with its title at
// its right end, every text at 12 pixels in the surface's default font. Values are drawn on a fixed scale from 0
// to the chart's top value, which never grows: a value above the top value lies above the value axis, a negative
// one below the step axis, and what falls off the canvas is cut off by the canvas.
namespace TrendChart {

constexpr int kMargin = 30;
constexpr double kTextSize = 12;

// Colours 0x00RRGGBB.
struct Colors {
    std::uint32_t back = 0xFFFFFE;
    std::uint32_t text = 0x333333;
    std::uint32_t border = 0x333333;
    std::uint32_t axes = 0x333333;
    std::uint32_t grid = 0x333333;
};

// The plot of a canvas: its value axis at x = kMargin from y = kMargin down to the step axis at y = bottom, the
// step axis from x = kMargin to x = kMargin + length.
struct Plot {
    int width = 0;
    int height = 0;
    int length = 0; // of the step axis
    int bottom = 0; // y of the step axis

    int plotHeight() const { return bottom - kMargin; }
    // The x of a point k steps of `step` pixels along the step axis, truncated.
    int xAt(double k, double step) const;
    // The y of a value on a scale whose top value lies at the top of the value axis, truncated to a whole pixel; a
    // value off the scale lies beyond its end, off the canvas when it is far enough. A real number, since a value
    // far off the scale is further than an int reaches.
    double yAt(double value, double topValue) const;
};

// The plot of a canvas of that surface's size, the step axis leaving room for its title at its right end. Sets
// the surface's text to 12 pixels, not bold, to measure the title.
Plot plotFor(Graphics& g, const QString& stepTitle);
// Draws the background, the outline, the two axis titles and the two axes, leaving the text settings at 12
// pixels, not bold, and the pen at one pixel.
void drawFrame(Graphics& g, const Plot& plot, const Colors& colors, const QString& valueTitle,
               const QString& stepTitle);

} // namespace TrendChart
