#pragma once

#include <QtGlobal>

// One column of a system held in memory: five values and its identifier within its list. The values are positions
// of the chosen numbers in a position matrix and numbers 1 to 55 everywhere else; the record checks nothing.
struct ClsColonna {
    qint64 Num1 = 0;
    qint64 ID = 0;
    qint64 Num2 = 0;
    qint64 Num3 = 0;
    qint64 Num4 = 0;
    qint64 Num5 = 0;
};
