#pragma once

#include "RunConditions.h"

#include <cstdint>
#include <vector>

// Everything a generation run reads, copied on the main thread when the run starts; the worker never looks at the
// panel. Plain values only.
struct GenerationInput {
    // The selected numbers, ascending, each from 1 to 55; their count is N. A run needs at least five.
    std::vector<std::int64_t> numeri;

    // The shuffled numbers for the integral stage: element 0 holds 0 or a copy of one of the others, elements 1..N
    // the selected numbers in shuffled order. Left empty, the run draws them with MescolaNumeriSelezionati.
    std::vector<std::int64_t> NumeriMescolati;

    // The conditions and number groups of the conditioned stage.
    RunConditions conditions;

    // Whether any filter condition box was on when the run started; only an unconditioned run gets seed columns.
    bool bIsCondizionato = false;

    // The row of the reduction pop-up: 0..3 for the guarantees 5, 4, 3, 2, -1 for no row.
    std::int64_t iGaranziaRidotto = 0;

    // False when nothing changed since the last complete run: the first three stages then keep their results (and
    // their shuffle) and only the reduced stage runs again.
    bool bSistemaDaRiElaborare = true;
};

// Why a run did or did not start.
enum class StartResult {
    Started,
    AlreadyRunning, // a run is still in progress
    TooFewNumbers,  // fewer than five numbers selected
    InvalidNumbers, // more than 55 numbers, a number outside 1..55, or not strictly ascending
    InvalidShuffle, // NumeriMescolati given but not a shuffle of the selected numbers
};

// Checks the selected numbers and, when given, the shuffled numbers. Started means the input is usable.
// A run with fewer than five numbers has no column to make, and a number outside 1..55 or a shuffle that is not a
// permutation of the selection would index outside the engine's tables, so such inputs are refused up front rather
// than run.
StartResult validateInput(const GenerationInput& input);
