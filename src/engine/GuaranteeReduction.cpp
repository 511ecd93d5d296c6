/*
 * Turns the chosen row into a subset size and the shuffled numbers into the starting columns of
 * the greedy pass.
 */
#include "GuaranteeReduction.h"

namespace GuaranteeReduction {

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
        // minimumN never decreases along the table, so the first seed that asks for too many
        // numbers ends the list: n = 12 gives two seeds.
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

} // namespace GuaranteeReduction
