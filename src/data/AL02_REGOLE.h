#pragma once

#include <QtGlobal>

// One rule of an algorithm, as a row of AL02_REGOLE: a command code applied to the numbers that its typology
// yields between the from and to values; AL02_POS orders the rules of one algorithm.
struct AL02_REGOLE {
    qint64 AL02_ID = 0;
    qint64 AL02_AL = 0;
    qint64 AL02_TIPO = 0;
    qint64 AL02_DAL = 0;
    qint64 AL02_COMANDO = 0;
    double AL02_POS = 0.0;
    qint64 AL02_ID_AL01 = 0;
};
