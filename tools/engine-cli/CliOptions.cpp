/*
 * Turns command-line arguments into the options of an engine run. parseCliOptions walks the
 * arguments once and hands each value to a handler from a table, which parses it with the small
 * functions above and writes straight into the options. Any handler that returns false ends the
 * whole parse with an error, so half-filled options never reach the caller. Whether the run is
 * conditioned is settled after the last argument, because it depends on all of them.
 */
#include "CliOptions.h"

#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <tuple>

namespace {

// Keeps empty pieces: "1,,2" gives "1", "" and "2", and an empty text gives one empty piece.
// Callers depend on this, since parseNumber then refuses the empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Takes the text only if all of it is a number that fits T; "12x", " 12" and "+12" are refused.
// After a failure the value may still have changed, as "12x" stores 12 before the check on the
// end, so callers must go by the result.
template <typename T> bool parseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The values a list may hold: a number of the board, or 0 as well where the shuffle's first element may be 0.
struct Bounds {
    // Both ends are included.
    std::int64_t min;
    std::int64_t max;
    bool contains(std::int64_t v) const { return v >= min && v <= max; }
};
constexpr Bounds kBoardNumbers{1, 55};
constexpr Bounds kShuffleNumbers{0, 55};

// "1-10,20,30-35": single numbers and inclusive ranges, in the order written, each value within bounds. The ends
// of a range are checked before it is expanded, so a range never runs past the board.
bool parseList(const std::string& text, std::vector<std::int64_t>& values, Bounds bounds) {
    for (const std::string& piece : split(text, ',')) {
        // A leading minus also splits, so "-5" becomes an empty piece and "5" and is refused.
        const std::vector<std::string> range = split(piece, '-');
        std::int64_t first = 0;
        std::int64_t last = 0;
        if (range.size() == 1 && parseNumber(range[0], first) && bounds.contains(first)) {
            values.push_back(first);
        } else if (range.size() == 2 && parseNumber(range[0], first) && parseNumber(range[1], last) &&
                   bounds.contains(first) && bounds.contains(last) && first <= last) {
            for (std::int64_t v = first; v <= last; ++v) {
                values.push_back(v);
            }
        } else {
            return false;
        }
    }
    return true;
}

// Reads "min:max", for example "100:150". The colon leaves a minus sign alone, so negative ends
// can be written here, unlike in parseList.
bool parseBounds(const std::string& text, std::int64_t& min, std::int64_t& max) {
    const std::vector<std::string> parts = split(text, ':');
    return parts.size() == 2 && parseNumber(parts[0], min) && parseNumber(parts[1], max);
}

// Takes a list such as "05,23", which switches on the main flag and those two patterns. Flags are
// only ever set here, so repeated options add up.
bool parseEvenOdd(const std::string& text, RunConditions& c) {
    const std::map<std::string, bool*> patterns{{"05", &c.bUsaPariDisp05}, {"14", &c.bUsaPariDisp14},
                                                {"23", &c.bUsaPariDisp23}, {"32", &c.bUsaPariDisp32},
                                                {"41", &c.bUsaPariDisp41}, {"50", &c.bUsaPariDisp50}};
    c.bUsaPariDispari = true;
    for (const std::string& piece : split(text, ',')) {
        const auto found = patterns.find(piece);
        if (found == patterns.end()) {
            return false;
        }
        *found->second = true;
    }
    return true;
}

// Reads "first:min:max", where first is the lowest number of a block. "12:1:3" switches on block
// 12-22 with a minimum of 1 and a maximum of 3; "13:1:3" is refused because no block starts at 13.
bool parseBlock(const std::string& text, RunConditions& c) {
    const std::map<std::int64_t, std::tuple<bool*, std::int64_t*, std::int64_t*>> blocks{
        {1, {&c.bGrp01_11, &c.iGrp01_11_Min, &c.iGrp01_11_Max}},
        {12, {&c.bGrp12_22, &c.iGrp12_22_Min, &c.iGrp12_22_Max}},
        {23, {&c.bGrp23_33, &c.iGrp23_33_Min, &c.iGrp23_33_Max}},
        {34, {&c.bGrp34_44, &c.iGrp34_44_Min, &c.iGrp34_44_Max}},
        {45, {&c.bGrp45_55, &c.iGrp45_55_Min, &c.iGrp45_55_Max}}};
    const std::size_t colon = text.find(':');
    std::int64_t first = 0;
    // The check for a known block must come before blocks.at() below, which throws on a missing
    // key.
    if (colon == std::string::npos || !parseNumber(text.substr(0, colon), first) || !blocks.contains(first)) {
        return false;
    }
    const auto [on, min, max] = blocks.at(first);
    *on = true;
    // Only the first colon was used up, so the rest, "1:3" in the example, is a plain pair of
    // bounds.
    return parseBounds(text.substr(colon + 1), *min, *max);
}

// Reads "group:min:max:list". "2:1:3:5,10-12" gives group 2 a minimum of 1, a maximum of 3 and the
// numbers 5, 10, 11 and 12. Giving the same group again replaces its bounds but adds to its
// numbers.
bool parseGroup(const std::string& text, RunConditions& c) {
    const std::vector<std::string> parts = split(text, ':');
    std::int64_t group = 0;
    // Limiting the group to 1-3 also keeps the array index below within range.
    if (parts.size() != 4 || !parseNumber(parts[0], group) || group < 1 || group > 3) {
        return false;
    }
    const std::array<std::tuple<bool*, std::int64_t*, std::int64_t*, std::vector<std::int64_t>*>, 3> groups{{
        {&c.bGrpNum1, &c.GrpNum1Min, &c.GrpNum1Max, &c.GrpNums1},
        {&c.bGrpNum2, &c.GrpNum2Min, &c.GrpNum2Max, &c.GrpNums2},
        {&c.bGrpNum3, &c.GrpNum3Min, &c.GrpNum3Max, &c.GrpNums3},
    }};
    const auto [on, min, max, numbers] = groups[static_cast<std::size_t>(group - 1)];
    *on = true;
    return parseNumber(parts[1], *min) && parseNumber(parts[2], *max) && parseList(parts[3], *numbers, kBoardNumbers);
}

// The value is a decimal with a point, whatever the locale. It goes in through the setters, which
// take the flag and the value together.
bool parseFixed(const std::string& text, RunConditions& c, bool first) {
    double value = 0;
    if (!parseNumber(text, value)) {
        return false;
    }
    if (first) {
        c.setFissa1(true, value);
    } else {
        c.setFissa2(true, value);
    }
    return true;
}

// As the creation page decides: the number groups count, so a run with groups alone gets no seed column.
bool anyConditionOn(const RunConditions& c) {
    // A condition added to RunConditions must be added here too, or a run that uses it alone will
    // not count as conditioned.
    return c.bUsaFissa1 || c.bUsaFissa2 || c.bUsaSomme || c.bUsaPariDispari || c.bUsaDistMin || c.bUsaDistMax ||
           c.bGrp01_11 || c.bGrp12_22 || c.bGrp23_33 || c.bGrp34_44 || c.bGrp45_55 || c.bGemelli || c.bGrpNum1 ||
           c.bGrpNum2 || c.bGrpNum3;
}

} // namespace

