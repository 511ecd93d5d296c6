/*
 * Checks how matrix columns become columns of chosen numbers, and how that development becomes the
 * header of a saved system. develop reads each matrix entry as a position in the chosen numbers;
 * its result, once given a guarantee text, is what savedSystemHeader turns into a record. Drawing
 * numbers and reading the guarantee text are tested on their own.
 */
#include "matrices/MatrixDevelopment.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using MatrixDevelopment::develop;

TEST(MatrixDevelopment, PositionsBecomeTheChosenNumbersInAscendingOrder) {
    // Positions count from 1, and a column keeps its own order: 7, 1, 6, 2, 5 picks 55, 3, 40, 9,
    // 31, unsorted.
    const MatrixDevelopment::Development d =
        develop({{1, 2, 3, 4, 5}, {3, 4, 5, 6, 7}, {7, 1, 6, 2, 5}}, {3, 9, 14, 22, 31, 40, 55});
    EXPECT_EQ(d.columns,
              (std::vector<std::array<int, 5>>{{3, 9, 14, 22, 31}, {14, 22, 31, 40, 55}, {55, 3, 40, 9, 31}}));
    EXPECT_EQ(d.skipped, 0);
    EXPECT_EQ(d.numbers, (std::vector<int>{3, 9, 14, 22, 31, 40, 55}));
}

TEST(MatrixDevelopment, ColumnsWithAPositionOutsideTheChosenNumbersAreLeftOut) {
    // Seven numbers allow positions 1 to 7, so a single 0, 8 or -1 drops its whole column and adds
    // one to skipped.
    const MatrixDevelopment::Development d =
        develop({{0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 8}, {-1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}},
                {3, 9, 14, 22, 31, 40, 55});
    EXPECT_EQ(d.columns, (std::vector<std::array<int, 5>>{{3, 9, 14, 22, 31}, {9, 14, 22, 31, 40}}));
    EXPECT_EQ(d.skipped, 3);

    EXPECT_TRUE(develop({}, {1, 2, 3, 4, 5}).columns.empty());
    // With no chosen numbers even position 1 is outside, so the column counts as skipped.
    EXPECT_EQ(develop({{1, 2, 3, 4, 5}}, {}).skipped, 1);
}

TEST(MatrixDevelopment, DrawnNumbersAreDistinctAscendingAndWithinTheBoard) {
    // At 55 the draw must be the whole board, and at 54 just one number is missing.
    for (const int count : {1, 12, 54, 55}) {
        SCOPED_TRACE(count);
        const std::vector<int> drawn = MatrixDevelopment::drawNumbers(count);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
        // is_sorted accepts equal neighbours; the set drops repeats, so equal sizes prove the
        // numbers distinct.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
        EXPECT_GE(drawn.front(), 1);
        EXPECT_LE(drawn.back(), 55);
    }
}

TEST(MatrixDevelopment, GuaranteeOfASavedSystemComesFromGaranziaDel) {
    // For 2 to 5 the index is 5 minus the value; anything else gives -1 and 0. "3 numeri" counts
    // by its leading number, but "2.5" is rejected, not cut to 2.
    const struct {
        const char* text;
        qint64 index;
        qint64 value;
    } cases[] = {{"5", 0, 5},  {"4", 1, 4}, {"3", 2, 3},    {"2", 3, 2},    {"1", -1, 0},
                 {"0", -1, 0}, {"", -1, 0}, {"2.5", -1, 0}, {"tre", -1, 0}, {"3 numeri", 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MatrixDevelopment::Guarantee g = MatrixDevelopment::guaranteeOf(QString::fromUtf8(c.text));
        EXPECT_EQ(g.index, c.index);
        EXPECT_EQ(g.value, c.value);
    }
}

TEST(MatrixDevelopment, SavedHeaderHoldsTheDevelopmentAndEveryFilterOff) {
    MatrixDevelopment::Development d = develop({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, {3, 8, 17, 25, 40, 51});
    d.guarantee = QStringLiteral("3");
    const SS01_SISTEMI s =
        MatrixDevelopment::savedSystemHeader(d, QStringLiteral("Sei numeri"), DateTime(2024, 3, 1, 17, 45, 12));
    EXPECT_EQ(s.SS01_NOME, "Sei numeri");
    // The time of day is dropped; only the date is kept.
    EXPECT_EQ(s.SS01_DATA, DateTime(2024, 3, 1));
    EXPECT_EQ(s.SS01_NUMERI, "3,8,17,25,40,51");
    EXPECT_EQ(s.SS01_TOT_NUMERI, 6);
    EXPECT_EQ(s.SS01_TOT_COLONNE, 2);
    // The text "3" gives index 2, as in the guarantee table above.
    EXPECT_EQ(s.SS01_IDX_GARANZIA, 2);
    EXPECT_EQ(s.SS01_GARANZIA_DEL, 3);
    EXPECT_EQ(s.SS01_GARANZIA_CON, 3);
    EXPECT_FALSE(s.ConCondizioni);
    for (const qint64 flag : {s.SS01_SOMMA_MIN_MAX, s.SS01_PARI_DISP, s.SS01_DISTANZA_MIN, s.SS01_DISTANZA_MAX,
                              s.SS01_Grp_01_11, s.SS01_Grp_45_55, s.SS01_GEMELLI, s.SS01_FISSA1, s.SS01_FISSA2,
                              s.SS01_GRUPPO1, s.SS01_GRUPPO2, s.SS01_GRUPPO3})
        EXPECT_EQ(flag, 0);
    // The limits are filled in although their filters are off, so a header left at zero would fail
    // here.
    EXPECT_EQ(s.SS01_SOMMA_MIN_VAL, 100);
    EXPECT_EQ(s.SS01_SOMMA_MAX_VAL, 200);
    EXPECT_EQ(s.SS01_DISTANZA_MIN_VAL, 5);
    EXPECT_EQ(s.SS01_DISTANZA_MAX_VAL, 15);
    EXPECT_EQ(s.SS01_PARI_DISP_32, 1);
    EXPECT_EQ(s.SS01_PARI_DISP_23, 1);
    EXPECT_EQ(s.SS01_GRUPPO3_MIN, 1);
    EXPECT_EQ(s.SS01_GRUPPO3_MAX, 2);
    EXPECT_EQ(s.SS01_Grp_34_44_MAX, 2);
}

} // namespace
