#pragma once

#include "platform/DateTime.h"

#include <QString>

#include <array>
#include <vector>

// Random draws for synthetic archives: the same count, seed and first day give the same draws everywhere.
namespace SyntheticArchive {

struct Draw {
    qint64 anno = 0;
    DateTime data;
    // Time of day, zero-padded "HH:MM:00".
    QString ora;
    // Five different numbers from 1 to 55, ascending; the extra numbers likewise.
    std::array<qint64, 5> numeri{};
    std::array<qint64, 5> extra{};
    qint64 counter = 0;

    // The day and the time of day together.
    DateTime when() const;
};

// Draws per day, at fixed times of day.
inline constexpr int kDrawsPerDay = 4;

// count draws, oldest first, from the first time of firstDay on, with counters firstCounter, firstCounter + 1, ...
std::vector<Draw> MakeDraws(qint64 count, quint64 seed, const DateTime& firstDay, qint64 firstCounter);

} // namespace SyntheticArchive