std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& arguments, std::string& error) {
    CliOptions options;
    RunConditions& c = options.input.conditions;
    // Stays empty unless --conditioned is given, so that an explicit "no" can be told from no
    // answer at all.
    std::optional<bool> conditioned;
    bool haveNumbers = false;
    using Handler = std::function<bool(const std::string&)>;
    // The handlers hold references to the locals of this function, so the table must not outlive
    // the call. Several assign the parse result to a flag and return it in one step, so the
    // condition is on exactly when its value was read.
    const std::map<std::string, Handler> withValue{
        {"--numbers",
         [&](const std::string& v) { return haveNumbers = parseList(v, options.input.numeri, kBoardNumbers); }},
        {"--shuffle", [&](const std::string& v) { return parseList(v, options.input.NumeriMescolati, kShuffleNumbers); }},
        {"--seed", [&](const std::string& v) { return parseNumber(v, options.seed.emplace()); }},
        {"--guarantee", [&](const std::string& v) { return parseNumber(v, options.input.iGaranziaRidotto); }},
        {"--fixed1", [&](const std::string& v) { return parseFixed(v, c, true); }},
        {"--fixed2", [&](const std::string& v) { return parseFixed(v, c, false); }},
        {"--sum", [&](const std::string& v) { return c.bUsaSomme = parseBounds(v, c.iSommaMin, c.iSommaMax); }},
        {"--even-odd", [&](const std::string& v) { return parseEvenOdd(v, c); }},
        {"--dist-min", [&](const std::string& v) { return c.bUsaDistMin = parseNumber(v, c.iDistanzaMin); }},
        {"--dist-max", [&](const std::string& v) { return c.bUsaDistMax = parseNumber(v, c.iDistanzaMax); }},
        {"--block", [&](const std::string& v) { return parseBlock(v, c); }},
        {"--twins", [&](const std::string& v) { return c.bGemelli = parseBounds(v, c.iGemelliMin, c.iGemelliMax); }},
        {"--group", [&](const std::string& v) { return parseGroup(v, c); }},
        {"--conditioned",
         [&](const std::string& v) {
             if (v != "yes" && v != "no") {
                 return false;
             }
             conditioned = v == "yes";
             return true;
         }},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // The one option without a value, so it is handled before the table lookup, which would
        // take the next argument as its value.
        if (name == "--no-columns") {
            options.printColumns = false;
            continue;
        }
        const auto handler = withValue.find(name);
        if (handler == withValue.end()) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        // The test for a last argument comes first, so ++i never steps past the end. The next
        // argument is taken as the value whatever it looks like: in "--numbers --seed 3" the text
        // "--seed" is parsed as a list and refused.
        if (i + 1 == arguments.size() || !handler->second(arguments[++i])) {
            error = "bad or missing value for " + name;
            return std::nullopt;
        }
    }
    if (!haveNumbers) {
        error = "--numbers is required";
        return std::nullopt;
    }
    // An explicit --conditioned wins. Otherwise "--sum 100:150" alone makes the run conditioned,
    // and "--conditioned no" beside it turns that off while the sum bounds stay set.
    options.input.bIsCondizionato = conditioned.value_or(anyConditionOn(c));
    return options;
}
