#pragma once

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

#include "data/SS01_SISTEMI.h"

// Integral systems, every five-number column of n numbers: the largest systems and matrices the benchmarks work on.
namespace IntegralSystems {

using Columns = std::vector<std::array<qint64, 5>>;

// Every five-number column of the numbers 1 to n, each ascending, in ascending order (142,506 for 30 numbers,
// 3,478,761 for 55).
Columns columns(int n);

// The header of a system on the numbers 1 to n of that many columns, named "Integrale di n numeri", dated 1 March
// 2024, with its numbers and its full guarantee.
SS01_SISTEMI header(int n, qint64 columns);

// Saves the integral system of n numbers, whose columns are given, in the user database userDB::uDB, named
// "Integrale di n numeri", dated 1 March 2024, with its numbers and its full guarantee. Its identifier; none when
// the save failed.
std::optional<qint64> save(int n, const Columns& columns);

} // namespace IntegralSystems
