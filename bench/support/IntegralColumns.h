#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

// Every five-number column of the numbers 1 to n, each ascending, in ascending order: the columns of the integral
// system of n numbers (142,506 for 30 numbers, 3,478,761 for 55).
std::vector<std::array<qint64, 5>> integralColumns(int n);
