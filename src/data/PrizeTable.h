#pragma once

#include <QtGlobal>

#include <array>

// The game's fixed prize table: what one column wins, in whole euros, for how many of its five numbers are among
// the drawn numbers (hits) and, separately, among the extra numbers (extra hits). A column wins both prizes;
// fewer than 2 hits win nothing. The archive page shows the table and the verification of saved systems pays by it.
namespace PrizeTable {

// The prize of a column with that many hits; 0 outside 2 to 5.
constexpr qint64 hitPrize(qint64 hits) {
    constexpr std::array<qint64, 6> prizes{0, 0, 2, 50, 1000, 1000000};
    return hits >= 0 && hits <= 5 ? prizes[static_cast<std::size_t>(hits)] : 0;
}

// The prize of a column with that many extra hits; 0 outside 2 to 5.
constexpr qint64 extraHitPrize(qint64 hits) {
    constexpr std::array<qint64, 6> prizes{0, 0, 4, 100, 1000, 100000};
    return hits >= 0 && hits <= 5 ? prizes[static_cast<std::size_t>(hits)] : 0;
}

} // namespace PrizeTable
