/*
 * Checks, on columns built in memory, how typed draws are compared with saved columns and turned
 * into prizes. Field texts become a Draw, verify counts the hits of each column and tallies the
 * columns by hit count, and winningsOf multiplies those tallies by the prizes. The remaining tests
 * cover helpers that work on single field texts under differing rules: some compare values as
 * numbers, others as exact text. Each test builds its own input, so their order does not matter.
 */
#include "saved/Verification.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Verification::Draw;
using Verification::Tallies;

// Columns get the numbers 1, 2, 3 in list order, while the outcome vectors are indexed from 0:
// column number 1 is found at hits[0].
userDB::SavedColumns columnsOf(std::initializer_list<userDB::SavedColumns::Numbers> list) {
    userDB::SavedColumns columns;
    qint64 number = 0;
    for (const auto& numbers : list)
        columns.append(++number, numbers);
    return columns;
}

TEST(Winnings, AreThePrizeTableTimesTheTalliedColumns) {
    struct Case {
        const char* name;
        Tallies tallies;
        qint64 normal;
        qint64 extra;
    };
    // Rows left unset must start at zero, or the sums below would pick up stray amounts. Two
    // columns with 3 hits give 2 * 50 = 100, and one with 2 extra hits gives 4.
    Tallies twoThreesAndATwoExtra;
    twoThreesAndATwoExtra.byHits[3] = 2;
    twoThreesAndATwoExtra.byExtraHits[2] = 1;
    Tallies oneFive;
    oneFive.byHits[5] = 1;
    Tallies onlyLowRows;
    onlyLowRows.byHits = {40, 17, 0, 0, 0, 0};
    onlyLowRows.byExtraHits = {50, 7, 0, 0, 0, 0};
    Tallies everything;
    // One column in each paying row exposes the whole table at once: the terms of the expected
    // sums are the single prizes for 2, 3, 4 and 5 hits.
    everything.byHits = {0, 0, 1, 1, 1, 1};
    everything.byExtraHits = {0, 0, 1, 1, 1, 1};
    const Case cases[] = {
        {"two columns with 3 hits, one with 2 extra hits", twoThreesAndATwoExtra, 100, 4},
        {"one column with 5 hits", oneFive, 1000000, 0},
        {"rows 0 and 1 earn nothing", onlyLowRows, 0, 0},
        {"one column per row", everything, 2 + 50 + 1000 + 1000000, 4 + 100 + 1000 + 100000},
        {"nothing", Tallies{}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Verification::Winnings winnings = Verification::winningsOf(c.tallies);
        EXPECT_EQ(winnings.normal, c.normal);
        EXPECT_EQ(winnings.extra, c.extra);
        EXPECT_EQ(winnings.total(), c.normal + c.extra);
    }
}

TEST(Verify, CountsHitsAndExtraHitsPerColumnAtItsOwnIndex) {
    // The third column holds 3 and 40 of the draw and 7 and 55 of the extra numbers, hence 2 and
    // 2. The tallies then count columns, not hits: one column each with 1, 2 and 3 hits.
    const auto columns = columnsOf({{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, {3, 7, 22, 40, 55}});
    const Draw draw = Draw::fromTexts({"1", "2", "3", "40", "41"}, {"55", "7", "", "9", "10"});
    const Verification::Outcome outcome = Verification::verify(columns, draw);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(outcome.hits, (std::vector<std::uint8_t>{3, 1, 2}));
    EXPECT_EQ(outcome.extraHits, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(outcome.tallies.byHits, (std::array<qint64, 6>{0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(outcome.tallies.byExtraHits, (std::array<qint64, 6>{1, 1, 1, 0, 0, 0}));
}

TEST(Verify, TypedValuesCountAsTheWholeNumbersTheyBeginWith) {
    // "", 0.5 and 999 hold no number of a column; 7.9 is 7 and "12a" is 12; a value in two fields counts twice.
    const auto columns = columnsOf({{7, 12, 20, 30, 55}, {1, 2, 3, 4, 5}});
    // Both extra fields holding 7 hit the first column's single 7, so its extra count is 2.
    const Draw draw = Draw::fromTexts({"", "7.9", "0.5", "12a", "999"}, {"7", "7", "0", "-5", "abc"});
    const Verification::Outcome outcome = Verification::verify(columns, draw);
    EXPECT_EQ(outcome.hits, (std::vector<std::uint8_t>{2, 0}));
    EXPECT_EQ(outcome.extraHits, (std::vector<std::uint8_t>{2, 0}));
    EXPECT_EQ(draw.numbers, (std::array<qint64, 5>{0, 7, 0, 12, 999}));
}

TEST(Verify, AFullHitAndAnEmptySystem) {
    const Verification::Outcome five =
        Verification::verify(columnsOf({{5, 12, 23, 34, 45}}), Draw::fromTexts({"45", "34", "23", "12", "5"}, {}));
    // The braces make a vector of one element with value 5, not five elements.
    EXPECT_EQ(five.hits, std::vector<std::uint8_t>{5});
    EXPECT_EQ(five.tallies.byHits[5], 1);
    // A column without extra hits is still tallied, in row 0.
    EXPECT_EQ(five.tallies.byExtraHits[0], 1);

    const Verification::Outcome none = Verification::verify(userDB::SavedColumns(), Draw{});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.tallies.byHits, (std::array<qint64, 6>{}));
}

// Repetition counts on the draw's side only: five stored 9s against one drawn 9 give 1 hit.
TEST(Verify, ANumberRepeatedInAColumnIsHitOnce) {
    const auto columns = columnsOf({{9, 9, 9, 9, 9}});
    const Verification::Outcome outcome = Verification::verify(columns, Draw::fromTexts({"9", "1", "2", "3", "4"}, {}));
    EXPECT_EQ(outcome.hits, std::vector<std::uint8_t>{1});
}

TEST(Verify, StoredNumbersNoDrawHoldsAreNeverHit) {
    // Empty fields stand for 0 and a 56 can be typed before the fields are corrected: neither hits a stored 0 or 56,
    // and no number beyond 55 passes for a smaller one (65 for 1).
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    // Only the 7 may hit. Reduced modulo 64, 65 would become the drawn 1, and the extra 64 would
    // become the stored 0.
    const auto columns = columnsOf({{0, 56, 65, 300, 7}, {0, 0, 0, 0, 0}, {kLeast, kMost, 255, 64, -3}});
    const Draw draw = Draw::fromTexts({"", "56", "-3", "7", "1"}, {"", "", "64", "255", "1"});
    const Verification::Outcome outcome = Verification::verify(columns, draw);
    EXPECT_EQ(outcome.hits, (std::vector<std::uint8_t>{1, 0, 0}));
    EXPECT_EQ(outcome.extraHits, (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(outcome.tallies.byHits, (std::array<qint64, 6>{2, 1, 0, 0, 0, 0}));
}

// The fraction is dropped before the limits apply: 0.5 becomes 0 and then 1, while 7.9 becomes 7.
TEST(ClampedNumberText, BringsATextIntoOneToFiftyFive) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "1"},   {"abc", "1"}, {"-", "1"},   {"0", "1"},   {"-5", "1"},  {"7.9", "7"},  {"0.5", "1"},
        {"07", "7"}, {"12a", "12"}, {"56", "55"}, {"99", "55"}, {"999", "55"}, {" 3 ", "3"}, {"55", "55"},
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(Verification::clampedNumberText(typed), shown);
    }
}

// Blanks around the digit are ignored, but a leading zero or a decimal part gives 0 even where the
// value would be in range.
TEST(BadgePoints, ComeFromTheTrimmedTextAsText) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"3", 3}, {" 3 ", 3}, {"5", 5}, {"0", 0}, {"6", 0}, {"03", 0}, {"07", 0}, {"7.0", 0}, {"", 0},
    };
    for (const auto& [text, points] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Verification::badgePoints(text), points);
    }
}

