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

// Draws the caption on one line, centred across the width, its baseline placed from the height the caption takes
// when wrapped at the button's width. Uses the surface's current colour and text settings.
void drawCaption(Graphics& g, const QString& caption);

} // namespace ButtonPainting
