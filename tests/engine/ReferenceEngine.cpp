/*
 * Builds a system by brute force and direct comparison, to give tests an expected result for the
 * engine. referenceRun lists the position columns, maps them through the shuffle, puts each
 * through referencePasses and hands the survivors to referenceReduction, which tests also call
 * alone on columns the engine made. Order matters throughout: the matrix order and the shuffle fix
 * the integral order, and the greedy reduction depends on the order of its candidates. Nothing is
 * kept between calls.
 */
#include "ReferenceEngine.h"

#include <algorithm>
#include <array>

namespace {

std::array<std::int64_t, 5> numbersOf(const ClsColonna& c) {
    return {c.Num1, c.Num2, c.Num3, c.Num4, c.Num5};
}

// Shuffled numbers arrive in position order, so they are sorted here; the distance tests in
// referencePasses need ascending numbers. The array is a copy, so the caller's own stays as it
// was.
ClsColonna makeColumn(std::int64_t id, std::array<std::int64_t, 5> n) {
    std::sort(n.begin(), n.end());
    return ClsColonna::withValues(id, n);
}

// Both ends are included. When min is above max the result is false for each value, so crossed
// bounds reject all columns.
bool between(std::int64_t value, std::int64_t min, std::int64_t max) {
    return min <= value && value <= max;
}

// A number repeated in the group counts each time: group {7, 7} against a column holding 7 gives
// 2. Removing repeats here would change which columns meet the bounds.
std::int64_t groupCount(const std::vector<std::int64_t>& group, const std::array<std::int64_t, 5>& n) {
    std::int64_t count = 0;
    for (const std::int64_t entry : group) {
        for (const std::int64_t number : n) {
            if (entry == number) {
                ++count;
            }
        }
    }
    return count;
}

// The seed positions worked out from the five-by-five square: rows, columns, then the two families of diagonals.
std::vector<std::array<int, 5>> squareSeeds() {
    std::vector<std::array<int, 5>> seeds;
    // Numbers the square's cells from 1 to 25, row by row: row 1, column 0 is 6. Starting at 1
    // lets a cell serve directly as a position in the shuffle.
    auto cell = [](int row, int column) { return 5 * row + column + 1; };
    for (int row = 0; row < 5; ++row) {
        seeds.push_back({cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3), cell(row, 4)});
    }
    for (int column = 0; column < 5; ++column) {
        seeds.push_back({cell(0, column), cell(1, column), cell(2, column), cell(3, column), cell(4, column)});
    }
    for (int d = 0; d < 5; ++d) {
        std::array<int, 5> seed{};
        for (int row = 0; row < 5; ++row) {
            // The column moves right with each row and wraps round: d = 1 gives 2, 8, 14, 20, 21.
            seed[row] = cell(row, (row + d) % 5);
        }
        seeds.push_back(seed);
    }
    for (int d = 0; d < 5; ++d) {
        std::array<int, 5> seed{};
        for (int row = 0; row < 5; ++row) {
            // The remainder of a negative number is zero or negative in C++, hence the added 5.
            // For d = 1 and row 3, -2 % 5 is -2 and becomes column 3; the whole seed is 2, 6, 15,
            // 19, 23.
            seed[row] = cell(row, ((d - row) % 5 + 5) % 5);
        }
        seeds.push_back(seed);
    }
    return seeds;
}

// The first four seeds need N 5, 10, 15 and 20, which is the highest position in each of these
// rows. The fifth row and the other lines need 25.
int seedThreshold(std::size_t seedIndex) {
    return seedIndex < 4 ? 5 * (static_cast<int>(seedIndex) + 1) : 25;
}

} // namespace

