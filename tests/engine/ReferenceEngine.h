#pragma once

#include "engine/ClsColonna.h"
#include "engine/RunConditions.h"

#include <cstdint>
#include <vector>

// A slow, literal rendering of the four stages on arrays of records, written without the engine's shortcuts
// (no packed columns, no covered-subset set, seeds derived from the square rather than from the engine's table),
// for comparing with the engine on small selections.
struct ReferenceSystem {
    std::vector<ClsColonna> Matrice;
    std::vector<ClsColonna> Integrali;
    std::vector<ClsColonna> Condizionate;
    std::vector<ClsColonna> Ridotte;
};

// N is NumeriMescolati's size less one.
ReferenceSystem referenceRun(const std::vector<std::int64_t>& NumeriMescolati, const RunConditions& conditions,
                             bool bIsCondizionato, std::int64_t iGaranziaRidotto);

// The conditioned stage's tests applied to one column, one after the other, as the filter describes them.
bool referencePasses(const ClsColonna& column, const RunConditions& r);

// The reduced stage alone: seeds (for an unconditioned run and k below 5), then the greedy pass that compares each
// candidate with every kept column.
std::vector<ClsColonna> referenceReduction(const std::vector<ClsColonna>& Condizionate,
                                           const std::vector<std::int64_t>& NumeriMescolati, bool bIsCondizionato,
                                           std::int64_t iGaranziaRidotto);
