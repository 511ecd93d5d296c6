#pragma once

#include <array>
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

    // The column with this identifier holding five values in the order given.
    template <typename T>
    static ClsColonna withValues(std::int64_t id, const std::array<T, 5>& n) {
        return ClsColonna{std::int64_t{n[0]}, id, std::int64_t{n[1]}, std::int64_t{n[2]}, std::int64_t{n[3]},
                          std::int64_t{n[4]}};
    }

    bool operator==(const ClsColonna&) const = default;
};
