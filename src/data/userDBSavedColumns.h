#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

namespace userDB {

// The columns of one saved system packed for lists of millions of columns, every value exactly as stored: any 64-bit
// integer, not only the numbers 1 to 55 that a draw holds. A column takes nine bytes, its number within the system in
// 32 bits and each of its five numbers in a byte, which holds 0 to 254. A column with a value that does not fit its
// place (a negative or larger number, a column number beyond 32 bits: only an edited file holds one) marks that place
// and keeps its exact values aside, 56 bytes more for that column alone. A value stored as a text, a NULL or a real
// is held as the integer the database reads it as, which every use of the numbers takes; where that integer hides
// what is stored, the database's own text of the value is kept aside too, for the grid that shows the columns as
// stored. Filled by userDB::readSystemColumns for the pages that show, verify, export, print and restore a saved
// system.
class SavedColumns {
public:
    using Numbers = std::array<qint64, 5>;
    // The numbers a draw holds.
    static constexpr qint64 kLowestNumber = 1;
    static constexpr qint64 kHighestNumber = 55;

    qsizetype size() const { return static_cast<qsizetype>(m_columnNumbers.size()); }
    bool isEmpty() const { return m_columnNumbers.empty(); }
    // The stored column number (SS02_NCOL) of the column at index 0..size()-1.
    qint64 columnNumber(qsizetype index) const;
    // The five numbers of the column at index 0..size()-1, as stored and in the order stored.
    Numbers numbers(qsizetype index) const;
    // The text the grid shows for a value of the column at index 0..size()-1, place 0 being its column number and 1
    // to 5 its numbers: the database's own text kept for the value (empty for a NULL), else its number.
    QString valueText(qsizetype index, int place) const;
    // The numbers from 1 to 55 that the column at index 0..size()-1 holds, as the bits 1 to 55 of a set: what a draw
    // can hit. A number outside 1 to 55 has no bit. Read straight from the packed column, and inline, as a
    // verification reads it for each of millions of columns.
    std::uint64_t numbersOfTheGame(qsizetype index) const {
        // Without a branch: a packed number below 64 sets its bit, and the bits of 0 and of 56 to 63 are cleared
        // after; the place of a number kept aside is marked 255, which sets none.
        std::uint64_t set = 0;
        for (const quint8 number : m_numbers[static_cast<size_t>(index)])
            set |= std::uint64_t{number < 64} << (number & 63);
        return set & kNumbersOfTheGame;
    }

    void reserve(qsizetype count);
    void append(qint64 columnNumber, const Numbers& numbers);
    // Keeps the database's text of the value at that place (0 the column number, 1 to 5 a number) of the column
    // appended last, whose number does not show how it is stored. Places of one column in ascending order.
    void keepStoredText(int place, const QString& text);
    // Gives back the room that a reserve for more columns than were appended holds.
    void shrinkToFit();

private:
    using PackedNumbers = std::array<quint8, 5>;
    // The bits 1 to 55.
    static constexpr std::uint64_t kNumbersOfTheGame =
        ((std::uint64_t{1} << (kHighestNumber + 1)) - 1) & ~std::uint64_t{1};
    // A column whose values do not all fit their places, at its index.
    struct ExactColumn {
        qsizetype index;
        qint64 columnNumber;
        Numbers numbers;
    };
    const ExactColumn& exactColumn(qsizetype index) const;
    // A value whose number does not show how it is stored, at its index and place.
    struct StoredText {
        qsizetype index;
        int place;
        QString text;
    };

    std::vector<qint32> m_columnNumbers;
    std::vector<PackedNumbers> m_numbers;
    // In ascending index, as the columns are appended.
    std::vector<ExactColumn> m_exact;
    // In ascending index and place, as the columns are appended.
    std::vector<StoredText> m_texts;
};

} // namespace userDB
