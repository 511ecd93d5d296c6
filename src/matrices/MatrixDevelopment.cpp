/*
 * Maps matrix columns onto chosen numbers, draws random numbers and builds the header of a saved
 * system from a development. The two public ways to develop share one template loop, which differs
 * only in how a column gives its positions. That loop fills the numbers, the columns and the
 * skipped count; savedSystemHeader() later reads the numbers, the columns and the guarantee text,
 * which the caller has to set in between.
 */
#include "matrices/MatrixDevelopment.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

#include "platform/Text.h"
#include "ui/mFunz.h"

namespace MatrixDevelopment {

namespace {

constexpr int kHighestNumber = 55;

// Every filter flag of a developed system is off; the bounds beside the flags are those the creation page offers.
void setFiltersOff(SS01_SISTEMI& s) {
    s.SS01_PARI_DISP_32 = 1;
    s.SS01_PARI_DISP_23 = 1;
    s.SS01_SOMMA_MIN_VAL = 100;
    s.SS01_SOMMA_MAX_VAL = 200;
    s.SS01_DISTANZA_MIN_VAL = 5;
    s.SS01_DISTANZA_MAX_VAL = 15;
    for (qint64* minimum :
         {&s.SS01_Grp_01_11_MIN, &s.SS01_Grp_12_22_MIN, &s.SS01_Grp_23_33_MIN, &s.SS01_Grp_34_44_MIN,
          &s.SS01_Grp_45_55_MIN, &s.SS01_GEMELLI_MIN, &s.SS01_GRUPPO1_MIN, &s.SS01_GRUPPO2_MIN, &s.SS01_GRUPPO3_MIN})
        *minimum = 1;
    for (qint64* maximum :
         {&s.SS01_Grp_01_11_MAX, &s.SS01_Grp_12_22_MAX, &s.SS01_Grp_23_33_MAX, &s.SS01_Grp_34_44_MAX,
          &s.SS01_Grp_45_55_MAX, &s.SS01_GEMELLI_MAX, &s.SS01_GRUPPO1_MAX, &s.SS01_GRUPPO2_MAX, &s.SS01_GRUPPO3_MAX})
        *maximum = 2;
}

// The positions of a matrix column as the development reads them.
const MatrixRules::Positions& positionsOf(const MatrixRules::Positions& positions) {
    return positions;
}

MatrixRules::Positions positionsOf(const SS04_MATRICE& colonna) {
    return MatrixRules::positionsOf(colonna);
}

template <typename Column>
Development developColumns(const std::vector<Column>& matrix, const std::vector<int>& numbers) {
    Development development;
    development.numbers = numbers;
    development.columns.reserve(matrix.size());
    const auto count = static_cast<qint64>(numbers.size());
    for (const Column& column : matrix) {
        // For a stored row the overload returns a temporary; binding it to this const reference
        // keeps it alive until the end of the iteration. For plain positions nothing is copied.
        const MatrixRules::Positions& positions = positionsOf(column);
        // This check must come before the lookup below: a position of 0 or one above the count
        // would index outside the numbers.
        if (!MatrixRules::inRange(positions, count)) {
            ++development.skipped;
            continue;
        }
        std::array<int, 5> developed{};
        // Positions count from 1. With the numbers 3,8,17,25,40,51 the column 1,2,3,4,6 becomes
        // 3,8,17,25,51.
        for (std::size_t i = 0; i < developed.size(); ++i)
            developed[i] = numbers[static_cast<std::size_t>(positions[i] - 1)];
        development.columns.push_back(developed);
    }
    return development;
}

} // namespace

Development develop(const std::vector<MatrixRules::Positions>& matrix, const std::vector<int>& numbers) {
    return developColumns(matrix, numbers);
}

Development developRows(const std::vector<SS04_MATRICE>& matrix, const std::vector<int>& numbers) {
    return developColumns(matrix, numbers);
}

std::vector<int> drawNumbers(int count) {
    std::vector<int> pool(kHighestNumber);
    std::iota(pool.begin(), pool.end(), 1);
    // Bounds the loop and the resize below by the size of the pool; a count of 0 or less gives an
    // empty list.
    const int drawn = std::clamp(count, 0, kHighestNumber);
    // The first places of a shuffle begun from the front: each takes one of the numbers not yet drawn.
    for (int i = 0; i < drawn; ++i)
        std::swap(pool[static_cast<std::size_t>(i)],
                  pool[static_cast<std::size_t>(mFunz::RandomNumber(i, kHighestNumber - 1))]);
    pool.resize(static_cast<std::size_t>(drawn));
    // Sorting has to follow the cut: sorted first, the pool would be 1 to 55 again and the cut
    // would keep just 1 to the count.
    std::sort(pool.begin(), pool.end());
    return pool;
}

Guarantee guaranteeOf(const QString& garanziaDel) {
    const double value = Text::Val(garanziaDel);
    for (qint64 guarantee = 5; guarantee >= 2; --guarantee) {
        // The comparison is between reals, so 4.5 matches nothing instead of passing as 4. A value
        // of 5 gives index 0, and 3 gives index 2.
        if (value == static_cast<double>(guarantee))
            return {5 - guarantee, guarantee};
    }
    return {};
}

SS01_SISTEMI savedSystemHeader(const Development& development, const QString& name, const DateTime& day) {
    SS01_SISTEMI sistema;
    // Rebuilt from year, month and day alone, so that a time of day in the argument does not reach
    // the header.
    sistema.SS01_DATA = DateTime(day.year(), day.month(), day.day());
    sistema.SS01_NOME = name;
    QStringList numbers;
    for (const int n : development.numbers)
        numbers.append(QString::number(n));
    sistema.SS01_NUMERI = numbers.join(QLatin1Char(','));
    sistema.SS01_TOT_NUMERI = static_cast<qint64>(development.numbers.size());
    sistema.SS01_TOT_COLONNE = static_cast<qint64>(development.columns.size());
    const Guarantee guarantee = guaranteeOf(development.guarantee);
    sistema.SS01_IDX_GARANZIA = guarantee.index;
    // Both guarantee fields take the one value a development carries; it holds no separate "con"
    // figure.
    sistema.SS01_GARANZIA_DEL = guarantee.value;
    sistema.SS01_GARANZIA_CON = guarantee.value;
    setFiltersOff(sistema);
    return sistema;
}

} // namespace MatrixDevelopment
