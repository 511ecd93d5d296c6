/*
 * Builds the combinations with nested loops, each starting one above the number before it, so no
 * column repeats: n = 6 gives 6 columns, n below 5 none.
 */
#include "IntegralColumns.h"

std::vector<std::array<qint64, 5>> integralColumns(int n) {
    std::vector<std::array<qint64, 5>> columns;
    for (qint64 a = 1; a <= n; ++a)
        for (qint64 b = a + 1; b <= n; ++b)
            for (qint64 c = b + 1; c <= n; ++c)
                for (qint64 d = c + 1; d <= n; ++d)
                    for (qint64 e = d + 1; e <= n; ++e)
                        columns.push_back({a, b, c, d, e});
    return columns;
}
