#pragma once

#include <QString>

#include <array>
#include <vector>

#include "data/SS01_SISTEMI.h"
#include "matrices/MatrixRules.h"

// Developing a matrix onto chosen numbers and turning a development into a saved system. Safe on any thread.
namespace MatrixDevelopment {

// One matrix developed onto N chosen numbers.
struct Development {
    std::vector<int> numbers;                // the chosen numbers, ascending
    std::vector<std::array<int, 5>> columns; // the developed columns, in matrix order, positions unsorted
    qint64 skipped = 0;                      // matrix columns with a position outside 1 to N, left out
    QString matrixName;                      // the matrix's "Nome" field as it stood
    QString guarantee;                       // the matrix's "Garanzia del" field as it stood
};

// Replaces each position p of every matrix column by the p-th smallest chosen number (numbers ascending). A
// column holding a position outside 1 to the count of numbers has no development and is counted in skipped.
Development develop(const std::vector<MatrixRules::Positions>& matrix, const std::vector<int>& numbers);
// The same for the matrix's stored rows, read in place: a matrix of millions of columns is not copied first.
Development developRows(const std::vector<SS04_MATRICE>& matrix, const std::vector<int>& numbers);

// count distinct numbers from 1 to 55 drawn at random with mFunz::RandomNumber, ascending. count must lie within
// 1 to 55.
std::vector<int> drawNumbers(int count);

// The guarantee of a saved system for a matrix's "Garanzia del" text: its leading number when it is exactly 2, 3, 4
// or 5, with that guarantee's place in the creation page's list (0 for 5 down to 3 for 2); otherwise none (-1, 0).
struct Guarantee {
    qint64 index = -1;
    qint64 value = 0;
};
Guarantee guaranteeOf(const QString& garanziaDel);

// The header of the saved system that stores a development: its numbers ("3,8,17,25,40,51") and their count, the
// count of developed columns, the guarantee of the matrix, every filter off with the creation page's default
// bounds, the name and the day.
SS01_SISTEMI savedSystemHeader(const Development& development, const QString& name, const DateTime& day);

} // namespace MatrixDevelopment
