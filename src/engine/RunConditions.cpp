/*
 * Copies typed field values into the run's conditions as whole numbers.
 */
#include "RunConditions.h"

#include <cmath>

std::int64_t truncatedFieldValue(double value) {
    constexpr double kLimit = 1e15;
    if (!std::isfinite(value)) {
        return 0;
    }
    // The clamp comes before the cast because converting a double outside the target's range is
    // undefined behaviour.
    return static_cast<std::int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, value))));
}

void RunConditions::setFissa1(bool boxOn, double fieldValue) {
    bUsaFissa1 = boxOn && fieldValue > 0;
    iFissaNum1 = truncatedFieldValue(fieldValue);
}

void RunConditions::setFissa2(bool boxOn, double fieldValue) {
    bUsaFissa2 = boxOn && fieldValue > 0;
    iFissaNum2 = truncatedFieldValue(fieldValue);
}
