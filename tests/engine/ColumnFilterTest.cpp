// The conditioned stage's tests and their edge cases, checked on the engine's filter and on the literal reference.
#include "ReferenceEngine.h"

#include "engine/ColumnFilter.h"
#include "engine/PackedColumn.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// One row of the table: `set` alters a default RunConditions, so whatever it leaves alone keeps
// its starting value, and several cases depend on that.
struct FilterCase {
    std::string what;
    std::function<void(RunConditions&)> set;
    // The numbers are written in ascending order, which the distance cases need in order to read
    // as gaps between neighbours.
    std::array<int, 5> column;
    bool passes;
};

// Goes through the same packed value the engine's filter receives, so both sides judge an
// identical column.
ClsColonna record(const std::array<int, 5>& n) {
    return toClsColonna(packColumn(n[0], n[1], n[2], n[3], n[4]), 1);
}

const std::vector<FilterCase>& filterCases() {
    static const std::vector<FilterCase> cases{
        {"no condition on", [](RunConditions&) {}, {1, 2, 3, 4, 5}, true},
        // Fixed numbers.
        {"fixed 0.5 demands 0", [](RunConditions& r) { r.setFissa1(true, 0.5); }, {1, 2, 3, 4, 5}, false},
        {"fixed 0 makes no test", [](RunConditions& r) { r.setFissa1(true, 0); }, {1, 2, 3, 4, 5}, true},
        {"fixed -3 makes no test", [](RunConditions& r) { r.setFissa2(true, -3); }, {1, 2, 3, 4, 5}, true},
        {"fixed box off makes no test", [](RunConditions& r) { r.setFissa1(false, 7); }, {1, 2, 3, 4, 5}, true},
        {"fixed 7 held", [](RunConditions& r) { r.setFissa1(true, 7); }, {1, 2, 7, 9, 40}, true},
        {"fixed 7 missing", [](RunConditions& r) { r.setFissa1(true, 7); }, {1, 2, 8, 9, 40}, false},
        {"fixed 7.9 truncates to 7", [](RunConditions& r) { r.setFissa2(true, 7.9); }, {1, 2, 7, 9, 40}, true},
        {"both fixed 7, held once",
         [](RunConditions& r) {
             // The two fixed numbers are tested separately, so the single 7 satisfies both; no
             // second 7 is demanded.
             r.setFissa1(true, 7);
             r.setFissa2(true, 7);
         },
         {1, 2, 7, 9, 40},
         true},
        {"fixed 1 and 2 both needed",
         [](RunConditions& r) {
             r.setFissa1(true, 1);
             r.setFissa2(true, 3);
         },
         {1, 2, 7, 9, 40},
         false},
        // Number groups.
        {"empty group, starting bounds 0..1", [](RunConditions& r) { r.bGrpNum1 = true; }, {1, 2, 3, 4, 5}, true},
        {"empty group, Min 1",
         [](RunConditions& r) {
             // An empty group always counts 0 hits, which falls short of a Min of 1.
             r.bGrpNum2 = true;
             r.GrpNum2Min = 1;
         },
         {1, 2, 3, 4, 5},
         false},
        {"group count within bounds",
         [](RunConditions& r) {
             // 1 and 3 are in the column and 50 is not, so the count is 2 and fits bounds of
             // exactly 2.
             r.bGrpNum3 = true;
             r.GrpNums3 = {1, 3, 50};
             r.GrpNum3Min = 2;
             r.GrpNum3Max = 2;
         },
         {1, 2, 3, 4, 5},
         true},
        {"group count above Max",
         [](RunConditions& r) {
             // All three entries are held, and 3 exceeds the Max of 2.
             r.bGrpNum1 = true;
             r.GrpNums1 = {1, 3, 5};
             r.GrpNum1Max = 2;
         },
         {1, 2, 3, 4, 5},
         false},
        {"repeated group entry counts twice",
         [](RunConditions& r) {
             // Hits are counted per group entry, not per distinct number: the column's one 3
             // matches both entries and gives 2.
             r.bGrpNum1 = true;
             r.GrpNums1 = {3, 3};
             r.GrpNum1Min = 2;
             r.GrpNum1Max = 2;
         },
         {1, 2, 3, 4, 5},
         true},
        {"group bounds inverted",
         [](RunConditions& r) {
             // The count of 2 meets Min but exceeds Max. Inverted bounds are not swapped; read as
             // 1..2 they would let this column through.
             r.bGrpNum1 = true;
             r.GrpNums1 = {1, 2};
             r.GrpNum1Min = 2;
             r.GrpNum1Max = 1;
         },
         {1, 2, 3, 4, 5},
         false},
        {"group off ignores its bounds",
         [](RunConditions& r) {
             // `bGrpNum1` stays off, so a Min that two entries could never reach has no effect.
             r.GrpNums1 = {1, 2};
             r.GrpNum1Min = 5;
         },
         {1, 2, 3, 4, 5},
         true},
        // Sums.
        {"sum at lower bound",
         [](RunConditions& r) {
             // 10+15+20+25+30 is exactly 100, and the lower bound is inclusive.
             r.bUsaSomme = true;
             r.iSommaMin = 100;
             r.iSommaMax = 200;
         },
         {10, 15, 20, 25, 30},
         true},
        {"sum at upper bound",
         [](RunConditions& r) {
             // 30+35+40+45+50 is exactly 200, and the upper bound is inclusive too.
             r.bUsaSomme = true;
             r.iSommaMin = 100;
             r.iSommaMax = 200;
         },
         {30, 35, 40, 45, 50},
         true},
        {"sum below",
         [](RunConditions& r) {
             // The last number is one lower than in the lower-bound case, giving 99.
             r.bUsaSomme = true;
             r.iSommaMin = 100;
             r.iSommaMax = 200;
         },
         {10, 15, 20, 25, 29},
         false},
        {"sum bounds inverted",
         [](RunConditions& r) {
             // The sum is 100, which a swapped 100..200 would accept; taken as written, no sum can
             // fit.
             r.bUsaSomme = true;
             r.iSommaMin = 200;
             r.iSommaMax = 100;
         },
         {10, 15, 20, 25, 30},
         false},
        // Even and odd.
        {"even/odd on with every pattern off",
         [](RunConditions& r) { r.bUsaPariDispari = true; },
         {1, 2, 3, 4, 5},
         false},
        {"even/odd off ignores the patterns",
         [](RunConditions& r) { r.bUsaPariDisp05 = true; },
         {2, 4, 6, 8, 10},
         true},
        {"five even needs 50",
         [](RunConditions& r) {
             // The first digit of the pattern counts the even numbers and the second the odd ones,
             // so five even and none odd is 50.
             r.bUsaPariDispari = true;
             r.bUsaPariDisp50 = true;
         },
         {2, 4, 6, 8, 10},
         true},
        {"two even needs 23",
         [](RunConditions& r) {
             // 2 and 4 are even and 1, 3 and 5 odd, which is pattern 23; only 32 is enabled, so
             // the column is refused.
             r.bUsaPariDispari = true;
             r.bUsaPariDisp32 = true;
         },
         {1, 2, 3, 4, 5},
         false},
        {"two even with 23",
         [](RunConditions& r) {
             r.bUsaPariDispari = true;
             r.bUsaPariDisp23 = true;
         },
         {1, 2, 3, 4, 5},
         true},
        // Distances.
        {"min distance 4 met",
         [](RunConditions& r) {
             // Neighbours are 4 apart throughout, so a minimum of 4 is just met.
             r.bUsaDistMin = true;
             r.iDistanzaMin = 4;
         },
         {1, 5, 9, 13, 17},
         true},
        {"min distance 5 missed",
         [](RunConditions& r) {
             r.bUsaDistMin = true;
             r.iDistanzaMin = 5;
         },
         {1, 5, 9, 13, 17},
         false},
        {"max distance 4 met",
         [](RunConditions& r) {
             // The same gaps of 4 are also allowed by a maximum of 4, as both limits are
             // inclusive.
             r.bUsaDistMax = true;
             r.iDistanzaMax = 4;
         },
         {1, 5, 9, 13, 17},
         true},
        {"max distance 3 missed",
         [](RunConditions& r) {
             r.bUsaDistMax = true;
             r.iDistanzaMax = 3;
         },
         {1, 5, 9, 13, 17},
         false},
        {"max distance 50 missed by the last gap",
         [](RunConditions& r) {
             // The gaps are 1, 1, 1 and 51; one gap over the limit is enough to refuse the column.
             r.bUsaDistMax = true;
             r.iDistanzaMax = 50;
         },
         {1, 2, 3, 4, 55},
         false},
        {"max distance 51 met",
         [](RunConditions& r) {
             // 55 - 4 = 51, the widest gap, now equals the limit.
             r.bUsaDistMax = true;
             r.iDistanzaMax = 51;
         },
         {1, 2, 3, 4, 55},
         true},
        // Blocks of eleven.
        {"block 45..55 1..2, none there",
         [](RunConditions& r) {
             // 44 lies just below the block, so the count is 0 and misses the Min of 1.
             r.bGrp45_55 = true;
             r.iGrp45_55_Min = 1;
             r.iGrp45_55_Max = 2;
         },
         {1, 2, 3, 4, 44},
         false},
        {"block 45..55 1..2, two there",
         [](RunConditions& r) {
             // 45 and 55 are the block's two ends and both count, giving 2.
             r.bGrp45_55 = true;
             r.iGrp45_55_Min = 1;
             r.iGrp45_55_Max = 2;
         },
         {1, 2, 3, 45, 55},
         true},
        {"block 45..55 1..2, three there",
         [](RunConditions& r) {
             r.bGrp45_55 = true;
             r.iGrp45_55_Min = 1;
             r.iGrp45_55_Max = 2;
         },
         {1, 2, 45, 46, 55},
         false},
        {"block 12..22 bounds are 12 and 22",
         [](RunConditions& r) {
             // 11 and 23 sit just outside the block. Were either end one number wider, the count
             // would be 3 and the case would fail.
             r.bGrp12_22 = true;
             r.iGrp12_22_Min = 2;
             r.iGrp12_22_Max = 2;
         },
         {11, 12, 22, 23, 40},
         true},
        {"block off ignores its bounds",
         [](RunConditions& r) {
             // The column holds nothing from 1 to 11, so bounds of 5..5 would refuse it if they
             // were read while the block is off.
             r.iGrp01_11_Min = 5;
             r.iGrp01_11_Max = 5;
         },
         {12, 13, 14, 15, 16},
         true},
        {"block bounds inverted",
         [](RunConditions& r) {
             // 23 and 24 give a count of 2, above the Max of 1; swapped bounds would accept it.
             r.bGrp23_33 = true;
             r.iGrp23_33_Min = 2;
             r.iGrp23_33_Max = 1;
         },
         {23, 24, 40, 41, 42},
         false},
        // Twins.
        {"five twins, Max 4",
         [](RunConditions& r) {
             // Twins are the multiples of 11, so all five numbers count, one more than Max allows.
             r.bGemelli = true;
             r.iGemelliMax = 4;
         },
         {11, 22, 33, 44, 55},
         false},
        {"five twins, Max 5",
         [](RunConditions& r) {
             r.bGemelli = true;
             r.iGemelliMax = 5;
         },
         {11, 22, 33, 44, 55},
         true},
        {"no twin, Min 1",
         [](RunConditions& r) {
             // Each number is one below a twin, so the count is 0.
             r.bGemelli = true;
             r.iGemelliMin = 1;
             r.iGemelliMax = 5;
         },
         {10, 21, 32, 43, 54},
         false},
        {"twin bounds inverted",
         [](RunConditions& r) {
             // Only 11 is a twin. The count of 1 passes Min 1 but not Max 0, whereas a swapped
             // 0..1 would accept it.
             r.bGemelli = true;
             r.iGemelliMin = 1;
             r.iGemelliMax = 0;
         },
         {11, 21, 32, 43, 54},
         false},
        // Several at once: every active test must pass.
        {"sum passes, twins fail",
         [](RunConditions& r) {
             // The sum of 161 lies well inside 0..999, so the refusal can only come from the
             // twins: one found, two needed.
             r.bUsaSomme = true;
             r.iSommaMin = 0;
             r.iSommaMax = 999;
             r.bGemelli = true;
             r.iGemelliMin = 2;
             r.iGemelliMax = 5;
         },
         {11, 21, 32, 43, 54},
         false},
    };
    return cases;
}

} // namespace

TEST(ColumnFilter, EdgeCasesOfEveryTest) {
    for (const FilterCase& c : filterCases()) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no setting carries over from the previous one.
        RunConditions conditions;
        c.set(conditions);
        const std::array<int, 5>& n = c.column;
        EXPECT_EQ(ColumnFilter(conditions).accepts(packColumn(n[0], n[1], n[2], n[3], n[4])), c.passes);
        // Both sides are held to the written result rather than to each other, so a mistake they
        // share would still show.
        EXPECT_EQ(referencePasses(record(n), conditions), c.passes);
    }
}

// The number is stored truncated whatever the box says: 7.9 gives 7 and 0.5 gives 0. With the box
// on, that stored 0 is then demanded, which is why the table's 0.5 case refuses its column.
TEST(ColumnFilter, FixedNumberTakesTheFieldValueEvenWithTheBoxOff) {
    RunConditions conditions;
    conditions.setFissa1(false, 7.9);
    conditions.setFissa2(true, 0.5);
    EXPECT_FALSE(conditions.bUsaFissa1);
    EXPECT_EQ(conditions.iFissaNum1, 7);
    EXPECT_TRUE(conditions.bUsaFissa2);
    EXPECT_EQ(conditions.iFissaNum2, 0);
}
