#pragma once

#include <QtGlobal>

#include <vector>

// The numbers one rule of a stored algorithm yields, by its typology and its from and to values, in the order
// their source gives them (repeats kept). The rankings and the last draws are read from the archive connection.
namespace AlgorithmRules {

enum Tipo : qint64 {
    NumeriRitardatari = 0, // ranks from..to of the overdue ranking
    NumeriFrequenti = 1,   // ranks from..to of the frequency ranking
    UltimeEstrazioni = 2,  // the five numbers of the draws from..to counted back from the newest
    Gemelli = 3,           // 11, 22, 33, 44, 55
    NumeriEsatti = 4,      // every number from..to
    PosRitardo = 5,        // the numbers now at the delay ranks stored with the draws from..to
    PosFrequenza = 6,      // the same with the frequency ranks
    Decadi = 7,            // 10, 20, 30, 40, 50
};

// A range is clamped to what exists (ranks and numbers 1 to 55, draws from the newest on) and gives nothing when
// its from value exceeds its to value, so no stored value can make a rule loop without bound. An unknown
// typology, a failed query or an empty archive gives no number. A number the archive holds outside 1 to 55 is
// passed on: the caller range-checks before the board.
std::vector<qint64> numbers(qint64 tipo, qint64 from, qint64 to);

} // namespace AlgorithmRules
