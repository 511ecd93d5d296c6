#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// A calendar date with a time of day, as the database stores and the pages show it. "No date" is
// std::optional<DateTime>{}.
class DateTime {
public:
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    explicit DateTime(const QDateTime& dateTime);
    explicit DateTime(const QDate& date);

    // The current local date and time.
    static DateTime now();
    // Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]" or the same with a "T"; no date for anything else or an
    // impossible day.
    static std::optional<DateTime> fromSql(const QString& text);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }

    // "YYYY-MM-DD", zero-padded.
    QString sqlDate() const;
    // "YYYY-MM-DD HH:MM:SS", 24-hour clock, zero-padded.
    QString sqlDateTime() const;

    QDate toQDate() const;
    QDateTime toQDateTime() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    int m_year = 1;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};
