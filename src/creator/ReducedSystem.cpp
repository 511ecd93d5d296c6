/*
 * Presents columns from either of two sources, a run's buffer or a saved system, through one size
 * and one indexed read. Both assign methods clear first, so at most one pointer is set and a null
 * argument leaves the system empty.
 */
#include "creator/ReducedSystem.h"

#include "engine/ColumnBuffer.h"

ClsColonna ReducedSystem::colonna(qsizetype index) const {
    if (m_saved)
        return ClsColonna::withValues(m_saved->columnNumber(index), m_saved->numbers(index));
    return m_run->colonna(static_cast<std::size_t>(index));
}

void ReducedSystem::clear() {
    *this = ReducedSystem();
}

void ReducedSystem::assignRun(std::shared_ptr<const ColumnBuffer> columns, bool complete, SS01_SISTEMI header) {
    clear();
    if (!columns)
        return;
    // The size is read before the move below empties the pointer.
    m_size = static_cast<qsizetype>(columns->size());
    m_run = std::move(columns);
    m_origin = complete ? Origin::CompleteRun : Origin::StoppedRun;
    m_header = std::move(header);
}

void ReducedSystem::assignSaved(std::shared_ptr<const userDB::SavedColumns> columns) {
    clear();
    if (!columns)
        return;
    m_size = columns->size();
    m_saved = std::move(columns);
    m_origin = Origin::SavedSystem;
}
