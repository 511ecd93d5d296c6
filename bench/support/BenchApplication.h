#pragma once

#include <functional>

// The main of a benchmark program whose benchmarks build widgets. Main thread only.
namespace BenchApplication {

// Runs the benchmarks named on the command line inside a QApplication, on the off-screen platform unless
// QT_QPA_PLATFORM names another. setUp runs once the application exists, before the first benchmark; tearDown after
// the last one, while the application still exists (the place to close what the benchmarks left open). Returns the
// program's exit code.
int run(int argc, char** argv, const std::function<void()>& setUp = {}, const std::function<void()>& tearDown = {});

} // namespace BenchApplication
