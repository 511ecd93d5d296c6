/*
 * Bisects between a size known to fit and the largest size still possible.
 */
#include "platform/FittingSize.h"

std::optional<int> LargestFittingSize(int largest, int smallest, const std::function<bool(int size)>& fits) {
    if (largest < smallest || !fits(smallest)) {
        return std::nullopt;
    }
    int low = smallest;
    int high = largest;
    while (low < high) {
        // Rounds up: with low 4 and high 5 it tries 5, where rounding down would try 4 forever.
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}
