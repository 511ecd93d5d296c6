#pragma once

#include <QString>
#include <QVariantMap>

#include <array>

#include "data/SS03_SISTEMI_MATRICE.h"
#include "data/SS04_MATRICE.h"

// The rules of the matrices page that need no widget: how its fields read and correct numbers, the guarantee
// filter of the matrix list, the name of a new matrix and the records kept as row tags. Safe on any thread.
namespace MatrixRules {

// The five positions of one matrix column, in column order.
using Positions = std::array<qint64, 5>;

// The whole number of a text: its leading number (0 when there is none) truncated toward zero, held within the
// 64-bit range ("7.9" gives 7, "-0.5" gives 0, "1e30" gives the largest whole number).
qint64 wholeNumber(const QString& text);

// A guarantee field after it loses the focus: its whole number held within 1 to 5.
qint64 clampGuarantee(const QString& text);

// A position field after it loses the focus: its whole number raised to 1, then lowered to the total of numbers.
// With a total below 1 the field takes the total itself.
qint64 clampPosition(const QString& text, qint64 totalNumbers);

// Whether every position lies within 1 to the total of numbers.
bool inRange(const Positions& positions, qint64 totalNumbers);

// Whether two positions of the column are equal.
bool hasRepeats(const Positions& positions);

// The filter of the matrix list for the ticked guarantee boxes ("Garanzia del" 2, 3 and 4): empty when none is
// ticked, otherwise "where (SS03_GARANZIA_DEL = 2 or SS03_GARANZIA_DEL = 4 )" and the like.
QString guaranteeClause(bool garanzia2, bool garanzia3, bool garanzia4);

// The name of a new matrix after the highest stored identifier (-1 when there is none): "Sistema n.13" after 12.
QString proposedMatrixName(qint64 highestId);

// The record that the row tags of the matrix list hold.
SS03_SISTEMI_MATRICE matrixFromTag(const QVariantMap& tag);
// The five positions of a column record, in column order.
Positions positionsOf(const SS04_MATRICE& colonna);
// Writes the five positions into the column record, in column order.
void setPositions(SS04_MATRICE& colonna, const Positions& positions);

} // namespace MatrixRules
