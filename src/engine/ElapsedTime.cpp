/*
 * Splits a count of seconds into hours, minutes and seconds and pads each part, so 3725 gives 1, 2
 * and 5, then "01:02:05".
 */
#include "ElapsedTime.h"

namespace {

std::string lastTwoDigits(std::int64_t value) {
    const std::string text = "00" + std::to_string(value);
    return text.substr(text.size() - 2);
}

} // namespace

std::string HHMMSS(std::int64_t seconds) {
    const std::int64_t h = seconds / 3600;
    const std::int64_t m = (seconds - 3600 * h) / 60;
    const std::int64_t s = seconds - 3600 * h - 60 * m;
    return lastTwoDigits(h) + ":" + lastTwoDigits(m) + ":" + lastTwoDigits(s);
}
