/*
 * Serves pages of columns from a shared system in memory; a null system counts as empty, so read()
 * never reaches into it.
 */
#include "printing/PrintColumns.h"

#include <algorithm>

PrintColumnsInMemory::PrintColumnsInMemory(std::shared_ptr<const userDB::SavedColumns> columns)
    : m_columns(std::move(columns)) {}

qint64 PrintColumnsInMemory::count() {
    return m_columns ? m_columns->size() : 0;
}

bool PrintColumnsInMemory::read(qint64 from, qint64 max, std::vector<ClsColonna>& out) {
    out.clear();
    // Of 10 columns, from 8 with max 5 gives positions 8 and 9.
    const qint64 end = std::min(count(), from + max);
    for (qint64 index = std::max<qint64>(from, 0); index < end; ++index)
        out.push_back(ClsColonna::withValues(m_columns->columnNumber(index), m_columns->numbers(index)));
    return true;
}
