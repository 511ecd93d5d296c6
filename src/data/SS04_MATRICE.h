#pragma once

#include <QtGlobal>

// One row of a matrix, as a row of SS04_MATRICE: five positions 1..N of the matrix and the row's order key.
// The identifiers are -1 until the row is stored.
struct SS04_MATRICE {
    qint64 SS04_ID = -1;
    qint64 SS04_ID_SS03 = -1;
    qint64 SS04_NUM1 = 0;
    qint64 SS04_NUM2 = 0;
    qint64 SS04_NUM3 = 0;
    qint64 SS04_NUM4 = 0;
    qint64 SS04_NUM5 = 0;
    double SS04_POS = 0.0;
};