// Unlike a Draw, which takes 7.9 as 7, a fraction is not cut off here: 7.5 does not mark 7.
TEST(IsAmong, ComparesTheFieldsAsNumbers) {
    const std::pair<const char*, bool> cases[] = {
        {"07", true}, {"7.0", true}, {"7", true}, {" 7", true}, {"7.5", false}, {"", false}, {"8", false},
    };
    for (const auto& [field, marked] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(Verification::isAmong(7, {"", field, "40"}), marked);
    }
}

// Equal values are not enough: an empty field must not mark 0, nor a field beyond the largest
// qint64 mark that limit.
TEST(IsAmong, NeverMarksANumberThatNoDrawHolds) {
    const std::pair<qint64, const char*> cases[] = {
        {0, ""}, {0, "0"}, {56, "56"}, {-3, "-3"}, {300, "300"}, {std::numeric_limits<qint64>::max(), "1e30"},
    };
    for (const auto& [number, field] : cases) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(Verification::isAmong(number, {field, "7"}));
    }
}

TEST(CountMatchingTexts, CountsEachSystemNumberOnceByItsStoredText) {
    const QStringList system = {"3", "8", "17", "25"};
    // The 3 typed twice counts once, and 17 makes the second match.
    EXPECT_EQ(Verification::countMatchingTexts(system, {"3", "3", "17", "", "99"}), 2);
    // Only the plain decimal text matches.
    EXPECT_EQ(Verification::countMatchingTexts(system, {"03", "8 ", "17.0", "", ""}), 0);
    // An empty piece of a damaged list matches no empty field.
    EXPECT_EQ(Verification::countMatchingTexts({"3", "", "8"}, {"", "", "", "", ""}), 0);
}

} // namespace
