#pragma once

#include "PackedColumn.h"

#include <array>
#include <cstdint>
#include <vector>

// The pieces of the reduced stage: the guarantee level, the seed columns and the set of covered k-subsets.
namespace GuaranteeReduction {

// The guarantee level k of the reduction pop-up's row: rows 0..3 give 5, 4, 3, 2; any other value (no row) gives 0.
int guaranteeLevel(std::int64_t iGaranziaRidotto);

// A seed column: five positions of the shuffled numbers, used once at least minimumN numbers are chosen.
struct SeedColumn {
    std::array<int, 5> positions;
    int minimumN;
};

// Positions 1..25 laid out as a five-by-five square, row by row: seeds 1-5 are its rows, 6-10 its columns,
// 11-15 the cells whose (column - row) mod 5 is 0..4 and 16-20 those whose (column + row) mod 5 is 0..4.
// Any two seeds share at most one position.
inline constexpr std::array<SeedColumn, 20> kSeedColumns{{
    {{1, 2, 3, 4, 5}, 5},       {{6, 7, 8, 9, 10}, 10},     {{11, 12, 13, 14, 15}, 15}, {{16, 17, 18, 19, 20}, 20},
    {{21, 22, 23, 24, 25}, 25}, {{1, 6, 11, 16, 21}, 25},   {{2, 7, 12, 17, 22}, 25},   {{3, 8, 13, 18, 23}, 25},
    {{4, 9, 14, 19, 24}, 25},   {{5, 10, 15, 20, 25}, 25},  {{1, 7, 13, 19, 25}, 25},   {{2, 8, 14, 20, 21}, 25},
    {{3, 9, 15, 16, 22}, 25},   {{4, 10, 11, 17, 23}, 25},  {{5, 6, 12, 18, 24}, 25},   {{1, 10, 14, 18, 22}, 25},
    {{2, 6, 15, 19, 23}, 25},   {{3, 7, 11, 20, 24}, 25},   {{4, 8, 12, 16, 25}, 25},   {{5, 9, 13, 17, 21}, 25},
}};

// The seed columns for n chosen numbers (n >= 5), as numbers taken from NumeriMescolati at the seeds' positions, in
// seed order. Empty for fewer than five numbers: the seeds never read a position above n.
std::vector<PackedColumn> seedColumns(const std::vector<std::int64_t>& NumeriMescolati, int n);

// The k-subsets of the numbers 1..55 covered by the columns kept so far. A column shares at least k numbers with a
// kept column exactly when one of its k-subsets is covered, so the greedy reduction asks this set instead of
// comparing the candidate with every kept column. For k = 0 the empty set stands for "a column is kept".
class CoveredSubsets {
public:
    explicit CoveredSubsets(int k);

    // Covers every k-subset of the column.
    void add(PackedColumn column);

    // When no k-subset of the column is covered yet, covers them all and answers true (the column is kept);
    // otherwise changes nothing and answers false.
    bool addIfUncovered(PackedColumn column);

private:
    int ranks(PackedColumn column, std::array<std::uint32_t, 10>& out) const;
    bool isCovered(std::uint32_t rank) const { return (m_bits[rank >> 6] >> (rank & 63)) & 1U; }
    void cover(std::uint32_t rank) { m_bits[rank >> 6] |= std::uint64_t{1} << (rank & 63); }

    int m_k;
    std::vector<std::array<std::uint8_t, 5>> m_subsets; // index lists of the k-subsets of five places
    std::vector<std::uint64_t> m_bits;                  // one bit per k-subset of 1..55, by combinatorial rank
};

} // namespace GuaranteeReduction
