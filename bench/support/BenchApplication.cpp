/*
 * Creates the QApplication before the benchmark library reads the command line, so Qt takes its
 * own arguments out of argv first; app outlives tearDown because it is destroyed on return.
 */
#include "BenchApplication.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace BenchApplication {

int run(int argc, char** argv, const std::function<void()>& setUp, const std::function<void()>& tearDown) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown)
        tearDown();
    return 0;
}

} // namespace BenchApplication
