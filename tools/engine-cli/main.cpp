// Runs one whole generation from the command line and prints the four counts and the reduced columns.
#include "CliOptions.h"

#include "engine/GenerationRun.h"

#include <cstdio>
#include <iostream>

namespace {

// The default branch answers for each result without its own case, so a new StartResult value
// would be reported as a run in progress until it is listed here. main calls this only after
// ruling out Started.
const char* refusal(StartResult result) {
    switch (result) {
    case StartResult::TooFewNumbers:
        return "fewer than five numbers selected";
    case StartResult::InvalidNumbers:
        return "the numbers must be distinct, ascending and from 1 to 55";
    case StartResult::InvalidShuffle:
        return "the shuffle is not 0 or a selected number followed by the selected numbers in some order";
    default:
        return "a run is already in progress";
    }
}

void printCounts(const GenerationRun& run) {
    // The loop index picks both the stage and its name, so this order has to follow the values of
    // GenerationStage from 0 up.
    constexpr std::array<const char*, kGenerationStageCount> kNames{"Matrice", "Integrali", "Condizionate", "Ridotte"};
    for (int s = 0; s < kGenerationStageCount; ++s) {
        const auto stage = static_cast<GenerationStage>(s);
        std::printf("%s: %lld (%.3f s)\n", kNames[static_cast<std::size_t>(s)],
                    static_cast<long long>(run.count(stage)),
                    static_cast<double>(run.elapsedMicroseconds(stage)) / 1e6);
    }
}

void printShuffle(const std::vector<std::int64_t>& shuffled) {
    std::printf("NumeriMescolati:");
    for (std::size_t i = 0; i < shuffled.size(); ++i) {
        // A space precedes the first number and a comma the others, giving "NumeriMescolati:
        // 0,42,3", a list that can be passed back through --shuffle.
        std::printf("%s%lld", i == 0 ? " " : ",", static_cast<long long>(shuffled[i]));
    }
    std::printf("\n");
}

void printColumns(const ColumnBuffer& columns) {
    std::printf("ID;Num1;Num2;Num3;Num4;Num5\n");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ClsColonna c = columns.colonna(i);
        std::printf("%lld;%lld;%lld;%lld;%lld;%lld\n", static_cast<long long>(c.ID), static_cast<long long>(c.Num1),
                    static_cast<long long>(c.Num2), static_cast<long long>(c.Num3), static_cast<long long>(c.Num4),
                    static_cast<long long>(c.Num5));
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<CliOptions> options = parseCliOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << error << "\n" << kUsage;
        return 2;
    }
    // Without --seed the random source is built by its default constructor. A malformed command
    // line has already ended with exit code 2; a refused run ends with 1.
    GenerationRun run(options->seed ? RandomSource(*options->seed) : RandomSource());
    const StartResult started = run.start(options->input);
    if (started != StartResult::Started) {
        std::cerr << "refused: " << refusal(started) << "\n";
        return 1;
    }
    // The shuffle, counts and columns are read only after join returns, since the run must have
    // ended before its results are complete.
    run.join();
    printShuffle(run.NumeriMescolati());
    printCounts(run);
    if (options->printColumns) {
        printColumns(run.Ridotte());
    }
    return 0;
}
