/*
 * Checks the star rating of a score, the texts of a companion row and the marking of numbers found
 * among the companions. The marking is also followed through the log, which has one line for each
 * comparison.
 */
#include "stats/CompanionNumbers.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(CompanionNumbersTest, ScoresEarnOneStarForEachTenFromNinety) {
    struct Case {
        const char* score;
        int rating;
    };
    // Each band includes its lower bound, fractions do not round up (129.9 stays at 4), the rating
    // stops at 5, and negative, empty or non-numeric text earns 0.
    const Case cases[] = {
        {"89", 0},  {"90", 1},  {"99", 1},    {"100", 2}, {"109", 2}, {"110", 3},  {"119", 3},
        {"120", 4}, {"129", 4}, {"129.9", 4}, {"130", 5}, {"500", 5}, {"89.99", 0}, {"0", 0},
        {"-95", 0}, {"", 0},    {"abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(CompanionNumbers::ratingOfScore(QString::fromLatin1(c.score)), c.rating);
    }
}

TEST(CompanionNumbersTest, ARowsCellsAreItsLabelNumberCompanionsAndScoreInPlainDigits) {
    const CompanionNumbers::Row row{7, {12, 5, 33, 0, 0}, 112};
    EXPECT_EQ(CompanionNumbers::cells(3, row), (QStringList{"N.3", "7", "12", "5", "33", "0", "0", "112"}));
}

TEST(CompanionNumbersTest, ANumberIsMarkedOnceAndItsChecksStopAtTheFirstMatch) {
    CompanionNumbers::Rows rows{};
    rows[0].companions = {10, 20, 30, 40, 50};
    rows[3].companions = {20, 21, 22, 0, 0};
    Log::Capture log;
    EXPECT_EQ(CompanionNumbers::amongCompanions({20, 22, 23, 30, 55}, rows),
              (std::array<bool, 5>{true, true, false, true, false}));
    // 20 is a companion in rows 0 and 3, yet only the first match is logged.
    EXPECT_EQ(log.lines().count("Check: 20 -> 20"), 1);
    EXPECT_EQ(log.lines().count("Check: 22 -> 22"), 1);
    // Not a companion: compared with each of the 25 cells, zeros included.
    EXPECT_EQ(log.lines().filter("Check: 23 -> ").size(), 25);
    // Of the 25 cells 5 are filled in row 0 and 3 in row 3, which leaves 17 zeros.
    EXPECT_EQ(log.lines().count("Check: 23 -> 0"), 17);
    EXPECT_EQ(log.lines().first(), "Check: 20 -> 10");
}

} // namespace