// The conditions are joined by "and": the first enabled one that fails rejects the column, and
// with none enabled each column passes. The column's numbers must be ascending.
bool referencePasses(const ClsColonna& column, const RunConditions& r) {
    const std::array<std::int64_t, 5> n = numbersOf(column);
    auto holds = [&n](std::int64_t value) { return std::find(n.begin(), n.end(), value) != n.end(); };
    if (r.bUsaFissa1 && !holds(r.iFissaNum1)) {
        return false;
    }
    if (r.bUsaFissa2 && !holds(r.iFissaNum2)) {
        return false;
    }
    if (r.bGrpNum1 && !between(groupCount(r.GrpNums1, n), r.GrpNum1Min, r.GrpNum1Max)) {
        return false;
    }
    if (r.bGrpNum2 && !between(groupCount(r.GrpNums2, n), r.GrpNum2Min, r.GrpNum2Max)) {
        return false;
    }
    if (r.bGrpNum3 && !between(groupCount(r.GrpNums3, n), r.GrpNum3Min, r.GrpNum3Max)) {
        return false;
    }
    if (r.bUsaSomme && !between(n[0] + n[1] + n[2] + n[3] + n[4], r.iSommaMin, r.iSommaMax)) {
        return false;
    }
    if (r.bUsaPariDispari) {
        const auto odd = std::count_if(n.begin(), n.end(), [](std::int64_t x) { return x % 2 != 0; });
        const std::array<bool, 6> allowed{r.bUsaPariDisp05, r.bUsaPariDisp14, r.bUsaPariDisp23,
                                          r.bUsaPariDisp32, r.bUsaPariDisp41, r.bUsaPariDisp50};
        // 5 - odd is the count of even numbers, which is the first digit of the flag names. A
        // column with two odd numbers gives index 3, bUsaPariDisp32. With all six flags off, each
        // column is rejected.
        if (!allowed[static_cast<std::size_t>(5 - odd)]) {
            return false;
        }
    }
    // Looks at the four gaps between neighbours. One gap that is too small is enough to reject,
    // and a gap equal to the limit passes.
    for (int i = 1; i < 5; ++i) {
        if (r.bUsaDistMin && n[i] - n[i - 1] < r.iDistanzaMin) {
            return false;
        }
    }
    for (int i = 1; i < 5; ++i) {
        if (r.bUsaDistMax && n[i] - n[i - 1] > r.iDistanzaMax) {
            return false;
        }
    }
    if (r.bGrp01_11 || r.bGrp12_22 || r.bGrp23_33 || r.bGrp34_44 || r.bGrp45_55) {
        std::array<std::int64_t, 5> inBlock{};
        for (const std::int64_t x : n) {
            for (int b = 0; b < 5; ++b) {
                // Blocks are eleven numbers wide and don't overlap: b = 1 covers 12 to 22. A
                // number from 1..55 is therefore counted in exactly one block.
                if (x >= 11 * b + 1 && x <= 11 * b + 11) {
                    ++inBlock[b];
                }
            }
        }
        const std::array<bool, 5> on{r.bGrp01_11, r.bGrp12_22, r.bGrp23_33, r.bGrp34_44, r.bGrp45_55};
        const std::array<std::int64_t, 5> min{r.iGrp01_11_Min, r.iGrp12_22_Min, r.iGrp23_33_Min, r.iGrp34_44_Min,
                                              r.iGrp45_55_Min};
        const std::array<std::int64_t, 5> max{r.iGrp01_11_Max, r.iGrp12_22_Max, r.iGrp23_33_Max, r.iGrp34_44_Max,
                                              r.iGrp45_55_Max};
        for (int b = 0; b < 5; ++b) {
            // Bounds of a block that is off are ignored, even if they are crossed.
            if (on[b] && !between(inBlock[b], min[b], max[b])) {
                return false;
            }
        }
    }
    if (r.bGemelli) {
        const auto twins = std::count_if(
            n.begin(), n.end(), [](std::int64_t x) { return x == 11 || x == 22 || x == 33 || x == 44 || x == 55; });
        if (!between(twins, r.iGemelliMin, r.iGemelliMax)) {
            return false;
        }
    }
    return true;
}

