/*
 * Draws numbers and shuffles selections with one shared engine, so a fixed seed repeats its
 * results only when the calls come in the same order.
 */
#include "RandomSource.h"

#include <algorithm>

RandomSource::RandomSource() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    m_engine.seed(seed);
}

RandomSource::RandomSource(std::uint64_t seed) : m_engine(seed) {}

std::int64_t RandomSource::RandomNumber(std::int64_t min, std::int64_t max) {
    return std::uniform_int_distribution<std::int64_t>(min, max)(m_engine);
}

void RandomSource::shuffle(std::span<std::int64_t> values) {
    std::shuffle(values.begin(), values.end(), m_engine);
}

std::vector<std::int64_t> boardSelection(const std::vector<std::int64_t>& numeri) {
    std::vector<std::int64_t> selection{0};
    selection.insert(selection.end(), numeri.begin(), numeri.end());
    return selection;
}

std::vector<std::int64_t> MescolaNumeriSelezionati(std::vector<std::int64_t> numeri, RandomSource& random,
                                                   const EngineLog& log) {
    const std::int64_t iRndNumber = random.RandomNumber(1, 99);
    if (log) {
        log("iRndNumber: " + std::to_string(iRndNumber));
    }
    for (std::int64_t i = 0; i < iRndNumber; ++i) {
        random.shuffle(numeri);
    }
    // A 0 still in front means that no selected number has left elements 1..N.
    if (numeri.empty() || numeri[0] == 0) {
        return numeri;
    }
    // Element 0 is not used as a position, so the number that landed there would be missing from
    // the columns; writing it over the displaced 0 turns 7 0 3 into 7 7 3.
    const std::int64_t v = numeri[0];
    const auto zero = std::find(numeri.begin(), numeri.end(), 0);
    if (zero != numeri.end()) {
        *zero = v;
    }
    return numeri;
}
