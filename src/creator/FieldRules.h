#pragma once

#include <QString>

// The silent corrections of the creation page's bound fields, applied after every change of their text, typed or
// written by code.
namespace FieldRules {

// A value below lowest becomes lowest, then a value above highest becomes highest, each written as plain digits;
// any other text stays exactly as it is (an empty text, a lone minus sign, a fraction, a leading zero).
QString clamped(const QString& text, int lowest, int highest);

} // namespace FieldRules
