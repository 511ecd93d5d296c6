#include "GuaranteeReduction.h"

#include "Combinatorics.h"

#include <bit>

namespace GuaranteeReduction {

namespace {

// kRankTerm[j][x] = C(x - 1, j): the combinatorial rank of a sorted k-subset a1 < ... < ak of 1..55 is
// the sum of C(aj - 1, j), a number from 0 to C(55, k) - 1.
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
constexpr RankTerms kRankTerms;

std::vector<std::array<std::uint8_t, 5>> subsetsOfFivePlaces(int k) {
    std::vector<std::array<std::uint8_t, 5>> subsets;
    for (unsigned mask = 0; mask < 32; ++mask) {
        if (std::popcount(mask) != k) {
            continue;
        }
        std::array<std::uint8_t, 5> places{};
        int count = 0;
        for (std::uint8_t place = 0; place < 5; ++place) {
            if (mask & (1U << place)) {
                places[count++] = place;
            }
        }
        subsets.push_back(places);
    }
    return subsets;
}

} // namespace

int guaranteeLevel(std::int64_t iGaranziaRidotto) {
    switch (iGaranziaRidotto) {
    case 0:
        return 5;
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 2;
    default:
        return 0;
    }
}

std::vector<PackedColumn> seedColumns(const std::vector<std::int64_t>& NumeriMescolati, int n) {
    std::vector<PackedColumn> seeds;
    for (const SeedColumn& seed : kSeedColumns) {
        if (n < seed.minimumN) {
            break;
        }
        PackedColumn column = 0;
        for (const int position : seed.positions) {
            column |= numberBit(static_cast<int>(NumeriMescolati[static_cast<std::size_t>(position)]));
        }
        seeds.push_back(column);
    }
    return seeds;
}

CoveredSubsets::CoveredSubsets(int k)
    : m_k(k), m_subsets(subsetsOfFivePlaces(k)),
      m_bits(static_cast<std::size_t>(Combinatorics::binomial(Combinatorics::kMaxNumber, k) + 63) / 64, 0) {}

int CoveredSubsets::ranks(PackedColumn column, std::array<std::uint32_t, 10>& out) const {
    const std::array<int, 5> n = unpackColumn(column);
    int count = 0;
    for (const std::array<std::uint8_t, 5>& places : m_subsets) {
        std::uint32_t rank = 0;
        for (int j = 0; j < m_k; ++j) {
            rank += kRankTerms.term[j + 1][n[places[j]]];
        }
        out[count++] = rank;
    }
    return count;
}

void CoveredSubsets::add(PackedColumn column) {
    std::array<std::uint32_t, 10> rank{};
    const int count = ranks(column, rank);
    for (int i = 0; i < count; ++i) {
        cover(rank[i]);
    }
}

bool CoveredSubsets::addIfUncovered(PackedColumn column) {
    std::array<std::uint32_t, 10> rank{};
    const int count = ranks(column, rank);
    for (int i = 0; i < count; ++i) {
        if (isCovered(rank[i])) {
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        cover(rank[i]);
    }
    return true;
}

} // namespace GuaranteeReduction
