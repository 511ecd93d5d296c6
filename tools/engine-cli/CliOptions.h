#pragma once

#include "engine/GenerationInput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for: the run's input and how to print the result.
struct CliOptions {
    GenerationInput input;
    std::optional<std::uint64_t> seed; // of the random source, when no shuffle is given
    bool printColumns = true;
};

inline constexpr char kUsage[] =
    "usage: dorvane-engine-cli --numbers LIST [options]\n"
    "  --numbers LIST        selected numbers from 1 to 55, e.g. 1-55 or 3,11,20,42,55 or 1-10,20,30-35\n"
    "  --shuffle LIST        NumeriMescolati, element 0 first, e.g. 0,42,3,55,11,20 (default: drawn)\n"
    "  --seed S              seed of the random source when no --shuffle is given\n"
    "  --guarantee ROW       reduction row: 0..3 for guarantee 5, 4, 3, 2; -1 for none (default 0)\n"
    "  --fixed1 V, --fixed2 V   fixed number with its box on (V as typed, e.g. 7 or 0.5)\n"
    "  --sum MIN:MAX         sum bounds\n"
    "  --even-odd LIST       allowed patterns among 05,14,23,32,41,50 (even count first)\n"
    "  --dist-min D, --dist-max D   distance bounds between neighbouring numbers\n"
    "  --block FIRST:MIN:MAX block of eleven starting at 1, 12, 23, 34 or 45\n"
    "  --twins MIN:MAX       how many of 11, 22, 33, 44, 55\n"
    "  --group G:MIN:MAX:LIST   number group 1..3 with its numbers\n"
    "  --conditioned yes|no  whether the run counts as conditioned (default: any condition given, groups included)\n"
    "  --no-columns          print the counts only\n";

// Reads the arguments (without the program name). On a malformed command line returns nothing and sets error.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& arguments, std::string& error);
