/*
 * Feeds argument lists to parseCliOptions and checks the parsed input or the refusal it gives. One
 * test follows accepted ranges into the run's input, the other walks a table of refused values and
 * checks the wording of each error. The parse helper lets the tests pass braced lists directly.
 */
#include "CliOptions.h"

#include <gtest/gtest.h>

namespace {

std::optional<CliOptions> parse(std::vector<std::string> arguments, std::string& error) {
    return parseCliOptions(arguments, error);
}

TEST(CliOptions, ListsExpandTheirRanges) {
    std::string error;
    // The shuffle may hold 0, while the second test expects 0 to be refused among the selected
    // numbers and in a group.
    const std::optional<CliOptions> options =
        parse({"--numbers", "1-3,20,53-55", "--shuffle", "0,1,2", "--group", "1:0:1:4-6"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->input.numeri, (std::vector<std::int64_t>{1, 2, 3, 20, 53, 54, 55}));
    EXPECT_EQ(options->input.NumeriMescolati, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(options->input.conditions.GrpNums1, (std::vector<std::int64_t>{4, 5, 6}));
}

// A range is checked before it is expanded: one reaching far past the board must be refused at once, not fill memory.
TEST(CliOptions, ValuesOutsideTheBoardAreRefusedBeforeAnyRangeIsExpanded) {
    const std::vector<std::vector<std::string>> cases = {
        {"--numbers", "1-9223372036854775807"},
        {"--numbers", "-5-3"},
        {"--numbers", "0-10"},
        {"--numbers", "50-56"},
        {"--numbers", "56"},
        {"--numbers", "9223372036854775807"},
        {"--numbers", "1-9223372036854775808"},
        {"--numbers", "10-1"},
        {"--numbers", "1-55", "--shuffle", "0-9223372036854775807"},
        {"--numbers", "1-55", "--shuffle", "-1"},
        {"--numbers", "1-55", "--group", "1:0:1:1-9223372036854775807"},
        {"--numbers", "1-55", "--group", "2:0:1:0"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        std::string error;
        EXPECT_FALSE(parse(arguments, error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the option name after it stays free.
        EXPECT_EQ(error.rfind("bad or missing value for --", 0), 0u) << error;
    }
}

} // namespace
