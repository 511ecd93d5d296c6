/*
 * Turns values into SQL literals and display text, and reports how the last statement on the
 * shared archive connection ended. Statement builders paste the literals into their SQL, so
 * quoting and the decimal point are settled here, whatever the user's locale. The failure helpers
 * read the state that the connection object keeps, so another statement run in between would
 * change their answer. The date and text helpers take a possibly null field and return empty text
 * for it.
 */
#include "data/mDB.h"

#include "platform/ReadOnlyRun.h"
#include "platform/RecordSet.h"
#include "platform/Text.h"

namespace mDB {

std::unique_ptr<DbSQLite> DB;

bool LastStatementFailed() {
    // A missing connection counts as a failure, and testing it first keeps the null pointer from
    // being used.
    return !DB || DB->error();
}

QString LastFailureReason() {
    return DB ? DbSQLite::PlainReason(DB->errorCode(), DB->errorMessage()) : QStringLiteral("l'archivio non è aperto");
}

QString ChangesRefused() {
    return ReadOnlyRun::isOn() ? DbSQLite::PlainReason(Database::RunIsReadOnly, QString()) : QString();
}

namespace {

constexpr qint64 kMaxDecimals = 37;

QString decimalSuffix(qint64 decimals) {
    if (decimals <= 0) {
        return {};
    }
    // The zeros are pattern places: 2 gives ".00", and 50 is cut to 37 zeros.
    return u'.' + QString(static_cast<qsizetype>(std::min(decimals, kMaxDecimals)), u'0');
}

QString lastDigits(int value, int count) {
    // The two leading zeros pad short values: 7 becomes "007" and then "07", while the year 2024
    // cut to two digits gives "24".
    return (QStringLiteral("00") + QString::number(value)).right(count);
}

QString italianDate(const Field* field, int yearDigits) {
    if (field == nullptr) {
        return {};
    }
    const std::optional<DateTime> date = field->dateValue();
    if (!date) {
        return {};
    }
    return lastDigits(date->day(), 2) + u'/' + lastDigits(date->month(), 2) + u'/' +
           lastDigits(date->year(), yearDigits);
}

} // namespace

QString SqlString(const QString& text) {
    QString doubled = text;
    // Doubling keeps an apostrophe from ending the literal early: L'Aquila becomes 'L''Aquila'.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString SqlInteger(qint64 value) {
    return QString::number(value);
}

QString SqlDecimal(double value, qint64 decimals, const QLocale& locale) {
    QString text = Text::FormatPattern(value, QStringLiteral("-#####0") + decimalSuffix(decimals), locale);
    // No grouping is asked for, so any comma is a locale's decimal comma; any other separator is replaced too.
    const QString separator = locale.decimalPoint();
    if (separator != u".") {
        text.replace(separator, QStringLiteral("."));
    }
    return text.replace(u',', u'.');
}

QString SqlDateFormat(const std::optional<DateTime>& date) {
    return date ? u'\'' + date->sqlDate() + u'\'' : QStringLiteral("NULL");
}

QString SqlDateTimeFormat(const std::optional<DateTime>& date) {
    return date ? u'\'' + date->sqlDateTime() + u'\'' : QStringLiteral("NULL");
}

QString FormatNumber(double value, qint64 decimals, const QLocale& locale) {
    return Text::FormatPattern(value, QStringLiteral("-###,###,###,###,###,##0") + decimalSuffix(decimals), locale);
}

QString ItalianLongDate(const Field* field) {
    return italianDate(field, 4);
}

QString ItalianShortDate(const Field* field) {
    return italianDate(field, 2);
}

QString StringValueUTF8(const Field* field) {
    return field != nullptr ? field->stringValue().trimmed() : QString();
}

} // namespace mDB
