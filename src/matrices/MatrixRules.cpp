/*
 * Turns the text of the page's fields into bounded whole numbers, checks columns, and converts
 * between records and plain positions. Both clamp functions go through wholeNumber(), which yields
 * a valid 64-bit value for whatever number the text gives, so they need to apply only their own
 * bounds. The functions keep no state, so they can be called in any order.
 */
#include "matrices/MatrixRules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace MatrixRules {

qint64 wholeNumber(const QString& text) {
    const double value = std::trunc(Text::Val(text));
    // Compared as reals first: converting a real beyond the 64-bit range is undefined.
    constexpr double kLowest = static_cast<double>(std::numeric_limits<qint64>::min());
    // The largest 64-bit value has no exact double and rounds up to 2^63, one too many. The test
    // below therefore uses >=, as a value equal to this bound would not fit either.
    constexpr double kHighest = static_cast<double>(std::numeric_limits<qint64>::max());
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(value))
        return 0;
    if (value <= kLowest)
        return std::numeric_limits<qint64>::min();
    if (value >= kHighest)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(value);
}

qint64 clampGuarantee(const QString& text) {
    return std::clamp<qint64>(wholeNumber(text), 1, 5);
}

qint64 clampPosition(const QString& text, qint64 totalNumbers) {
    // Raising comes before lowering so that the total has the last word: with a total of 6, "9"
    // gives 6 and "-2" gives 1; with a total of 0, both give 0. std::clamp would not do here, as
    // it requires the low bound not to exceed the high one.
    const qint64 value = std::max<qint64>(wholeNumber(text), 1);
    return std::min(value, totalNumbers);
}

// With a total below 1 no position can pass, so the answer is false for every column.
bool inRange(const Positions& positions, qint64 totalNumbers) {
    return std::all_of(positions.begin(), positions.end(),
                       [totalNumbers](qint64 p) { return p >= 1 && p <= totalNumbers; });
}

bool hasRepeats(const Positions& positions) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
        for (std::size_t j = i + 1; j < positions.size(); ++j) {
            if (positions[i] == positions[j])
                return true;
        }
    }
    return false;
}

QString guaranteeClause(bool garanzia2, bool garanzia3, bool garanzia4) {
    if (!garanzia2 && !garanzia3 && !garanzia4)
        return {};
    QString clause = QStringLiteral("where (");
    const std::array<bool, 3> ticked{garanzia2, garanzia3, garanzia4};
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        if (ticked[i])
            clause += QStringLiteral("SS03_GARANZIA_DEL = %1 or ").arg(i + 2);
    }
    // The last "or " goes; the blank before it stays before the closing parenthesis.
    clause.chop(3);
    return clause + QStringLiteral(")");
}

// With no matrix stored, the identifier of -1 gives "Sistema n.0".
QString proposedMatrixName(qint64 highestId) {
    return QStringLiteral("Sistema n.") + QString::number(highestId + 1);
}

// A key absent from the tag gives 0 or an empty name, with no error to tell it from a stored
// value.
SS03_SISTEMI_MATRICE matrixFromTag(const QVariantMap& tag) {
    SS03_SISTEMI_MATRICE matrice;
    matrice.SS03_ID = tag.value(QStringLiteral("SS03_ID")).toLongLong();
    matrice.SS03_NOME = tag.value(QStringLiteral("SS03_NOME")).toString();
    matrice.SS03_TOT_NUMERI = tag.value(QStringLiteral("SS03_TOT_NUMERI")).toLongLong();
    matrice.SS03_GARANZIA_DEL = tag.value(QStringLiteral("SS03_GARANZIA_DEL")).toLongLong();
    matrice.SS03_GARANZIA_CON = tag.value(QStringLiteral("SS03_GARANZIA_CON")).toLongLong();
    matrice.SS03_TOT_COLONNE = tag.value(QStringLiteral("SS03_TOT_COLONNE")).toLongLong();
    return matrice;
}

Positions positionsOf(const SS04_MATRICE& colonna) {
    return {colonna.SS04_NUM1, colonna.SS04_NUM2, colonna.SS04_NUM3, colonna.SS04_NUM4, colonna.SS04_NUM5};
}

void setPositions(SS04_MATRICE& colonna, const Positions& positions) {
    colonna.SS04_NUM1 = positions[0];
    colonna.SS04_NUM2 = positions[1];
    colonna.SS04_NUM3 = positions[2];
    colonna.SS04_NUM4 = positions[3];
    colonna.SS04_NUM5 = positions[4];
}

} // namespace MatrixRules
