/*
 * Checks the helpers that turn values into SQL literals and the ones that turn record set fields
 * into display text. The SQL side must give the same text whatever the locale, while FormatNumber
 * is meant to follow it. The field readers are fed by oneRow(), which builds a record set in
 * memory, so no archive is needed here.
 */
#include "data/mDB.h"
#include "platform/RecordSet.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Italian writes 1.234,5 where English writes 1,234.5, and Egyptian Arabic normally uses digits
// other than 0 to 9. Together they expose a number formatted through the locale by mistake.
const QLocale kItalian(QLocale::Italian, QLocale::Italy);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kArabic(QLocale::Arabic, QLocale::Egypt);

TEST(SqlLiteralsTest, SqlStringDoublesEveryQuote) {
    // A null string becomes the empty literal '', not NULL. For "fine'" the result ends in three
    // quotes: the doubled one and the closing one. Backslash, line break and outer blanks pass
    // unchanged.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QString(), QStringLiteral("''")},
        {QStringLiteral("l'anno"), QStringLiteral("'l''anno'")},
        {QStringLiteral("a'b'c"), QStringLiteral("'a''b''c'")},
        {QStringLiteral("fine'"), QStringLiteral("'fine'''")},
        {QStringLiteral(" a\\b\n "), QStringLiteral("' a\\b\n '")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(mDB::SqlString(c.in), c.out);
    }
}

TEST(SqlLiteralsTest, SqlIntegerIsPlainDecimal) {
    EXPECT_EQ(mDB::SqlInteger(0), "0");
    EXPECT_EQ(mDB::SqlInteger(-5), "-5");
    // The largest qint64 has 19 digits, more than a double can hold exactly, so a detour through
    // floating point would show here.
    EXPECT_EQ(mDB::SqlInteger(std::numeric_limits<qint64>::max()), "9223372036854775807");
    EXPECT_EQ(mDB::SqlInteger(1234567), "1234567");
}

TEST(SqlLiteralsTest, SqlDecimalAlwaysUsesAPointAndNoGrouping) {
    // The value is rounded and padded to the requested decimals: 22.46 with 1 gives 22.5, and 3
    // with 5 gives 3.00000. A negative count acts as 0, so 7.6 with -3 gives 8.
    const struct {
        double value;
        qint64 decimals;
        QString out;
    } cases[] = {
        {3.14159, 2, QStringLiteral("3.14")},
        {-1.5, 2, QStringLiteral("-1.50")},
        {1234567.891, 1, QStringLiteral("1234567.9")},
        {7.6, 0, QStringLiteral("8")},
        {7.6, -3, QStringLiteral("8")},
        {0.4, 0, QStringLiteral("0")},
        {1.01114, 4, QStringLiteral("1.0111")},
        {99, 2, QStringLiteral("99.00")},
        {22.46, 1, QStringLiteral("22.5")},
        {3, 5, QStringLiteral("3.00000")},
    };
    for (const QLocale& locale : {kItalian, kEnglish, kArabic}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(locale.name()).arg(c.value).arg(c.decimals).toStdString());
            EXPECT_EQ(mDB::SqlDecimal(c.value, c.decimals, locale), c.out);
        }
    }
}

TEST(SqlLiteralsTest, SqlDecimalCapsDecimalsAt37) {
    // Asking for 40 decimals yields 37 zeros after the point; the excess is dropped without an
    // error.
    const QString text = mDB::SqlDecimal(1.0, 40, kItalian);
    EXPECT_EQ(text, QStringLiteral("1.") + QString(37, u'0'));
}

TEST(SqlLiteralsTest, FormatNumberFollowsTheLocale) {
    // The same value as in the SqlDecimal cases, here with grouping and the separators of the
    // locale, which makes the result unfit for an SQL statement.
    EXPECT_EQ(mDB::FormatNumber(1234567.891, 2, kItalian), "1.234.567,89");
    EXPECT_EQ(mDB::FormatNumber(1234567.891, 2, kEnglish), "1,234,567.89");
    EXPECT_EQ(mDB::FormatNumber(2.48731, 3, kItalian), "2,487");
    EXPECT_EQ(mDB::FormatNumber(0.4, 0, kItalian), "0");
    EXPECT_EQ(mDB::FormatNumber(-1234.5, 1, kEnglish), "-1,234.5");
}

TEST(SqlLiteralsTest, DateLiterals) {
    const DateTime march5(2024, 3, 5, 20, 30);
    // NULL comes without quotes, so the column receives a null and not the text 'NULL'. With a
    // date, SqlDateFormat drops the 20:30 that SqlDateTimeFormat keeps.
    EXPECT_EQ(mDB::SqlDateFormat(std::nullopt), "NULL");
    EXPECT_EQ(mDB::SqlDateFormat(march5), "'2024-03-05'");
    EXPECT_EQ(mDB::SqlDateTimeFormat(std::nullopt), "NULL");
    EXPECT_EQ(mDB::SqlDateTimeFormat(march5), "'2024-03-05 20:30:00'");
}

// A one-row record set holding the given values, as a query would hand it out.
std::unique_ptr<RecordSet> oneRow(const std::vector<QVariant>& values) {
    std::vector<RecordSet::Column> columns;
    for (size_t i = 0; i < values.size(); ++i) {
        // Names start at C0 but idxField counts from 1, so idxField(1) reads the column named C0.
        columns.push_back({QStringLiteral("C%1").arg(i), QString(), QString()});
    }
    // The empty weak_ptr leaves the record set without a connection behind it, enough for reading
    // the given values.
    return std::make_unique<RecordSet>(std::weak_ptr<SqliteConnection>(), std::move(columns), values,
                                       std::vector<std::optional<qint64>>{std::nullopt});
}

TEST(FieldReadersTest, ItalianDates) {
    auto rs = oneRow({QVariant(), QStringLiteral("2023-12-31"), QStringLiteral("2024-03-05 20:30:00"),
                      QStringLiteral("not a date")});
    // A missing field, a null value and text that is no date all give empty text, so callers need
    // no check of their own.
    EXPECT_EQ(mDB::ItalianLongDate(nullptr), "");
    EXPECT_EQ(mDB::ItalianShortDate(nullptr), "");
    EXPECT_EQ(mDB::ItalianLongDate(rs->idxField(1)), "");
    EXPECT_EQ(mDB::ItalianLongDate(rs->idxField(2)), "31/12/2023");
    EXPECT_EQ(mDB::ItalianShortDate(rs->idxField(2)), "31/12/23");
    EXPECT_EQ(mDB::ItalianLongDate(rs->idxField(3)), "05/03/2024");
    EXPECT_EQ(mDB::ItalianShortDate(rs->idxField(3)), "05/03/24");
    EXPECT_EQ(mDB::ItalianLongDate(rs->idxField(4)), "");
}

TEST(FieldReadersTest, StringValueUTF8Trims) {
    // Only the outer blanks go: the two inside "a  b" stay. An integer value is read as its
    // decimal text.
    auto rs = oneRow({QStringLiteral("  12-34 "), QStringLiteral("a  b"), qint64(42), QStringLiteral("perché ")});
    EXPECT_EQ(mDB::StringValueUTF8(rs->idxField(1)), "12-34");
    EXPECT_EQ(mDB::StringValueUTF8(rs->idxField(2)), "a  b");
    EXPECT_EQ(mDB::StringValueUTF8(rs->idxField(3)), "42");
    EXPECT_EQ(mDB::StringValueUTF8(rs->idxField(4)), QStringLiteral("perché"));
    EXPECT_EQ(mDB::StringValueUTF8(nullptr), "");
}

} // namespace
