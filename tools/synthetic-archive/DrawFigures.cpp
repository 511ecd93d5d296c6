#include "DrawFigures.h"

#include <algorithm>

namespace SyntheticArchive {

mDB::ES04Values DrawFigures(const std::array<qint64, 5>& ascending) {
    mDB::ES04Values figures;
    qint64* blocks[5] = {&figures.n01_11, &figures.n12_22, &figures.n23_33, &figures.n34_44, &figures.n45_55};
    // The archive update starts from a smallest gap of 99 and a previous number of -999, so that the first number
    // never makes a consecutive step.
    figures.distMin = 99;
    qint64 previous = -999;
    for (size_t k = 0; k < ascending.size(); ++k) {
        const qint64 v = ascending[k];
        if (v >= 1 && v <= 55) {
            ++*blocks[(v - 1) / 11];
        }
        ++(v % 2 == 0 ? figures.pari : figures.dispari);
        if (v - previous == 1) {
            ++figures.consecutivi;
        }
        figures.somma += v;
        if (k > 0) {
            const qint64 gap = v - previous;
            figures.distMin = std::min(figures.distMin, gap);
            figures.distMax = std::max(figures.distMax, gap);
        }
        previous = v;
    }
    figures.distMed = (figures.distMin + figures.distMax) / 2;
    return figures;
}

} // namespace SyntheticArchive
