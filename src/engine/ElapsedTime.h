#pragma once

#include <cstdint>
#include <string>

// Elapsed whole seconds as "HH:MM:SS", two digits each; from 100 hours on only the last two digits of the hours
// show (100 hours give "00:00:00"). Expects a non-negative count.
std::string HHMMSS(std::int64_t seconds);
