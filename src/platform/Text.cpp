/*
 * Converts between text and numbers and splits or edits strings, keeping no state between calls.
 * Number formatting first reduces the pattern to flags and digit counts, rounds the value to text
 * once, and from then on only edits the digit strings. Reading takes the point as decimal
 * separator whatever the locale, while formatting writes the separators of the locale it is given,
 * so formatted text such as "1,234.5" reads back as 1.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace Text {

double Val(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    const qsizetype length = trimmed.size();
    auto isDigitAt = [&](qsizetype i) { return i < length && trimmed.at(i).isDigit(); };
    if (end < length && (trimmed.at(end) == u'+' || trimmed.at(end) == u'-')) {
        ++end;
    }
    qsizetype digits = 0;
    while (isDigitAt(end)) {
        ++end;
        ++digits;
    }
    if (end < length && trimmed.at(end) == u'.') {
        ++end;
        while (isDigitAt(end)) {
            ++end;
            ++digits;
        }
    }
    // A sign or a point alone is no number: "-" and "." end here, while ".5" and "5." have a digit
    // and go on.
    if (digits == 0) {
        return 0.0;
    }
    if (end < length && (trimmed.at(end) == u'e' || trimmed.at(end) == u'E')) {
        qsizetype exponentEnd = end + 1;
        if (exponentEnd < length && (trimmed.at(exponentEnd) == u'+' || trimmed.at(exponentEnd) == u'-')) {
            ++exponentEnd;
        }
        if (isDigitAt(exponentEnd)) {
            while (isDigitAt(exponentEnd)) {
                ++exponentEnd;
            }
            end = exponentEnd;
        }
    }
    return trimmed.left(end).toDouble();
}

QStringList Split(const QString& text, const QString& separator) {
    if (text.isEmpty()) {
        return {};
    }
    // Done by hand because Qt's split on an empty separator also adds an empty piece at each end.
    if (separator.isEmpty()) {
        QStringList characters;
        for (const QChar c : text) {
            characters.append(QString(c));
        }
        return characters;
    }
    return text.split(separator, Qt::KeepEmptyParts);
}

QString ReplaceFirst(const QString& text, const QString& what, const QString& with) {
    if (what.isEmpty()) {
        return text;
    }
    const qsizetype at = text.indexOf(what);
    if (at < 0) {
        return text;
    }
    QString result = text;
    result.replace(at, what.size(), with);
    return result;
}

namespace {

struct Mask {
    bool showSign = false;
    bool grouped = false;
    int minIntegerDigits = 0;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
};

Mask parseMask(const QString& pattern) {
    Mask mask;
    QString body = pattern;
    if (body.startsWith(u'-')) {
        mask.showSign = true;
        body.remove(0, 1);
    }
    const qsizetype point = body.indexOf(u'.');
    const QString integerPart = point < 0 ? body : body.left(point);
    const QString decimalPart = point < 0 ? QString() : body.mid(point + 1);
    mask.grouped = integerPart.contains(u',');
    mask.minIntegerDigits = static_cast<int>(integerPart.count(u'0'));
    for (const QChar c : decimalPart) {
        if (c == u'0') {
            // A "0" makes every "#" before it required too: "#0" after the point gives two
            // required places and no optional one.
            mask.requiredDecimals = mask.requiredDecimals + mask.optionalDecimals + 1;
            mask.optionalDecimals = 0;
        } else if (c == u'#') {
            ++mask.optionalDecimals;
        }
    }
    return mask;
}

QString groupDigits(const QString& digits, const QString& separator) {
    QString grouped;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Counts the digits still to come: in "1234567" separators go before index 1 (six left)
        // and index 4 (three left).
        if (i > 0 && (count - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += digits.at(i);
    }
    return grouped;
}

} // namespace

QString FormatPattern(double value, const QString& pattern, const QLocale& locale) {
    const Mask mask = parseMask(pattern);
    const int places = mask.requiredDecimals + mask.optionalDecimals;
    const bool negative = std::signbit(value) && value != 0.0;
    const QString fixed = QString::number(std::fabs(value), 'f', places);
    const qsizetype point = fixed.indexOf(u'.');
    QString integerDigits = point < 0 ? fixed : fixed.left(point);
    QString decimals = point < 0 ? QString() : fixed.mid(point + 1);

    // Only optional places are trimmed: 2.5 with "0.0##" is first "2.500", then "2.5".
    while (decimals.size() > mask.requiredDecimals && decimals.endsWith(u'0')) {
        decimals.chop(1);
    }
    // Without a "0" before the point, 0.5 with "#.##" gives ".5", and zero gives an empty text.
    if (integerDigits == u"0" && mask.minIntegerDigits == 0) {
        integerDigits.clear();
    }
    while (integerDigits.size() < mask.minIntegerDigits) {
        integerDigits.prepend(u'0');
    }
    // Grouped after the padding so that added zeros count: 7 with "0,000" becomes "0007", then
    // "0", separator, "007".
    if (mask.grouped) {
        integerDigits = groupDigits(integerDigits, locale.groupSeparator());
    }
    QString result = integerDigits;
    if (!decimals.isEmpty()) {
        result += locale.decimalPoint() + decimals;
    }
    // Judged on the rounded digits, not on the value: -0.004 with "-0.00" shows no sign.
    const bool roundsToZero = std::all_of(fixed.cbegin(), fixed.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    if (negative && mask.showSign && !roundsToZero) {
        result.prepend(u'-');
    }
    return result;
}

} // namespace Text
