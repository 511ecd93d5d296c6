#pragma once

#include "EngineLog.h"

#include <cstdint>
#include <random>
#include <span>
#include <vector>

// The engine's source of chance: a 64-bit Mersenne Twister, seeded from the system's random device unless a test
// fixes the seed. Not thread-safe: one owner at a time.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(std::uint64_t seed);

    // A uniformly drawn integer between min and max, both included. Expects min <= max.
    std::int64_t RandomNumber(std::int64_t min, std::int64_t max);

    // Puts the values in a uniformly random order, in place.
    void shuffle(std::span<std::int64_t> values);

private:
    std::mt19937_64 m_engine;
};

// The selection of the board as the shuffle takes it: element 0 is 0, then the selected numbers in their order.
std::vector<std::int64_t> boardSelection(const std::vector<std::int64_t>& numeri);

// Shuffles the selection of the board (element 0 is 0, elements 1..N the selected numbers) as the integral stage
// needs it: a count k from 1 to 99 is drawn and logged as "iRndNumber: k", the whole array, element 0 included, is
// shuffled k times, and when element 0 no longer holds 0 its value is also written where the 0 went. Elements 1..N
// then hold every selected number once; element 0 holds 0 or a second copy of one of them. Returns the array.
std::vector<std::int64_t> MescolaNumeriSelezionati(std::vector<std::int64_t> numeri, RandomSource& random,
                                                   const EngineLog& log);
