#pragma once

#include <QtGlobal>

// One column of a saved system, as a row of SS02_COLONNE. The identifiers are -1 until the row is stored.
struct SS02_COLONNE {
    qint64 SS02_ID = -1;
    qint64 SS02_ID_SS01 = -1;
    qint64 SS02_NUM1 = 0;
    qint64 SS02_NUM2 = 0;
    qint64 SS02_NUM3 = 0;
    qint64 SS02_NUM4 = 0;
    qint64 SS02_NUM5 = 0;
    qint64 SS02_NCOL = 0;
};
