/*
 * Decides whether a run's input can be used and returns the first reason against it: too few
 * numbers, then bad numbers, then a bad shuffle. The order matters, because the shuffle check
 * relies on the selection being sorted and free of repeats.
 */
#include "GenerationInput.h"

#include "Combinatorics.h"

#include <algorithm>

namespace {

bool isShuffleOf(const std::vector<std::int64_t>& shuffled, const std::vector<std::int64_t>& numeri) {
    if (shuffled.size() != numeri.size() + 1) {
        return false;
    }
    // Element 0 stays out of the comparison; the rest, once sorted, must equal the selection.
    std::vector<std::int64_t> positions(shuffled.begin() + 1, shuffled.end());
    std::sort(positions.begin(), positions.end());
    if (positions != numeri) {
        return false;
    }
    return shuffled[0] == 0 || std::binary_search(numeri.begin(), numeri.end(), shuffled[0]);
}

} // namespace

StartResult validateInput(const GenerationInput& input) {
    const std::vector<std::int64_t>& numeri = input.numeri;
    if (numeri.size() < 5) {
        return StartResult::TooFewNumbers;
    }
    const bool inRange = std::all_of(numeri.begin(), numeri.end(),
                                     [](std::int64_t n) { return n >= 1 && n <= Combinatorics::kMaxNumber; });
    // greater_equal also catches equal neighbours, so 4, 9, 9 is refused as well as 9, 4.
    const bool ascending = std::adjacent_find(numeri.begin(), numeri.end(), std::greater_equal<>()) == numeri.end();
    if (!inRange || !ascending) {
        return StartResult::InvalidNumbers;
    }
    if (!input.NumeriMescolati.empty() && !isShuffleOf(input.NumeriMescolati, numeri)) {
        return StartResult::InvalidShuffle;
    }
    return StartResult::Started;
}
