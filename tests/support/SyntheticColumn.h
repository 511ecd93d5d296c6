#pragma once

#include "data/SS02_COLONNE.h"

// The column at index of a made-up system, for tests that save systems of any size: column number index + 1 and five
// consecutive numbers from 1 + index % 51, so that every column is valid and columns differ from one to the next.
inline void fillSyntheticColumn(qint64 index, SS02_COLONNE& colonna) {
    colonna.SS02_NCOL = index + 1;
    colonna.SS02_NUM1 = 1 + index % 51;
    colonna.SS02_NUM2 = 2 + index % 51;
    colonna.SS02_NUM3 = 3 + index % 51;
    colonna.SS02_NUM4 = 4 + index % 51;
    colonna.SS02_NUM5 = 5 + index % 51;
}
