#pragma once

#include <cstdint>

// One column of a system held in memory: five values and an identifier. In the position matrix the values are
// positions 1..N of the chosen numbers; everywhere else they are numbers 1..55. The record checks nothing.
struct ClsColonna {
    std::int64_t Num1 = 0;
    std::int64_t ID = 0;
    std::int64_t Num2 = 0;
    std::int64_t Num3 = 0;
    std::int64_t Num4 = 0;
    std::int64_t Num5 = 0;

    bool operator==(const ClsColonna&) const = default;
};
