/*
 * Turns a shared list of columns into grid rows on demand. Both public constructors wrap their
 * list in a function from an index to five numbers and hand it, with the count, to the private
 * constructor; cell() calls that function for the number columns. The function keeps its own share
 * of the list, so the rows stay readable after the page lets go of it.
 */
#include "matrices/MatrixColumnsSource.h"

#include <algorithm>
#include <limits>

// The size is read from the list at once, so the pointer must not be null.
MatrixColumnsSource::MatrixColumnsSource(std::shared_ptr<const std::vector<SS04_MATRICE>> columns)
    : MatrixColumnsSource(columns->size(),
                          [columns](std::size_t index) { return MatrixRules::positionsOf((*columns)[index]); }) {}

MatrixColumnsSource::MatrixColumnsSource(std::shared_ptr<const MatrixDevelopment::Development> development)
    : MatrixColumnsSource(development->columns.size(), [development](std::size_t index) {
          const std::array<int, 5>& numbers = development->columns[index];
          return MatrixRules::Positions{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
      }) {}

MatrixColumnsSource::MatrixColumnsSource(std::size_t count, Numbers numbers)
    : m_count(count), m_numbers(std::move(numbers)) {}

int MatrixColumnsSource::rowCount() const {
    // A grid counts its rows in an int; no matrix comes near.
    return static_cast<int>(std::min<std::size_t>(m_count, std::numeric_limits<int>::max()));
}

QString MatrixColumnsSource::cell(int row, int column) const {
    if (column == 0)
        return QString::number(row + 1) + u'\u00B0';
    if (column < 1 || column > 5)
        return {};
    // The row goes unchecked into the list's index, so it must lie below the count.
    const MatrixRules::Positions numbers = m_numbers(static_cast<std::size_t>(row));
    return QString::number(numbers[static_cast<std::size_t>(column - 1)]);
}
