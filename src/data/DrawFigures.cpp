#include "data/DrawFigures.h"

#include <algorithm>

namespace mDB {

ES04Values DrawFigures(const std::array<qint64, 5>& ascending) {
    ES04Values v;
    // A smallest gap of 99 to start from, and a previous number no first number can follow by one.
    v.distMin = 99;
    qint64 previous = -999;
    for (size_t k = 0; k < ascending.size(); ++k) {
        const qint64 n = ascending[k];
        v.n01_11 += n >= 1 && n <= 11;
        v.n12_22 += n >= 12 && n <= 22;
        v.n23_33 += n >= 23 && n <= 33;
        v.n34_44 += n >= 34 && n <= 44;
        v.n45_55 += n >= 45 && n <= 55;
        (n % 2 == 0 ? v.pari : v.dispari) += 1;
        v.consecutivi += n - previous == 1;
        v.somma += n;
        if (k > 0) {
            v.distMin = std::min(v.distMin, n - previous);
            v.distMax = std::max(v.distMax, n - previous);
        }
        previous = n;
    }
    v.distMed = (v.distMin + v.distMax) / 2;
    return v;
}

std::array<qint64, 8> CountedFigures(const ES04Values& f) {
    return {f.n01_11, f.n12_22, f.n23_33, f.n34_44, f.n45_55, f.pari, f.dispari, f.consecutivi};
}

} // namespace mDB
