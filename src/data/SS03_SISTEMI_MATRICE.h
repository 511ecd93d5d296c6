#pragma once

#include <QString>

// A matrix header, as a row of SS03_SISTEMI_MATRICE. ConCondizioni is working state that is never stored.
struct SS03_SISTEMI_MATRICE {
    qint64 SS03_ID = 0;
    QString SS03_NOME;
    qint64 SS03_TOT_NUMERI = 0;
    qint64 SS03_GARANZIA_DEL = 0;
    bool ConCondizioni = false;
    qint64 SS03_GARANZIA_CON = 0;
    qint64 SS03_TOT_COLONNE = 0;
};
