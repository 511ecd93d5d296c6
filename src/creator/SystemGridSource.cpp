/*
 * Produces the text of the grid's cells on request, straight from the shared columns. cell reads
 * one column and either prints its number or one of its five values, or has figuresOf work out the
 * figures and picks one. The order of the figures there, the headings and the widths must stay in
 * step, as all three are matched by position.
 */
#include "creator/SystemGridSource.h"

#include <algorithm>

namespace {

// A column restored from a saved system holds its numbers as stored, which an edited file can make as large as any
// 64-bit integer: its sum and gaps wrap around instead of overflowing.
std::int64_t wrappingSum(std::int64_t a, std::int64_t b) {
    // Unsigned addition wraps by definition, while signed overflow is undefined behaviour.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t wrappingDifference(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

} // namespace

// Works in one pass: 3, 14, 22, 40, 55 give sum 134, 3 even, 2 odd, 2 twins, smallest gap 8,
// largest gap 18 and blocks 1, 2, 0, 1, 1.
ColumnFigures figuresOf(const ClsColonna& column) {
    const std::array<std::int64_t, 5> numbers = {column.Num1, column.Num2, column.Num3, column.Num4, column.Num5};
    ColumnFigures figures;
    // Gaps between numbers from 1 to 55 never exceed 54, so the first one replaces this start
    // value.
    figures.smallestGap = 99;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::int64_t n = numbers[i];
        figures.sum = wrappingSum(figures.sum, n);
        (n % 2 == 0 ? figures.even : figures.odd) += 1;
        figures.twins += n % 11 == 0 ? 1 : 0;
        // The check keeps the block index within 0..4: 11 gives 10 / 11 = 0, 12 gives 1 and 55
        // gives 4.
        if (n >= 1 && n <= 55)
            figures.blocks[static_cast<std::size_t>((n - 1) / 11)] += 1;
        if (i > 0) {
            const std::int64_t gap = wrappingDifference(n, numbers[i - 1]);
            figures.smallestGap = std::min(figures.smallestGap, gap);
            figures.largestGap = std::max(figures.largestGap, gap);
        }
    }
    return figures;
}

QString SystemGridSource::cell(int row, int column) const {
    if (row < 0 || row >= rowCount())
        return {};
    const ClsColonna c = m_columns.colonna(row);
    if (column == 0)
        return QString::number(c.ID) + QStringLiteral("°");
    const std::array<std::int64_t, 5> numbers = {c.Num1, c.Num2, c.Num3, c.Num4, c.Num5};
    if (column >= kFirstNumberColumn && column <= kLastNumberColumn)
        return QString::number(numbers[static_cast<std::size_t>(column - kFirstNumberColumn)]);
    const ColumnFigures f = figuresOf(c);
    const std::array<std::int64_t, 11> figures = {f.sum,         f.even,       f.odd,       f.twins,
                                                  f.smallestGap, f.largestGap, f.blocks[0], f.blocks[1],
                                                  f.blocks[2],   f.blocks[3],  f.blocks[4]};
    // Column 6 maps to index 0, the sum, and column 16 to index 10, the last block; a column
    // outside these gets an empty text.
    const int index = column - kLastNumberColumn - 1;
    return index >= 0 && index < static_cast<int>(figures.size())
               ? QString::number(figures[static_cast<std::size_t>(index)])
               : QString();
}

QStringList SystemGridSource::headings() {
    return {QStringLiteral("Col."), QStringLiteral("N.1"),    QStringLiteral("N.2"),    QStringLiteral("N.3"),
            QStringLiteral("N.4"),  QStringLiteral("N.5"),    QStringLiteral("\u2211"), QStringLiteral("Par."),
            QStringLiteral("Dis."), QStringLiteral("\u2161"), QStringLiteral("\u2193"), QStringLiteral("\u2191"),
            QStringLiteral("1·11"), QStringLiteral("12·22"),  QStringLiteral("23·33"),  QStringLiteral("34·44"),
            QStringLiteral("45·55")};
}

QString SystemGridSource::columnWidths() {
    return QStringLiteral("50,36,36,36,36,36,37,36,36,30,29,29,43,47,47,47,47");
}
