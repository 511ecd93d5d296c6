/*
 * Converts between Qt's date types, the database's text form and six plain integers. Text from the
 * database enters through fromSql, which checks ranges; the constructors store what they are given
 * unchecked. The sqlDate and toQDate families only read the fields, and each date-and-time form
 * builds on its date form.
 */
#include "platform/DateTime.h"

#include <QRegularExpression>

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second) {}

// Milliseconds and time zone are dropped, so two moments within the same second compare equal.
DateTime::DateTime(const QDateTime& dateTime)
    : DateTime(dateTime.date().year(), dateTime.date().month(), dateTime.date().day(), dateTime.time().hour(),
               dateTime.time().minute(), dateTime.time().second()) {}

DateTime::DateTime(const QDate& date) : DateTime(date.year(), date.month(), date.day()) {}

DateTime DateTime::now() {
    return DateTime(QDateTime::currentDateTime());
}

std::optional<DateTime> DateTime::fromSql(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // A group that took no part in the match captures an empty text, which toInt turns into 0:
    // "2024-3-5" becomes midnight, and "2024-3-5 7:30" gets second 0.
    auto part = [&](int index) { return match.captured(index).toInt(); };
    const DateTime result(part(1), part(2), part(3), part(4), part(5), part(6));
    // The pattern limits only the number of digits, so 2023-02-29 or 25:00 gets this far and is
    // refused here.
    if (!QDate::isValid(result.m_year, result.m_month, result.m_day) ||
        !QTime::isValid(result.m_hour, result.m_minute, result.m_second)) {
        return std::nullopt;
    }
    return result;
}

QString DateTime::sqlDate() const {
    return QStringLiteral("%1-%2-%3")
        .arg(m_year, 4, 10, QLatin1Char('0'))
        .arg(m_month, 2, 10, QLatin1Char('0'))
        .arg(m_day, 2, 10, QLatin1Char('0'));
}

QString DateTime::sqlDateTime() const {
    return sqlDate() + QStringLiteral(" %1:%2:%3")
                           .arg(m_hour, 2, 10, QLatin1Char('0'))
                           .arg(m_minute, 2, 10, QLatin1Char('0'))
                           .arg(m_second, 2, 10, QLatin1Char('0'));
}

QDate DateTime::toQDate() const {
    return QDate(m_year, m_month, m_day);
}

QDateTime DateTime::toQDateTime() const {
    return QDateTime(toQDate(), QTime(m_hour, m_minute, m_second));
}
