/*
 * Carries out the four stages on one shared state. The matrix stage only counts, the integral
 * stage builds columns from the shuffled numbers, the conditioned stage filters those, and the
 * reduced stage thins out what passed. Each later stage reads the finished buffer of an earlier
 * one, so the order matters. A stop ends a stage with false and leaves the columns already
 * appended in place.
 */
#include "Stages.h"

#include "ColumnFilter.h"
#include "Combinatorics.h"
#include "GuaranteeReduction.h"

namespace Stages {

bool runMatrice(RunState& state) {
    const std::int64_t total = Combinatorics::binomial(state.n, 5);
    // The first pattern, 1 2 3 4 5, comes before the stop flag is looked at.
    state.matriceCount.store(1, std::memory_order_release);
    // For n = 6 the total is 6: the loop stores 2 to 6 after the initial 1.
    for (std::int64_t made = 1; made < total; ++made) {
        if (state.stopRequested()) {
            return false;
        }
        state.matriceCount.store(made + 1, std::memory_order_release);
    }
    return true;
}

bool runIntegrali(RunState& state) {
    const int n = state.n;
    // Indexed by position from 1, with each number already turned into its bit, so the loops below
    // build a column with ORs alone and reuse the partial ones.
    std::array<PackedColumn, Combinatorics::kMaxNumber + 1> numberAt{};
    for (int position = 1; position <= n; ++position) {
        numberAt[position] = numberBit(static_cast<int>(state.NumeriMescolati[static_cast<std::size_t>(position)]));
    }
    // Five nested counters over the positions, the last running fastest: the matrix's own order.
    for (int a = 1; a <= n - 4; ++a) {
        for (int b = a + 1; b <= n - 3; ++b) {
            const PackedColumn ab = numberAt[a] | numberAt[b];
            for (int c = b + 1; c <= n - 2; ++c) {
                const PackedColumn abc = ab | numberAt[c];
                for (int d = c + 1; d <= n - 1; ++d) {
                    const PackedColumn abcd = abc | numberAt[d];
                    for (int e = d + 1; e <= n; ++e) {
                        if (state.stopRequested()) {
                            return false;
                        }
                        state.Integrali.append(abcd | numberAt[e]);
                    }
                }
            }
        }
    }
    return true;
}

bool runCondizionate(RunState& state) {
    const ColumnFilter filter(state.conditions);
    const std::size_t total = state.Integrali.size();
    for (std::size_t i = 0; i < total; ++i) {
        if (state.stopRequested()) {
            return false;
        }
        // Stored before the test, so the counter includes the column being examined, whether or
        // not it passes.
        state.iCurrCond.store(static_cast<std::int64_t>(i) + 1, std::memory_order_release);
        const PackedColumn column = state.Integrali[i];
        if (filter.accepts(column)) {
            state.Condizionate.append(column);
        }
    }
    return true;
}

namespace {

// The greedy pass for one guarantee level, so that the subset enumeration is fixed at compile time.
template <int K> bool reduce(RunState& state) {
    GuaranteeReduction::CoveredSubsets<K> covered;
    // Seeds are added without asking whether they are covered: two of them share at most one
    // position, so they have no subset of two or more numbers in common. At K = 0 they cover the
    // empty subset, and every candidate is then refused.
    if (!state.bIsCondizionato && K < 5) {
        for (const PackedColumn seed : GuaranteeReduction::seedColumns(state.NumeriMescolati, state.n)) {
            state.Ridotte->append(seed);
            covered.add(seed);
        }
    }
    const std::size_t total = state.Condizionate.size();
    for (std::size_t i = 0; i < total; ++i) {
        if (state.stopRequested()) {
            return false;
        }
        state.iCurrRid.store(static_cast<std::int64_t>(i) + 1, std::memory_order_release);
        const PackedColumn candidate = state.Condizionate[i];
        // Earlier candidates win: with K = 3, once 1 2 3 4 5 is kept, 1 2 3 6 7 is refused because
        // 1 2 3 is covered.
        if (covered.addIfUncovered(candidate)) {
            state.Ridotte->append(candidate);
        }
    }
    return true;
}

} // namespace

bool runRidotte(RunState& state) {
    state.iCurrRid.store(0, std::memory_order_release);
    switch (GuaranteeReduction::guaranteeLevel(state.iGaranziaRidotto)) {
    case 5:
        return reduce<5>(state);
    case 4:
        return reduce<4>(state);
    case 3:
        return reduce<3>(state);
    case 2:
        return reduce<2>(state);
    default:
        // Without seeds, level 0 keeps just the first candidate, since the empty subset belongs to
        // every column.
        return reduce<0>(state);
    }
}

} // namespace Stages
