/*
 * Runs the four generation stages in order on one worker thread while other code watches counts,
 * progress and times. start checks the input, prepares the shared RunState and launches work,
 * which passes each stage that must run to Stages through runStage. stop only raises a flag, and
 * join waits for the worker. The flags, counters and time marks are atomics, but m_worker is not,
 * so start, join and isRunning belong to one thread.
 */
#include "GenerationRun.h"

#include "Combinatorics.h"
#include "GuaranteeReduction.h"
#include "Stages.h"

#include <chrono>

namespace {

// Marks a stage time not taken yet, so the clock must not return -1 as a reading.
constexpr std::int64_t kNotYet = -1;

constexpr std::array<const char*, kGenerationStageCount> kThreadNames{"thrMatrice", "thrIntegrali", "thrCondizionate",
                                                                      "thrRidotte"};

std::size_t index(GenerationStage stage) {
    return static_cast<std::size_t>(stage);
}

std::int64_t steadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

GenerationRun::GenerationRun(RandomSource random, EngineLog log, MicrosecondClock clock)
    : m_random(std::move(random)), m_clock(clock ? std::move(clock) : MicrosecondClock(steadyMicroseconds)) {
    m_state.log = std::move(log);
    for (std::size_t s = 0; s < kGenerationStageCount; ++s) {
        m_stageOrigin[s].store(kNotYet);
        m_stageEnd[s].store(kNotYet);
    }
}

// The worker uses this object's members, so it has to end before they are destroyed; stopping
// first shortens the wait.
GenerationRun::~GenerationRun() {
    stop();
    join();
}

StartResult GenerationRun::start(GenerationInput input) {
    if (isRunning()) {
        return StartResult::AlreadyRunning;
    }
    // A worker that has finished is still joinable, and assigning a new thread over it would end
    // the program. The join also makes its plain writes, such as m_baseComplete, visible here.
    join();
    // Checked before any result is touched, so a refused start leaves the previous run's results
    // in place.
    const StartResult verdict = validateInput(input);
    if (verdict != StartResult::Started) {
        return verdict;
    }
    RunState& s = m_state;
    // Earlier results are kept only when a run got through the conditioned stage with the same
    // numbers; otherwise all is rebuilt, even if the caller reports no change.
    const bool reuse = !input.bSistemaDaRiElaborare && m_baseComplete && m_baseNumbers == input.numeri;
    s.bFerma.store(false);
    for (std::size_t stage = 0; stage < kGenerationStageCount; ++stage) {
        s.done[stage].store(false);
        m_stageOrigin[stage].store(kNotYet);
        m_stageEnd[stage].store(kNotYet);
    }
    if (!reuse) {
        m_baseComplete = false;
        m_baseNumbers = input.numeri;
        s.n = static_cast<int>(input.numeri.size());
        s.NumeriMescolati = input.NumeriMescolati.empty()
                                ? MescolaNumeriSelezionati(boardSelection(input.numeri), m_random, s.log)
                                : std::move(input.NumeriMescolati);
        // One slot for each set of five out of n: 10 numbers give 252.
        const auto columns = static_cast<std::size_t>(Combinatorics::binomial(s.n, 5));
        s.matriceCount.store(0);
        s.Integrali.reset(columns);
        s.Condizionate.reset(columns);
        s.iCurrCond.store(0);
    }
    // Kept conditioned columns are already final, so their count is enough; for a rebuild only the
    // capacity is known yet.
    const std::size_t candidates = reuse ? s.Condizionate.size() : s.Condizionate.capacity();
    // A new buffer rather than a reset one, so whoever still shares the earlier pointer keeps its
    // columns.
    s.Ridotte = std::make_shared<ColumnBuffer>();
    s.Ridotte->reset(GuaranteeReduction::kSeedColumns.size() + candidates);
    s.iCurrRid.store(0);
    s.recompute = !reuse;
    s.conditions = std::move(input.conditions);
    s.bIsCondizionato = input.bIsCondizionato;
    s.iGaranziaRidotto = input.iGaranziaRidotto;
    // Cleared before the thread starts; cleared later, it could wipe out the true that a quick
    // worker had already stored.
    m_finished.store(false);
    m_worker = std::thread([this] { work(); });
    return StartResult::Started;
}

void GenerationRun::stop() {
    m_state.bFerma.store(true, std::memory_order_release);
}

void GenerationRun::join() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

bool GenerationRun::isRunning() const {
    return m_worker.joinable() && !m_finished.load(std::memory_order_acquire);
}

void GenerationRun::work() {
    for (std::size_t s = 0; s < kGenerationStageCount; ++s) {
        const auto stage = static_cast<GenerationStage>(s);
        // A stop that comes between two stages wins: the next stage does not begin.
        if (m_state.stopRequested()) {
            break;
        }
        // The integral stage is timed from the start of the matrix stage, so its time includes
        // both.
        const std::int64_t origin =
            stage == GenerationStage::Integrali ? m_stageOrigin[index(GenerationStage::Matrice)].load() : now();
        m_stageOrigin[s].store(origin, std::memory_order_release);
        if (m_state.log) {
            m_state.log(kThreadNames[s]);
        }
        const bool kept = stage != GenerationStage::Ridotte && !m_state.recompute;
        const bool completed = kept || runStage(stage);
        // Stored before the done flag, so a reader that sees the stage done also finds its end
        // time. A stopped stage gets an end but no done flag.
        m_stageEnd[s].store(now(), std::memory_order_release);
        if (!completed) {
            break;
        }
        if (stage == GenerationStage::Condizionate) {
            m_baseComplete = true;
        }
        m_state.done[s].store(true, std::memory_order_release);
    }
    m_finished.store(true, std::memory_order_release);
}

bool GenerationRun::runStage(GenerationStage stage) {
    switch (stage) {
    case GenerationStage::Matrice:
        return Stages::runMatrice(m_state);
    case GenerationStage::Integrali:
        return Stages::runIntegrali(m_state);
    case GenerationStage::Condizionate:
        return Stages::runCondizionate(m_state);
    case GenerationStage::Ridotte:
        return Stages::runRidotte(m_state);
    }
    return false;
}

std::int64_t GenerationRun::now() const {
    return m_clock();
}

bool GenerationRun::isDone(GenerationStage stage) const {
    return m_state.done[index(stage)].load(std::memory_order_acquire);
}

std::int64_t GenerationRun::count(GenerationStage stage) const {
    switch (stage) {
    case GenerationStage::Matrice:
        return m_state.matriceCount.load(std::memory_order_acquire);
    case GenerationStage::Integrali:
        return static_cast<std::int64_t>(m_state.Integrali.size());
    case GenerationStage::Condizionate:
        return static_cast<std::int64_t>(m_state.Condizionate.size());
    case GenerationStage::Ridotte:
        return static_cast<std::int64_t>(m_state.Ridotte->size());
    }
    return 0;
}

std::int64_t GenerationRun::progress(GenerationStage stage) const {
    switch (stage) {
    case GenerationStage::Condizionate:
        return m_state.iCurrCond.load(std::memory_order_acquire);
    case GenerationStage::Ridotte:
        return m_state.iCurrRid.load(std::memory_order_acquire);
    default:
        return count(stage);
    }
}

std::int64_t GenerationRun::elapsedMicroseconds(GenerationStage stage) const {
    const std::int64_t origin = m_stageOrigin[index(stage)].load(std::memory_order_acquire);
    if (origin == kNotYet) {
        return 0;
    }
    const std::int64_t end = m_stageEnd[index(stage)].load(std::memory_order_acquire);
    // With origin 1000 and no end yet, a clock at 4500 gives 3500; an end of 6000 then fixes the
    // result at 5000.
    return (end == kNotYet ? now() : end) - origin;
}

MatrixView GenerationRun::Matrice() const {
    return MatrixView(m_state.n, static_cast<std::size_t>(m_state.matriceCount.load(std::memory_order_acquire)));
}
