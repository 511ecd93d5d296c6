#include "creator/NumberText.h"

#include <cmath>

#include "platform/Text.h"

namespace NumberText {

qint64 wholeValue(const QString& text) {
    constexpr double kLimit = 1e15;
    const double number = Text::Val(text);
    if (!std::isfinite(number))
        return 0;
    return static_cast<qint64>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, number))));
}

} // namespace NumberText
