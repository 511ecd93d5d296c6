#pragma once

#include "ColumnBuffer.h"
#include "EngineLog.h"
#include "GenerationStage.h"
#include "RunConditions.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// What a run's worker shares with the thread that polls it. The snapshot part is written only while no worker runs
// and is read-only for the worker; the rest is published through atomics and the column buffers.
struct RunState {
    // Snapshot of the run's inputs.
    int n = 0;
    std::vector<std::int64_t> NumeriMescolati;
    RunConditions conditions;
    bool bIsCondizionato = false;
    std::int64_t iGaranziaRidotto = 0;
    bool recompute = true; // false: the first three stages keep the results of the last complete run
    EngineLog log;

    // Published by the worker (and bFerma by the caller).
    std::atomic<bool> bFerma{false};
    std::array<std::atomic<bool>, kGenerationStageCount> done{};
    std::atomic<std::int64_t> matriceCount{0};
    std::atomic<std::int64_t> iCurrCond{0};
    std::atomic<std::int64_t> iCurrRid{0};
    ColumnBuffer Integrali;
    ColumnBuffer Condizionate;
    // A new buffer for every run, so that whoever kept the previous run's reduced system keeps it intact.
    std::shared_ptr<ColumnBuffer> Ridotte = std::make_shared<ColumnBuffer>();

    bool stopRequested() const { return bFerma.load(std::memory_order_relaxed); }
};
