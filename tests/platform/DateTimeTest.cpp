/*
 * Checks that DateTime reads SQL text, writes it back and converts to and from Qt. The tests share
 * no state, and each compares whole DateTime values instead of single fields. Text that can't be
 * read must come back as an empty optional, which the case table writes as nullopt.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeTest, FromSqlReadsDatesAndDateTimes) {
    const struct {
        QString text;
        std::optional<DateTime> date;
    } cases[] = {
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"2024-03-05 20:30", DateTime(2024, 3, 5, 20, 30)},
        {"2024-03-05 20:30:15", DateTime(2024, 3, 5, 20, 30, 15)},
        {"2024-03-05T07:05:09", DateTime(2024, 3, 5, 7, 5, 9)},
        {"2024-3-5", DateTime(2024, 3, 5)},
        {"2024-02-30", std::nullopt},
        {"2024-03-05 25:00", std::nullopt},
        {"05/03/2024", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DateTime::fromSql(c.text), c.date);
    }
}

TEST(DateTimeTest, SqlTextsAreZeroPadded) {
    // A three-digit year shows that the year too is padded, to four digits.
    const DateTime date(987, 3, 5, 7, 5, 9);
    EXPECT_EQ(date.sqlDate(), "0987-03-05");
    EXPECT_EQ(date.sqlDateTime(), "0987-03-05 07:05:09");
    EXPECT_EQ(DateTime::fromSql(DateTime(2024, 12, 31, 23, 59, 58).sqlDateTime()), DateTime(2024, 12, 31, 23, 59, 58));
}

TEST(DateTimeTest, ConvertsToAndFromQt) {
    const QDateTime qt(QDate(2024, 3, 5), QTime(20, 30, 15));
    const DateTime date(qt);
    EXPECT_EQ(date, DateTime(2024, 3, 5, 20, 30, 15));
    EXPECT_EQ(date.toQDateTime(), qt);
    EXPECT_EQ(DateTime(QDate(2024, 3, 5)), DateTime(2024, 3, 5));
    EXPECT_LT(DateTime(2024, 3, 5, 13), DateTime(2024, 3, 5, 20));
    // Month, day and hour are all larger on the left, so only a comparison that starts with the
    // year gets this right.
    EXPECT_LT(DateTime(2023, 12, 31, 23), DateTime(2024, 1, 1));
}

} // namespace
