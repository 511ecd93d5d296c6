/*
 * Gives the engine tests their common ground: selections, run inputs, a way to run to completion
 * and plain records to compare. A test typically builds a selection and a shuffle, wraps them in a
 * GenerationInput, passes that to runToEnd and then reads the run's buffers through records. The
 * recorder stands beside this path and keeps the trace lines, guarded by a mutex because a run
 * writes them from its worker thread.
 */
#pragma once

#include "engine/ColumnBuffer.h"
#include "engine/EngineLog.h"
#include "engine/GenerationInput.h"
#include "engine/GenerationRun.h"
#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The numbers 1..n, ascending.
inline std::vector<std::int64_t> firstNumbers(int n) {
    std::vector<std::int64_t> numbers;
    for (int i = 1; i <= n; ++i) {
        numbers.push_back(i);
    }
    return numbers;
}

// The shuffle that leaves the selection in ascending order: position p holds the p-th selected number.
inline std::vector<std::int64_t> identityShuffle(const std::vector<std::int64_t>& numeri) {
    return boardSelection(numeri);
}

// An empty shuffled makes the run draw its own shuffle. The conditions and the conditioned flag
// keep their defaults.
inline GenerationInput unconditionedInput(std::vector<std::int64_t> numeri, std::vector<std::int64_t> shuffled,
                                          std::int64_t iGaranziaRidotto) {
    GenerationInput input;
    input.numeri = std::move(numeri);
    input.NumeriMescolati = std::move(shuffled);
    input.iGaranziaRidotto = iGaranziaRidotto;
    return input;
}

inline std::vector<ClsColonna> records(const ColumnBuffer& buffer) {
    std::vector<ClsColonna> columns;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        columns.push_back(buffer.colonna(i));
    }
    return columns;
}

// Starts a run and waits for its end.
inline void runToEnd(GenerationRun& run, GenerationInput input) {
    // The input is taken by value, so a caller can change its own copy and start again.
    ASSERT_EQ(run.start(std::move(input)), StartResult::Started);
    run.join();
}

// Collects the engine's trace lines from any thread.
class LogRecorder {
public:
    EngineLog sink() {
        // The sink holds a bare pointer to this recorder, so the recorder must outlive the run
        // that uses it; the tests declare it first.
        return [this](const std::string& line) {
            const std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
        };
    }
    std::vector<std::string> lines() const {
        const std::lock_guard lock(m_mutex);
        // Returns a copy made under the lock, so the caller can read it while lines still arrive.
        return m_lines;
    }
    std::int64_t countStartingWith(const std::string& prefix) const {
        const std::lock_guard lock(m_mutex);
        return std::count_if(m_lines.begin(), m_lines.end(),
                             [&prefix](const std::string& line) { return line.starts_with(prefix); });
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};
