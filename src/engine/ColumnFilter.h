#pragma once

#include "PackedColumn.h"
#include "RunConditions.h"

#include <array>
#include <cstdint>
#include <vector>

// The conditioned stage's tests, prepared once from a run's conditions so that each column is judged with a few
// mask operations. A column passes when every active test passes; with no test active every column passes.
class ColumnFilter {
public:
    explicit ColumnFilter(const RunConditions& conditions);

    [[nodiscard]] bool accepts(PackedColumn column) const;

private:
    // A test on how many of the column's numbers fall in a set (blocks, twins, groups without repeated entries).
    struct CountTest {
        PackedColumn numbers;
        std::int64_t min;
        std::int64_t max;
    };
    // A number group whose entries repeat: each entry counts once per time it is listed.
    struct WeightedTest {
        std::array<std::int64_t, 64> weight;
        std::int64_t min;
        std::int64_t max;
    };

    void addGroup(bool on, const std::vector<std::int64_t>& entries, std::int64_t min, std::int64_t max);
    void addBlock(bool on, int first, std::int64_t min, std::int64_t max);
    bool acceptsNumbers(PackedColumn column) const;

    std::vector<PackedColumn> m_requiredNumbers; // fixed numbers: the column must hold one number of each mask
    std::vector<CountTest> m_countTests;
    std::vector<WeightedTest> m_weightedTests;
    bool m_evenOddOn = false;
    std::array<bool, 6> m_evenCountAllowed{};
    bool m_sumOn = false;
    std::int64_t m_sumMin = 0;
    std::int64_t m_sumMax = 0;
    bool m_distanceMinOn = false;
    std::int64_t m_distanceMin = 0;
    bool m_distanceMaxOn = false;
    std::int64_t m_distanceMax = 0;
};
