/*
 * Answers the grid's requests for cells from two shared objects, the columns and the verification
 * outcome, reading both at each call and keeping no text of its own.
 */
#include "saved/SavedColumnsSource.h"

#include <limits>

SavedColumnsSource::SavedColumnsSource(std::shared_ptr<const userDB::SavedColumns> columns,
                                       std::shared_ptr<const Verification::Outcome> outcome)
    : m_columns(std::move(columns)), m_outcome(std::move(outcome)) {}

int SavedColumnsSource::rowCount() const {
    // A grid counts its rows in an int; no system the program builds comes near.
    return static_cast<int>(std::min<qsizetype>(m_columns->size(), std::numeric_limits<int>::max()));
}

QString SavedColumnsSource::cell(int row, int column) const {
    const auto index = static_cast<std::size_t>(row);
    switch (column) {
    case 0:
        return m_columns->valueText(row, 0) + u'\u00B0';
    // Grid columns 1 to 5 have the same index in valueText, where 0 is the column number.
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return m_columns->valueText(row, column);
    case 6:
        // The hits are empty until a verification fills them, so the index is checked first.
        return index < m_outcome->hits.size() ? QString::number(m_outcome->hits[index]) : QString();
    case 7:
        return index < m_outcome->extraHits.size() ? QString::number(m_outcome->extraHits[index]) : QString();
    default:
        return {};
    }
}
