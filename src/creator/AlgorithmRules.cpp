/*
 * Turns one rule, a typology with its two bounds, into a list of numbers. The two fixed sets
 * return before the bounds are looked at; otherwise the bounds are clamped twice, to 1..55 for
 * rankings and plain numbers and to 1 and up for draws, and the switch picks the range its
 * typology needs.
 */
#include "creator/AlgorithmRules.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "data/mDBStatistics.h"

namespace AlgorithmRules {

namespace {

using Range = std::pair<qint64, qint64>;

// The range within lowest..highest, or nothing when it holds no value there.
std::optional<Range> clamped(qint64 from, qint64 to, qint64 lowest, qint64 highest) {
    from = std::max(from, lowest);
    to = std::min(to, highest);
    if (from > to)
        return std::nullopt;
    return Range{from, to};
}

std::vector<qint64> everyNumber(const Range& range) {
    std::vector<qint64> result;
    // The loop ends because callers pass a range already cut to 55; an upper bound at the qint64
    // maximum would overflow n.
    for (qint64 n = range.first; n <= range.second; ++n)
        result.push_back(n);
    return result;
}

} // namespace

std::vector<qint64> numbers(qint64 tipo, qint64 from, qint64 to) {
    if (tipo == Gemelli)
        return {11, 22, 33, 44, 55};
    if (tipo == Decadi)
        return {10, 20, 30, 40, 50};
    // Ranks and numbers run from 1 to 55; the draw queries read no further than the draws stored.
    const std::optional<Range> within55 = clamped(from, to, 1, 55);
    const std::optional<Range> draws = clamped(from, to, 1, std::numeric_limits<qint64>::max());
    // A range that meets 1..55 also meets 1 and up, so past this point draws holds a value and the
    // switch may dereference it unchecked. within55 can still be empty: 60..70 is valid for draws
    // only.
    if (!within55 && !draws)
        return {};
    switch (tipo) {
    case NumeriRitardatari:
        return within55 ? mDB::GetRs_ST03_RitardatariDaA(within55->first, within55->second) : std::vector<qint64>{};
    case NumeriFrequenti:
        return within55 ? mDB::GetRs_ST03_FrequentiDaA(within55->first, within55->second) : std::vector<qint64>{};
    case NumeriEsatti:
        return within55 ? everyNumber(*within55) : std::vector<qint64>{};
    case UltimeEstrazioni:
        return mDB::GetRs_UltimeEstrazioniDaA(draws->first, draws->second);
    case PosRitardo:
        return mDB::GetRs_UltimeEstrazioniPosRitardoDaA(draws->first, draws->second);
    case PosFrequenza:
        return mDB::GetRs_UltimeEstrazioniPosFrequenzaDaA(draws->first, draws->second);
    default:
        return {};
    }
}

} // namespace AlgorithmRules
