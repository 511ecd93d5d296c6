#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// Text and number helpers with the conversions the program's statement builders and pages rely on.
namespace Text {

// The end-of-line put between the lines of a built SQL statement.
inline constexpr char EndOfLine[] = "\n";

// The leading number of a text: optional blanks, sign, digits, one point as decimal separator, an optional
// exponent. 0 when the text does not begin with a number ("12abc" gives 12, "abc" gives 0, "3,5" gives 3).
double Val(const QString& text);

// Splits at every occurrence of the separator. An empty text gives no pieces; empty pieces between separators are kept.
// An empty separator splits into single characters.
QStringList Split(const QString& text, const QString& separator);

// Replaces the first occurrence of what by with; the text is returned unchanged when what does not occur.
QString ReplaceFirst(const QString& text, const QString& what, const QString& with);

// Formats a number by a mask: "0" is a digit always shown, "#" a digit shown only when significant, "," asks for
// the locale's grouping of three digits, "." is the locale's decimal separator followed by the decimal places,
// and a leading "-" shows the sign of a negative number. The value is rounded to the
// nearest shown digit; a negative value that rounds to zero shows no sign.
QString FormatPattern(double value, const QString& pattern, const QLocale& locale);

} // namespace Text
