#include "ColumnBuffer.h"

void ColumnBuffer::reset(std::size_t capacity) {
    m_size.store(0, std::memory_order_release);
    if (capacity != m_capacity) {
        // Left uninitialised: pages the stage never writes are never touched, so a small result stays small.
        m_columns = capacity > 0 ? std::make_unique_for_overwrite<PackedColumn[]>(capacity) : nullptr;
        m_capacity = capacity;
    }
}
