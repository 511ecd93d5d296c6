/*
 * Corrects a field's text by the value Text::Val reads: with limits 1 and 55, "60" becomes "55".
 */
#include "creator/FieldRules.h"

#include "platform/Text.h"

namespace FieldRules {

QString clamped(const QString& text, int lowest, int highest) {
    if (Text::Val(text) < lowest)
        return QString::number(lowest);
    if (Text::Val(text) > highest)
        return QString::number(highest);
    return text;
}

} // namespace FieldRules
