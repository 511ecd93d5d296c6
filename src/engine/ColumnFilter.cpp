/*
 * Turns a run's conditions into bit masks and limits, then judges packed columns against them. The
 * constructor puts active fixed numbers, groups, blocks and twins into test lists, while sum,
 * parity and distances become flags with limits. accepts goes through the mask tests first and
 * leaves to acceptsNumbers those that need the unpacked numbers. The first failing test rejects
 * the column, and judging changes nothing in the filter.
 */
#include "ColumnFilter.h"

#include "Combinatorics.h"

#include <bit>

namespace {

// The numbers 1..55 that a value can match; anything else can never be in a column.
bool isColumnNumber(std::int64_t value) {
    return value >= 1 && value <= Combinatorics::kMaxNumber;
}

PackedColumn numbersBetween(int first, int last) {
    PackedColumn mask = 0;
    for (int n = first; n <= last; ++n) {
        mask |= numberBit(n);
    }
    return mask;
}

PackedColumn evenNumbers() {
    PackedColumn mask = 0;
    for (int n = 2; n <= Combinatorics::kMaxNumber; n += 2) {
        mask |= numberBit(n);
    }
    return mask;
}

const PackedColumn kEvenNumbers = evenNumbers();
const PackedColumn kTwins = numberBit(11) | numberBit(22) | numberBit(33) | numberBit(44) | numberBit(55);

bool within(std::int64_t value, std::int64_t min, std::int64_t max) {
    return min <= value && value <= max;
}

} // namespace

ColumnFilter::ColumnFilter(const RunConditions& c) {
    // A fixed number outside 1..55 (0 after truncating 0.5, say) leaves an empty mask that no column can meet.
    if (c.bUsaFissa1) {
        m_requiredNumbers.push_back(isColumnNumber(c.iFissaNum1) ? numberBit(static_cast<int>(c.iFissaNum1)) : 0);
    }
    if (c.bUsaFissa2) {
        m_requiredNumbers.push_back(isColumnNumber(c.iFissaNum2) ? numberBit(static_cast<int>(c.iFissaNum2)) : 0);
    }
    addGroup(c.bGrpNum1, c.GrpNums1, c.GrpNum1Min, c.GrpNum1Max);
    addGroup(c.bGrpNum2, c.GrpNums2, c.GrpNum2Min, c.GrpNum2Max);
    addGroup(c.bGrpNum3, c.GrpNums3, c.GrpNum3Min, c.GrpNum3Max);

    m_sumOn = c.bUsaSomme;
    m_sumMin = c.iSommaMin;
    m_sumMax = c.iSommaMax;

    m_evenOddOn = c.bUsaPariDispari;
    // Indexed by how many even numbers the column holds, so index 2, bUsaPariDisp23, allows two
    // even and three odd.
    m_evenCountAllowed = {c.bUsaPariDisp05, c.bUsaPariDisp14, c.bUsaPariDisp23,
                          c.bUsaPariDisp32, c.bUsaPariDisp41, c.bUsaPariDisp50};

    m_distanceMinOn = c.bUsaDistMin;
    m_distanceMin = c.iDistanzaMin;
    m_distanceMaxOn = c.bUsaDistMax;
    m_distanceMax = c.iDistanzaMax;

    addBlock(c.bGrp01_11, 1, c.iGrp01_11_Min, c.iGrp01_11_Max);
    addBlock(c.bGrp12_22, 12, c.iGrp12_22_Min, c.iGrp12_22_Max);
    addBlock(c.bGrp23_33, 23, c.iGrp23_33_Min, c.iGrp23_33_Max);
    addBlock(c.bGrp34_44, 34, c.iGrp34_44_Min, c.iGrp34_44_Max);
    addBlock(c.bGrp45_55, 45, c.iGrp45_55_Min, c.iGrp45_55_Max);

    if (c.bGemelli) {
        m_countTests.push_back({kTwins, c.iGemelliMin, c.iGemelliMax});
    }
}

// Entries outside 1..55 are skipped, so an active group left with no entry counts 0 in every
// column and passes only when 0 lies within min and max.
void ColumnFilter::addGroup(bool on, const std::vector<std::int64_t>& entries, std::int64_t min, std::int64_t max) {
    if (!on) {
        return;
    }
    WeightedTest test{{}, min, max};
    PackedColumn members = 0;
    bool repeated = false;
    for (const std::int64_t entry : entries) {
        if (!isColumnNumber(entry)) {
            continue;
        }
        const PackedColumn bit = numberBit(static_cast<int>(entry));
        repeated = repeated || (members & bit) != 0;
        members |= bit;
        ++test.weight[static_cast<std::size_t>(entry)];
    }
    // A mask can hold a number only once, so repeats need weights: with entries 7, 7 and 12, a
    // column holding 7 and 12 counts 3, where a mask would give 2.
    if (repeated) {
        m_weightedTests.push_back(test);
    } else {
        m_countTests.push_back({members, min, max});
    }
}

// A block spans eleven numbers, both ends included: first 12 covers 12 to 22.
void ColumnFilter::addBlock(bool on, int first, std::int64_t min, std::int64_t max) {
    if (on) {
        m_countTests.push_back({numbersBetween(first, first + 10), min, max});
    }
}

bool ColumnFilter::accepts(PackedColumn column) const {
    for (const PackedColumn required : m_requiredNumbers) {
        if ((column & required) == 0) {
            return false;
        }
    }
    // A column of five numbers has 0 to 5 even ones, which keeps the index within the six flags.
    if (m_evenOddOn && !m_evenCountAllowed[static_cast<std::size_t>(std::popcount(column & kEvenNumbers))]) {
        return false;
    }
    for (const CountTest& test : m_countTests) {
        if (!within(std::popcount(column & test.numbers), test.min, test.max)) {
            return false;
        }
    }
    return acceptsNumbers(column);
}

// The tests that need the numbers themselves: repeated group entries, the sum and the distances.
bool ColumnFilter::acceptsNumbers(PackedColumn column) const {
    // Saves the unpacking when no test here is active.
    if (m_weightedTests.empty() && !m_sumOn && !m_distanceMinOn && !m_distanceMaxOn) {
        return true;
    }
    const std::array<int, 5> n = unpackColumn(column);
    for (const WeightedTest& test : m_weightedTests) {
        std::int64_t count = 0;
        for (const int number : n) {
            count += test.weight[static_cast<std::size_t>(number)];
        }
        if (!within(count, test.min, test.max)) {
            return false;
        }
    }
    if (m_sumOn && !within(n[0] + n[1] + n[2] + n[3] + n[4], m_sumMin, m_sumMax)) {
        return false;
    }
    // Compares neighbours in the unpacked order: 3, 10, 12, 30, 41 gives 7, 2, 18 and 11, so a
    // minimum of 3 rejects it at the 2. A distance equal to a limit passes.
    for (std::size_t i = 1; i < n.size(); ++i) {
        const std::int64_t distance = n[i] - n[i - 1];
        if ((m_distanceMinOn && distance < m_distanceMin) || (m_distanceMaxOn && distance > m_distanceMax)) {
            return false;
        }
    }
    return true;
}
