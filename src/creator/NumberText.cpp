/*
 * Reads a field's number with Text::Val and passes it through truncatedFieldValue.
 */
#include "creator/NumberText.h"

#include "engine/RunConditions.h"
#include "platform/Text.h"

namespace NumberText {

qint64 wholeValue(const QString& text) {
    return truncatedFieldValue(Text::Val(text));
}

} // namespace NumberText
