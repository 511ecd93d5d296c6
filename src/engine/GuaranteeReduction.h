#pragma once

#include "Combinatorics.h"
#include "PackedColumn.h"

#include <array>
#include <bit>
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
    {{1, 2, 3, 4, 5}, 5},       {{6, 7, 8, 9, 10}, 10},    {{11, 12, 13, 14, 15}, 15}, {{16, 17, 18, 19, 20}, 20},
    {{21, 22, 23, 24, 25}, 25}, {{1, 6, 11, 16, 21}, 25},  {{2, 7, 12, 17, 22}, 25},   {{3, 8, 13, 18, 23}, 25},
    {{4, 9, 14, 19, 24}, 25},   {{5, 10, 15, 20, 25}, 25}, {{1, 7, 13, 19, 25}, 25},   {{2, 8, 14, 20, 21}, 25},
    {{3, 9, 15, 16, 22}, 25},   {{4, 10, 11, 17, 23}, 25}, {{5, 6, 12, 18, 24}, 25},   {{1, 10, 14, 18, 22}, 25},
    {{2, 6, 15, 19, 23}, 25},   {{3, 7, 11, 20, 24}, 25},  {{4, 8, 12, 16, 25}, 25},   {{5, 9, 13, 17, 21}, 25},
}};

// The seed columns for n chosen numbers (n >= 5), as numbers taken from NumeriMescolati at the seeds' positions, in
// seed order. Empty for fewer than five numbers: the seeds never read a position above n.
std::vector<PackedColumn> seedColumns(const std::vector<std::int64_t>& NumeriMescolati, int n);

namespace detail {

// kRankTerm[j][x] = C(x - 1, j): the combinatorial rank of a sorted k-subset a1 < ... < ak of 1..55 is the sum of
// C(aj - 1, j), a number from 0 to C(55, k) - 1.
struct RankTerms {
    std::array<std::array<std::uint32_t, 64>, 6> term{};
    constexpr RankTerms() {
        for (int j = 0; j <= 5; ++j) {
            for (int x = 1; x <= Combinatorics::kMaxNumber; ++x) {
                term[j][x] = static_cast<std::uint32_t>(Combinatorics::binomial(x - 1, j));
            }
        }
    }
};
inline constexpr RankTerms kRankTerms;

// The k-subsets of the five places of a column, each as its places in ascending order.
template <int K> constexpr auto subsetsOfFivePlaces() {
    std::array<std::array<std::uint8_t, K>, Combinatorics::binomial(5, K)> subsets{};
    std::size_t count = 0;
    for (unsigned mask = 0; mask < 32; ++mask) {
        if (std::popcount(mask) != K) {
            continue;
        }
        std::size_t place = 0;
        for (std::uint8_t bit = 0; bit < 5; ++bit) {
            if (mask & (1U << bit)) {
                subsets[count][place++] = bit;
            }
        }
        ++count;
    }
    return subsets;
}

} // namespace detail

// The k-subsets of the numbers 1..55 covered by the columns kept so far. A column shares at least k numbers with a
// kept column exactly when one of its k-subsets is covered, so the greedy reduction asks this set instead of
// comparing the candidate with every kept column. For k = 0 the empty set stands for "a column is kept".
template <int K> class CoveredSubsets {
public:
    CoveredSubsets()
        : m_bits(static_cast<std::size_t>(Combinatorics::binomial(Combinatorics::kMaxNumber, K) + 63) / 64) {}

    // Covers every k-subset of the column.
    void add(PackedColumn column) {
        for (const std::uint32_t rank : ranks(column)) {
            cover(rank);
        }
    }

    // When no k-subset of the column is covered yet, covers them all and answers true (the column is kept);
    // otherwise changes nothing and answers false.
    bool addIfUncovered(PackedColumn column) {
        const auto rank = ranks(column);
        for (const std::uint32_t r : rank) {
            if (isCovered(r)) {
                return false;
            }
        }
        for (const std::uint32_t r : rank) {
            cover(r);
        }
        return true;
    }

private:
    static constexpr auto kPlaces = detail::subsetsOfFivePlaces<K>();

    std::array<std::uint32_t, kPlaces.size()> ranks(PackedColumn column) const {
        const std::array<int, 5> n = unpackColumn(column);
        std::array<std::uint32_t, kPlaces.size()> rank{};
        // Unrolled, every place index is a constant and the five numbers stay in registers.
#pragma GCC unroll 10
        for (std::size_t s = 0; s < kPlaces.size(); ++s) {
#pragma GCC unroll 5
            for (std::size_t j = 0; j < K; ++j) {
                rank[s] += detail::kRankTerms.term[j + 1][static_cast<std::size_t>(n[kPlaces[s][j]])];
            }
        }
        return rank;
    }
    bool isCovered(std::uint32_t rank) const {
        return (m_bits[rank >> 6] >> (rank & 63)) & 1U;
    }
    void cover(std::uint32_t rank) {
        m_bits[rank >> 6] |= std::uint64_t{1} << (rank & 63);
    }

    std::vector<std::uint64_t> m_bits; // one bit per k-subset of 1..55, by combinatorial rank
};

} // namespace GuaranteeReduction
