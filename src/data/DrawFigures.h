#pragma once

#include "data/mDBDraws.h"

#include <array>

namespace mDB {

// The per-draw figures of five ascending numbers, as the archive stores them: how many fall in each block of
// eleven, how many are even and odd, how many neighbours differ by one, the sum, the smallest and largest gap and
// their midpoint (fraction cut off). The rank columns stay 0 for the caller.
ES04Values DrawFigures(const std::array<qint64, 5>& ascending);

// The eight figures of a draw that the totals row and each year's row add up, and the names of their columns after
// the table's prefix ("ST01_" or "ST02_"), in the same order.
inline constexpr std::array<const char*, 8> kCountedFigureColumns = {"01_11", "12_22", "23_33",   "34_44",
                                                                     "45_55", "PARI",  "DISPARI", "CONSECUTIVI"};
std::array<qint64, 8> CountedFigures(const ES04Values& figures);

} // namespace mDB
