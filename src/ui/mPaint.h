#pragma once

#include <QtGlobal>

#include <cstdint>

class Graphics;

// Striped list rows: the one routine with which every list paints its cell backgrounds. Main thread only.
namespace mPaint {

// Fills the whole cell surface with evenColor when row is even, otherwise with oddColor (0x00RRGGBB); the column
// has no effect. The drawing colour stays set on the surface. A list passes its selected colour as both colours
// for the selected row, so that row is one solid colour across every column.
void DrawBackCell(Graphics& g, qint64 row, qint64 column, std::uint32_t evenColor, std::uint32_t oddColor);

} // namespace mPaint
