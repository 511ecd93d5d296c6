#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace userDB {

// The columns of one saved system packed for lists of millions of columns: each column takes nine bytes, its
// number within the system and its five numbers 1 to 55, in the order in which they are stored. Filled by
// userDB::readSystemColumns for the pages that show, verify and print a saved system.
class SavedColumns {
public:
    using Numbers = std::array<quint8, 5>;

    qsizetype size() const { return static_cast<qsizetype>(m_columnNumbers.size()); }
    bool isEmpty() const { return m_columnNumbers.empty(); }
    // The stored column number (SS02_NCOL) of the column at index 0..size()-1.
    qint32 columnNumber(qsizetype index) const { return m_columnNumbers[static_cast<size_t>(index)]; }
    // The five numbers of the column at index 0..size()-1.
    const Numbers& numbers(qsizetype index) const { return m_numbers[static_cast<size_t>(index)]; }

    void reserve(qsizetype count);
    void append(qint32 columnNumber, const Numbers& numbers);

private:
    std::vector<qint32> m_columnNumbers;
    std::vector<Numbers> m_numbers;
};

} // namespace userDB
