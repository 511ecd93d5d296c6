#pragma once

#include "ColumnBuffer.h"
#include "EngineLog.h"
#include "GenerationInput.h"
#include "GenerationStage.h"
#include "MatrixView.h"
#include "RandomSource.h"
#include "RunState.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// One system generation: the position matrix, the integral, conditioned and reduced systems, built one stage after
// the other on a worker thread from a snapshot of the inputs. The object keeps the four results between runs, as the
// creation panel does, so that a run with nothing changed redoes only the reduction.
//
// The stages always run in the same order, so one worker runs all four: a stage hands over to the next at once,
// without waiting for a poll, and raises its own done flag as it ends, which is all the poller needs to show each
// stage's end. A stop seen between two stages keeps the next one from beginning.
//
// Threads: the object is owned and driven by one thread (the main thread): start, join, the accessors and the
// destructor are called there; stop may also be called from any other thread. While the worker runs, the progress
// accessors (isDone, count, progress, elapsed*, bFerma, isRunning) may be polled at any time, as a 300 ms timer
// does: every value they give is published with release/acquire. Read a result's columns once its stage isDone or
// after join(); a stopped run leaves each result holding a consistent prefix of what a complete run would have
// made. The destructor stops and joins the worker; the worker is never killed.
class GenerationRun {
public:
    // Microseconds of a monotonic clock; called from both threads.
    using MicrosecondClock = std::function<std::int64_t()>;

    explicit GenerationRun(RandomSource random = RandomSource(), EngineLog log = {}, MicrosecondClock clock = {});
    ~GenerationRun();
    GenerationRun(const GenerationRun&) = delete;
    GenerationRun& operator=(const GenerationRun&) = delete;

    // Starts a run on a new worker thread. Refused (and nothing changed) while a run is in progress or when the
    // input is unusable (see validateInput); a finished worker is joined first.
    // The first three results are kept only when the input says nothing changed and they were completed from the
    // same numbers: "nothing changed" alone could pair results of another selection with this one, and the reduction
    // would then read shuffled positions that the current selection does not have. Otherwise all four results are
    // emptied and, when the input brings no NumeriMescolati, the selection is shuffled here, on the calling thread:
    // the shuffle is part of the snapshot the worker reads, and the random source has one owner.
    [[nodiscard]] StartResult start(GenerationInput input);

    // Asks the worker to end before its next column (the "Ferma" button). bFerma stays set until the next start.
    void stop();

    // Waits for the worker to end; returns at once when there is none.
    void join();

    // True from start until the worker has ended (done or stopped), even if not yet joined.
    bool isRunning() const;

    bool bFerma() const { return m_state.bFerma.load(std::memory_order_acquire); }

    // The stage's done flag (bFineElabMatrice, bFineElabIntegrali, bFineElabCondizionate, bFineElabRidotte).
    bool isDone(GenerationStage stage) const;

    // How many columns the stage's result holds so far.
    std::int64_t count(GenerationStage stage) const;

    // The stage's progress counter: columns made (Matrice), matrix columns mapped (Integrali, iCurrIntegr),
    // integral columns examined (Condizionate, iCurrCond), candidates taken up (Ridotte, iCurrRid).
    std::int64_t progress(GenerationStage stage) const;

    // Time spent by the stage, frozen when it ends; the integral stage counts from the start of the matrix stage.
    // 0 for a stage that has not started.
    std::int64_t elapsedMicroseconds(GenerationStage stage) const;
    std::int64_t elapsedSeconds(GenerationStage stage) const { return elapsedMicroseconds(stage) / 1'000'000; }

    // The results. Integrali, Condizionate and Ridotte number their columns from 1; the matrix from 0.
    MatrixView Matrice() const;
    const ColumnBuffer& Integrali() const { return m_state.Integrali; }
    const ColumnBuffer& Condizionate() const { return m_state.Condizionate; }
    const ColumnBuffer& Ridotte() const { return *m_state.Ridotte; }
    // The reduced system of the latest run, to keep beyond the next start, which gives the next run a new buffer.
    std::shared_ptr<const ColumnBuffer> sharedRidotte() const { return m_state.Ridotte; }

    // The shuffled numbers of the kept integral system (element 0 unused as a position).
    const std::vector<std::int64_t>& NumeriMescolati() const { return m_state.NumeriMescolati; }

private:
    void work();
    bool runStage(GenerationStage stage);
    std::int64_t now() const;

    RandomSource m_random;
    MicrosecondClock m_clock;
    RunState m_state;
    std::array<std::atomic<std::int64_t>, kGenerationStageCount> m_stageOrigin{};
    std::array<std::atomic<std::int64_t>, kGenerationStageCount> m_stageEnd{};
    std::atomic<bool> m_finished{true};
    // The numbers whose first three stages completed; a run with nothing changed may reuse them. The worker raises
    // m_baseComplete; start reads it only once the worker has been joined, so it needs no atomic.
    std::vector<std::int64_t> m_baseNumbers;
    bool m_baseComplete = false;
    std::thread m_worker;
};
