#pragma once

#include <array>
#include <cstdint>

// Counting and numbering of combinations of the numbers 1..55.
namespace Combinatorics {

inline constexpr int kMaxNumber = 55;

// C(n, k) for 0 <= n <= 55 and k >= 0; 0 when k > n.
constexpr std::int64_t binomial(int n, int k) {
    if (k < 0 || k > n) {
        return 0;
    }
    std::int64_t result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * (n - k + i) / i;
    }
    return result;
}

// The index-th set of five positions out of 1..n in lexicographic order (index 0 is 1,2,3,4,5).
// index must be below C(n, 5).
std::array<int, 5> lexicographicColumn(int n, std::int64_t index);

} // namespace Combinatorics
