#pragma once

#include <functional>
#include <string>

// Where the engine writes its trace lines (the program wires it to the debug log). It may be called from the run's
// worker thread as well as from the thread that starts the run, so it must be safe to call from any thread.
// An empty function drops the lines.
using EngineLog = std::function<void(const std::string& line)>;
