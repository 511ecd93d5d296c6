/*
 * Turns a seed into a repeatable list of made-up draws. MakeDraws walks the calendar at
 * kDrawsPerDay draws a day and asks fiveOf55 twice per draw, which in turn takes its random values
 * from below. One generator runs through the whole call, so each draw depends on how many values
 * the earlier ones consumed.
 */
#include "SyntheticDraws.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace SyntheticArchive {

namespace {

const std::array<const char*, kDrawsPerDay> kTimes = {"09:00:00", "12:30:00", "16:00:00", "20:30:00"};

// A value below bound, uniform; mt19937_64's output is fixed by the standard, and so is this reduction.
quint64 below(std::mt19937_64& random, quint64 bound) {
    // The largest multiple of bound that fits; values from there up are redrawn, since keeping
    // them would favour small remainders. bound must not be 0.
    const quint64 limit = std::mt19937_64::max() - std::mt19937_64::max() % bound;
    quint64 value = 0;
    do {
        value = random();
    } while (value >= limit);
    return value % bound;
}

// Five different numbers from 1 to 55, ascending.
std::array<qint64, 5> fiveOf55(std::mt19937_64& random) {
    std::array<qint64, 55> pool{};
    std::iota(pool.begin(), pool.end(), 1);
    for (size_t i = 0; i < 5; ++i) {
        // A partial shuffle: step i picks from the unpicked tail, 55 candidates at i = 0 and 51 at
        // i = 4, so no number repeats.
        std::swap(pool[i], pool[i + below(random, pool.size() - i)]);
    }
    std::array<qint64, 5> chosen{};
    std::copy_n(pool.begin(), 5, chosen.begin());
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

} // namespace

DateTime Draw::when() const {
    return DateTime(data.year(), data.month(), data.day(), ora.left(2).toInt(), ora.mid(3, 2).toInt());
}

std::vector<Draw> MakeDraws(qint64 count, quint64 seed, const DateTime& firstDay, qint64 firstCounter) {
    std::mt19937_64 random(seed);
    std::vector<Draw> draws;
    draws.reserve(static_cast<size_t>(std::max<qint64>(count, 0)));
    const QDate start = firstDay.toQDate();
    for (qint64 i = 0; i < count; ++i) {
        Draw draw;
        // Draw i = 5 falls on day 1 (5 / 4) in slot 1 (5 % 4), at 12:30.
        const QDate day = start.addDays(i / kDrawsPerDay);
        draw.anno = day.year();
        draw.data = DateTime(day);
        draw.ora = QString::fromLatin1(kTimes[static_cast<size_t>(i % kDrawsPerDay)]);
        draw.numeri = fiveOf55(random);
        draw.extra = fiveOf55(random);
        draw.counter = firstCounter + i;
        draws.push_back(draw);
    }
    return draws;
}

} // namespace SyntheticArchive
