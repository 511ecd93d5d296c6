/*
 * Pins down the edge cases of the Text helpers that read a leading number, split and replace
 * strings, and format a number by a mask. The helpers are called directly with literal input and
 * share no state. Locales are passed in explicitly, so the results do not depend on the machine's
 * settings.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(TextTest, ValReadsTheLeadingNumber) {
    // Reading stops at the first character that cannot continue the number, and text with no
    // number gives 0. An exponent without digits is ignored, so "1e" is 1, and a second point ends
    // the number, so "1.2.3" is 1.2.
    const struct {
        QString text;
        double value;
    } cases[] = {
        {"12abc", 12}, {"abc", 0}, {"3,5", 3}, {"  -4.25 ", -4.25}, {"+7", 7},    {"1e3", 1000},     {"1e", 1},
        {".5", 0.5},   {"-", 0},   {"", 0},    {"5.10", 5.1},       {"510", 510}, {"2.5E-1x", 0.25}, {"1.2.3", 1.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(Text::Val(c.text), c.value);
    }
}

TEST(TextTest, SplitKeepsEmptyPieces) {
    // An empty text gives no pieces at all, where QString::split would give one empty piece.
    EXPECT_EQ(Text::Split("", ","), QStringList());
    EXPECT_EQ(Text::Split("a,,b,", ","), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(Text::Split("a--b", "--"), (QStringList{"a", "b"}));
    // An empty separator splits into single characters, without empty pieces at the ends.
    EXPECT_EQ(Text::Split("abc", ""), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Text::Split("abc", ";"), QStringList{"abc"});
}

TEST(TextTest, ReplaceFirstReplacesOnlyTheFirst) {
    EXPECT_EQ(Text::ReplaceFirst("1.0.1", ".", ""), "10.1");
    EXPECT_EQ(Text::ReplaceFirst("abc", "x", "y"), "abc");
    // An empty search text leaves the string alone and does not insert at its start.
    EXPECT_EQ(Text::ReplaceFirst("abc", "", "y"), "abc");
}

TEST(TextTest, FormatPatternFollowsTheMaskAndLocale) {
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A negative number shows its sign only if the mask starts with a minus, so -1.5 can come out
    // as 1.50. The sign also goes when the value rounds to zero, as -0.004 does. Digits are
    // grouped only if the mask has a comma, and a # leaves out a zero that 0 would print.
    const struct {
        double value;
        const char* pattern;
        const QLocale& locale;
        QString out;
    } cases[] = {
        {1234567.891, "-###,###,##0.00", italian, "1.234.567,89"},
        {1234567.891, "-###,###,##0.00", english, "1,234,567.89"},
        {-1.5, "-#####0.00", english, "-1.50"},
        {1.5, "#####0.00", english, "1.50"},
        {-1.5, "#####0.00", english, "1.50"},
        {7.6, "-#####0", italian, "8"},
        {0.4, "-#####0", italian, "0"},
        {-0.004, "-#####0.00", english, "0.00"},
        {0.5, "#.##", english, ".5"},
        {2.0, "0.##", english, "2"},
        {2.25, "0.0#", italian, "2,25"},
        {5, "000", english, "005"},
        {1234.5, "-#####0.0", italian, "1234,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.value).arg(c.pattern, c.locale.name()).toStdString());
        EXPECT_EQ(Text::FormatPattern(c.value, QString::fromLatin1(c.pattern), c.locale), c.out);
    }
}

} // namespace
