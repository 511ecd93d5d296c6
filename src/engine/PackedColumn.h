#pragma once

#include "ClsColonna.h"

#include <array>
#include <bit>
#include <cstdint>

// A column of five distinct values in 1..63 kept as one 64-bit word: bit n is set when n is in the column.
// The engine stores its millions of columns this way; the values come out ascending by construction, and the
// numbers two columns share are the set bits of their intersection.
using PackedColumn = std::uint64_t;

constexpr PackedColumn numberBit(int number) {
    return PackedColumn{1} << number;
}

// Packs five distinct values (any order) in 1..63.
constexpr PackedColumn packColumn(int a, int b, int c, int d, int e) {
    return numberBit(a) | numberBit(b) | numberBit(c) | numberBit(d) | numberBit(e);
}

// The values of a column in ascending order.
constexpr std::array<int, 5> unpackColumn(PackedColumn column) {
    std::array<int, 5> numbers{};
    for (int& number : numbers) {
        number = std::countr_zero(column);
        column &= column - 1;
    }
    return numbers;
}

// How many values two columns have in common.
constexpr int sharedCount(PackedColumn a, PackedColumn b) {
    return std::popcount(a & b);
}

// The column as a record with the given identifier, values ascending in Num1..Num5.
ClsColonna toClsColonna(PackedColumn column, std::int64_t id);
