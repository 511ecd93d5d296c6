/*
 * Pins down the small rules behind the matrices: turning typed text into bounded whole numbers,
 * building the guarantee filter's where clause, proposing a name and checking a column's five
 * positions. Text without a leading number counts as 0, which the clamps then pull into range.
 */
#include "matrices/MatrixRules.h"

#include <gtest/gtest.h>

namespace {

TEST(MatrixRules, GuaranteeFieldEndsWithinOneToFive) {
    // The leading number is cut, not rounded, before clamping: "2.9" gives 2 and "4abc" gives 4.
    // "1e30" is beyond 64 bits and must still end at 5, not wrap to a negative value.
    const struct {
        const char* text;
        qint64 clamped;
    } cases[] = {{"", 1},  {"0", 1},   {"-3", 1}, {"abc", 1},  {"2.9", 2},   {"4abc", 4},
                 {"7", 5}, {"100", 5}, {"3", 3},  {"1e30", 5}, {"-1e30", 1}, {" 2 ", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MatrixRules::clampGuarantee(QString::fromUtf8(c.text)), c.clamped);
    }
}

TEST(MatrixRules, PositionFieldEndsWithinOneToTheTotal) {
    // The total wins over the lower bound of 1: "5" of 0 gives 0, and empty text of -2 gives -2.
    // Callers can therefore get a result below 1 when the total is.
    const struct {
        const char* text;
        qint64 total;
        qint64 clamped;
    } cases[] = {{"", 6, 1},   {"0", 6, 1}, {"-3", 6, 1},  {"ab", 6, 1}, {"7", 6, 6},
                 {"99", 6, 6}, {"4", 6, 4}, {"3.9", 6, 3}, {"5", 0, 0},  {"", -2, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " of " + std::to_string(c.total));
        EXPECT_EQ(MatrixRules::clampPosition(QString::fromUtf8(c.text), c.total), c.clamped);
    }
}

TEST(MatrixRules, WholeNumberTruncatesTowardZero) {
    // Rounding down would give -8 for -7.9.
    EXPECT_EQ(MatrixRules::wholeNumber("7.9"), 7);
    EXPECT_EQ(MatrixRules::wholeNumber("-7.9"), -7);
    EXPECT_EQ(MatrixRules::wholeNumber("-0.5"), 0);
    EXPECT_EQ(MatrixRules::wholeNumber("12 colonne"), 12);
    EXPECT_EQ(MatrixRules::wholeNumber("colonne"), 0);
}

TEST(MatrixRules, GuaranteeClauseHasOneTermPerTickedBox) {
    // Terms stand in the order 2, 3, 4, and no ticked box gives no clause at all. The text is
    // compared exactly, including the blank before the closing bracket.
    const struct {
        bool g2, g3, g4;
        const char* clause;
    } cases[] = {
        {false, false, false, ""},
        {true, false, false, "where (SS03_GARANZIA_DEL = 2 )"},
        {false, true, false, "where (SS03_GARANZIA_DEL = 3 )"},
        {false, false, true, "where (SS03_GARANZIA_DEL = 4 )"},
        {true, true, false, "where (SS03_GARANZIA_DEL = 2 or SS03_GARANZIA_DEL = 3 )"},
        {true, false, true, "where (SS03_GARANZIA_DEL = 2 or SS03_GARANZIA_DEL = 4 )"},
        {false, true, true, "where (SS03_GARANZIA_DEL = 3 or SS03_GARANZIA_DEL = 4 )"},
        {true, true, true, "where (SS03_GARANZIA_DEL = 2 or SS03_GARANZIA_DEL = 3 or SS03_GARANZIA_DEL = 4 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clause);
        EXPECT_EQ(MatrixRules::guaranteeClause(c.g2, c.g3, c.g4), QString::fromUtf8(c.clause));
    }
}

TEST(MatrixRules, NewMatrixIsNamedAfterTheHighestIdentifierPlusOne) {
    EXPECT_EQ(MatrixRules::proposedMatrixName(12), "Sistema n.13");
    EXPECT_EQ(MatrixRules::proposedMatrixName(-1), "Sistema n.0");
}

TEST(MatrixRules, RangeAndRepeatsOfAColumn) {
    // Both ends belong to the range: 7 of 7 passes, while 8 and 0 fail.
    EXPECT_TRUE(MatrixRules::inRange({1, 7, 3, 4, 5}, 7));
    EXPECT_FALSE(MatrixRules::inRange({1, 8, 3, 4, 5}, 7));
    EXPECT_FALSE(MatrixRules::inRange({1, 0, 3, 4, 5}, 7));
    EXPECT_FALSE(MatrixRules::hasRepeats({5, 3, 1, 2, 4}));
    // The two fives stand at opposite ends, so comparing neighbours alone would miss them.
    EXPECT_TRUE(MatrixRules::hasRepeats({5, 3, 1, 2, 5}));
    EXPECT_TRUE(MatrixRules::hasRepeats({1, 2, 3, 3, 4}));
}

} // namespace
