#pragma once

#include <QString>

// How the creation page reads a whole number typed in its fields.
namespace NumberText {

// The number the text begins with (Text::Val), truncated toward zero: "7.8" is 7, "-0.5" is 0, "abc" is 0.
// Values beyond any count the page handles are clamped to plus or minus 10^15 instead of overflowing.
qint64 wholeValue(const QString& text);

} // namespace NumberText
