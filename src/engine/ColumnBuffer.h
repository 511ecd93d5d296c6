#pragma once

#include "ClsColonna.h"
#include "PackedColumn.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// One stage result: a fixed-capacity array of packed columns with one writer (the run's worker) and any number of
// readers. The writer stores a column and then publishes the new size (release); a reader that loads the size
// (acquire) may read every column below it, so a partial result is always consistent. Identifiers are not stored:
// the column at index i has ID i + 1, as the stage results number their columns.
class ColumnBuffer {
public:
    ColumnBuffer() = default;
    ColumnBuffer(const ColumnBuffer&) = delete;
    ColumnBuffer& operator=(const ColumnBuffer&) = delete;

    // Empties the buffer and makes room for `capacity` columns. Only while no worker writes to it.
    void reset(std::size_t capacity);

    // Appends one column; the caller never exceeds the capacity. Writer thread only.
    void append(PackedColumn column) {
        const std::size_t index = m_size.load(std::memory_order_relaxed);
        m_columns[index] = column;
        m_size.store(index + 1, std::memory_order_release);
    }

    // The published number of columns. Any thread.
    std::size_t size() const { return m_size.load(std::memory_order_acquire); }
    bool empty() const { return size() == 0; }
    std::size_t capacity() const { return m_capacity; }

    // The column at an index below size(). Any thread.
    PackedColumn operator[](std::size_t index) const { return m_columns[index]; }

    // The column at an index below size() as a record, with ID index + 1.
    ClsColonna colonna(std::size_t index) const {
        return toClsColonna(m_columns[index], static_cast<std::int64_t>(index) + 1);
    }

private:
    std::unique_ptr<PackedColumn[]> m_columns;
    std::size_t m_capacity = 0;
    std::atomic<std::size_t> m_size{0};
};
