#pragma once

#include "data/mDBDraws.h"

#include <array>

namespace mDB {

// The per-draw figures of five ascending numbers, as the archive stores them: how many fall in each block of
// eleven, how many are even and odd, how many neighbours differ by one, the sum, the smallest and largest gap and
// their midpoint (fraction cut off). The rank columns stay 0 for the caller.
ES04Values DrawFigures(const std::array<qint64, 5>& ascending);

} // namespace mDB
