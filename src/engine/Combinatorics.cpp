#include "Combinatorics.h"

namespace Combinatorics {

std::array<int, 5> lexicographicColumn(int n, std::int64_t index) {
    std::array<int, 5> positions{};
    int candidate = 1;
    for (int slot = 0; slot < 5; ++slot) {
        const int remainingSlots = 4 - slot;
        // Every set whose value in this slot is `candidate` comes before those with a larger value.
        for (;; ++candidate) {
            const std::int64_t withCandidate = binomial(n - candidate, remainingSlots);
            if (index < withCandidate) {
                break;
            }
            index -= withCandidate;
        }
        positions[slot] = candidate++;
    }
    return positions;
}

} // namespace Combinatorics
