#pragma once

#include "RunState.h"

// The work of each stage, run on the worker thread. Each tests the stop flag before every column it produces or
// examines and answers false when it ended on a stop (its result then holds what was made so far), true when done.
namespace Stages {

// Counts the position patterns of N numbers; the matrix itself is never stored.
bool runMatrice(RunState& state);

// Maps every position pattern, in lexicographic order, onto the shuffled numbers.
bool runIntegrali(RunState& state);

// Keeps the integral columns that pass every active condition, in their order.
bool runCondizionate(RunState& state);

// Reduces the conditioned columns greedily under the run's guarantee, after the seed columns of an unconditioned run.
bool runRidotte(RunState& state);

} // namespace Stages
