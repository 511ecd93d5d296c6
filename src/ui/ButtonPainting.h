#pragma once

#include <QString>

#include <cstdint>

class Graphics;

// What the drawn push, picture and tab buttons share in their painting.
namespace ButtonPainting {

// The pointer and enabled state that picks a button's colours.
struct Look {
    bool over = false;
    bool down = false;
    bool enabled = true;
};

// The colour of one part of a button: the normal colour, overridden in turn by the pointer-over, the pressed and
// the disabled colour, so that disabled beats pressed and pressed beats pointer over.
std::uint32_t stateColor(const Look& look, std::uint32_t normal, std::uint32_t over, std::uint32_t down,
                         std::uint32_t disabled);

// Fills the face across the whole surface in back and outlines it in border, both with rounded corners whose arc
// is radius wide and high.
void drawFace(Graphics& g, double radius, std::uint32_t back, std::uint32_t border);

// The caption as it fits on one line of the surface's width with the current text settings, a little margin kept at
// each end: whole when it fits; otherwise its last words give way one by one to "…" (never leaving a short word such
// as "in" last), then the letters of its first word, so that it still reads. A count that ends it (a progress such
// as "82%") is always kept whole.
QString fittedCaption(const Graphics& g, const QString& caption);

// Draws the caption, fitted, on one line, centred across the width, its baseline placed from the height the caption
// takes when wrapped at the button's width. Uses the surface's current colour and text settings.
void drawCaption(Graphics& g, const QString& caption);

} // namespace ButtonPainting
