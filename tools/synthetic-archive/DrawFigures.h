#pragma once

#include "data/mDBDraws.h"

#include <array>

namespace SyntheticArchive {

// The figures of a draw's statistics row from its five numbers in ascending order: blocks of eleven, even and
// odd counts, consecutive steps, sum, smallest and largest gap and their midpoint (fraction cut off). The rank
// columns are left at 0 for the caller.
mDB::ES04Values DrawFigures(const std::array<qint64, 5>& ascending);

} // namespace SyntheticArchive
