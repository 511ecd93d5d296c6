#pragma once

#include <cstdint>
#include <vector>

// A value typed in a field, truncated toward zero as the conditions take it; beyond plus or minus 10^15 it is
// clamped, and a value that is no finite number is 0.
std::int64_t truncatedFieldValue(double value);

// The filter conditions of one run, copied from the creation panel when the run starts; the conditioned stage tests
// columns against these fields only. Every bound is inclusive, and no bound is checked against its partner: a pair
// whose lower bound exceeds its upper bound rejects every column.
struct RunConditions {
    bool bGrpNum1 = false;
    bool bGrpNum2 = false;
    bool bGrpNum3 = false;

    bool bUsaFissa1 = false;
    std::int64_t iFissaNum1 = 0;
    bool bUsaFissa2 = false;
    std::int64_t iFissaNum2 = 0;

    bool bUsaSomme = false;
    std::int64_t iSommaMin = 0;
    std::int64_t iSommaMax = 0;

    // Allowed patterns by count of even numbers: the first digit of each name is the count of even numbers.
    bool bUsaPariDispari = false;
    bool bUsaPariDisp05 = false;
    bool bUsaPariDisp14 = false;
    bool bUsaPariDisp23 = false;
    bool bUsaPariDisp32 = false;
    bool bUsaPariDisp41 = false;
    bool bUsaPariDisp50 = false;

    bool bUsaDistMin = false;
    bool bUsaDistMax = false;
    std::int64_t iDistanzaMin = 0;
    std::int64_t iDistanzaMax = 0;

    // Blocks of eleven numbers: how many of the column's numbers may lie in each.
    bool bGrp01_11 = false;
    std::int64_t iGrp01_11_Min = 0;
    std::int64_t iGrp01_11_Max = 0;
    bool bGrp12_22 = false;
    std::int64_t iGrp12_22_Min = 0;
    std::int64_t iGrp12_22_Max = 0;
    bool bGrp23_33 = false;
    std::int64_t iGrp23_33_Min = 0;
    std::int64_t iGrp23_33_Max = 0;
    bool bGrp34_44 = false;
    std::int64_t iGrp34_44_Min = 0;
    std::int64_t iGrp34_44_Max = 0;
    bool bGrp45_55 = false;
    std::int64_t iGrp45_55_Min = 0;
    std::int64_t iGrp45_55_Max = 0;

    // Twins: how many of 11, 22, 33, 44, 55 the column may hold.
    bool bGemelli = false;
    std::int64_t iGemelliMin = 0;
    std::int64_t iGemelliMax = 0;

    // The three number groups: a column's count is how many (group entry, column number) pairs are equal.
    std::vector<std::int64_t> GrpNums1;
    std::vector<std::int64_t> GrpNums2;
    std::vector<std::int64_t> GrpNums3;
    std::int64_t GrpNum1Min = 0;
    std::int64_t GrpNum1Max = 1;
    std::int64_t GrpNum2Min = 0;
    std::int64_t GrpNum2Max = 1;
    std::int64_t GrpNum3Min = 0;
    std::int64_t GrpNum3Max = 1;

    // Copy a fixed number from its check box and its field's value as typed: the test is on only when the box is on
    // and the untruncated value is above 0, and it demands the value truncated toward zero (so 0.5 demands 0, which
    // no column holds). The number is taken also when the box is off.
    void setFissa1(bool boxOn, double fieldValue);
    void setFissa2(bool boxOn, double fieldValue);
};