std::vector<ClsColonna> referenceReduction(const std::vector<ClsColonna>& Condizionate,
                                           const std::vector<std::int64_t>& NumeriMescolati, bool bIsCondizionato,
                                           std::int64_t iGaranziaRidotto) {
    const int n = static_cast<int>(NumeriMescolati.size()) - 1;
    // Any row outside 0..3 leaves k at 0, and then one kept column is enough to reject all later
    // candidates.
    std::int64_t k = 0;
    if (iGaranziaRidotto == 0) {
        k = 5;
    } else if (iGaranziaRidotto == 1) {
        k = 4;
    } else if (iGaranziaRidotto == 2) {
        k = 3;
    } else if (iGaranziaRidotto == 3) {
        k = 2;
    }
    std::vector<ClsColonna> Ridotte;
    auto AddColToRidotto = [&Ridotte](std::array<std::int64_t, 5> numbers) {
        // The ID is taken from the size before the push, so kept columns are numbered from 1
        // without gaps, seeds included. A candidate loses the ID it had in Condizionate.
        Ridotte.push_back(makeColumn(static_cast<std::int64_t>(Ridotte.size()) + 1, numbers));
    };
    if (!bIsCondizionato && k < 5) {
        const std::vector<std::array<int, 5>> seeds = squareSeeds();
        // The loop ends at the first threshold N doesn't reach, which works because thresholds
        // never fall along the list. N 12 passes 5 and 10 and stops at 15, giving two seeds.
        for (std::size_t s = 0; s < seeds.size() && n >= seedThreshold(s); ++s) {
            std::array<std::int64_t, 5> numbers{};
            for (int i = 0; i < 5; ++i) {
                numbers[i] = NumeriMescolati[static_cast<std::size_t>(seeds[s][i])];
            }
            AddColToRidotto(numbers);
        }
    }
    for (const ClsColonna& candidate : Condizionate) {
        const std::array<std::int64_t, 5> c = numbersOf(candidate);
        bool rejected = false;
        // Seeds are in Ridotte already, so they reject candidates just as earlier candidates do.
        // With k = 3 and {1, 2, 3, 4, 5} kept, {1, 2, 3, 6, 7} shares three numbers and is
        // rejected, while {1, 2, 6, 7, 8} shares two and is kept. A candidate equal to a seed
        // shares five and can't enter twice.
        for (const ClsColonna& kept : Ridotte) {
            int shared = 0;
            for (const std::int64_t x : numbersOf(kept)) {
                shared += std::find(c.begin(), c.end(), x) != c.end() ? 1 : 0;
            }
            if (shared >= k) {
                rejected = true;
                break;
            }
        }
        if (!rejected) {
            AddColToRidotto(c);
        }
    }
    return Ridotte;
}

ReferenceSystem referenceRun(const std::vector<std::int64_t>& NumeriMescolati, const RunConditions& conditions,
                             bool bIsCondizionato, std::int64_t iGaranziaRidotto) {
    const int n = static_cast<int>(NumeriMescolati.size()) - 1;
    ReferenceSystem system;
    // Each limit leaves room for the positions still to come, so the columns appear in
    // lexicographic order without repeats. N 5 gives one column, N 6 gives six, and a smaller N
    // gives none.
    for (int a = 1; a <= n - 4; ++a) {
        for (int b = a + 1; b <= n - 3; ++b) {
            for (int c = b + 1; c <= n - 2; ++c) {
                for (int d = c + 1; d <= n - 1; ++d) {
                    for (int e = d + 1; e <= n; ++e) {
                        system.Matrice.push_back(
                            makeColumn(static_cast<std::int64_t>(system.Matrice.size()), {a, b, c, d, e}));
                    }
                }
            }
        }
    }
    std::int64_t iCurrIntegr = 0;
    for (const ClsColonna& m : system.Matrice) {
        ++iCurrIntegr;
        // A position indexes the shuffle directly, so element zero is never read.
        const auto at = [&](std::int64_t position) { return NumeriMescolati[static_cast<std::size_t>(position)]; };
        system.Integrali.push_back(
            makeColumn(iCurrIntegr, {at(m.Num1), at(m.Num2), at(m.Num3), at(m.Num4), at(m.Num5)}));
    }
    std::int64_t iTotRowCondizionati = 0;
    for (const ClsColonna& column : system.Integrali) {
        if (referencePasses(column, conditions)) {
            // Renumbering a copy leaves the integral column with its own ID, while the conditioned
            // ones count on from 1 without gaps.
            ClsColonna copy = column;
            copy.ID = ++iTotRowCondizionati;
            system.Condizionate.push_back(copy);
        }
    }
    system.Ridotte = referenceReduction(system.Condizionate, NumeriMescolati, bIsCondizionato, iGaranziaRidotto);
    return system;
}
