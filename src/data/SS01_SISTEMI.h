#pragma once

#include "platform/DateTime.h"

#include <QString>

#include <optional>

// A saved system's header, as a row of SS01_SISTEMI: the day it was saved, its name and numbers, its guarantee,
// its column count and every filter condition as an on/off flag (1/0) with its bounds. ConCondizioni is working
// state of the saving page and is never stored.
struct SS01_SISTEMI {
    qint64 SS01_ID = 0;
    std::optional<DateTime> SS01_DATA;
    qint64 SS01_SOMMA_MIN_MAX = 0;
    qint64 SS01_PARI_DISP_05 = 0;
    qint64 SS01_PARI_DISP_14 = 0;
    qint64 SS01_PARI_DISP_32 = 0;
    qint64 SS01_PARI_DISP_23 = 0;
    qint64 SS01_PARI_DISP_41 = 0;
    qint64 SS01_PARI_DISP = 0;
    qint64 SS01_SOMMA_MAX_VAL = 0;
    QString SS01_NOME;
    QString SS01_NUMERI;
    qint64 SS01_TOT_NUMERI = 0;
    qint64 SS01_IDX_GARANZIA = -1;
    qint64 SS01_GARANZIA_DEL = 0;
    qint64 SS01_TOT_COLONNE = 0;
    qint64 SS01_GARANZIA_CON = 0;
    qint64 SS01_SOMMA_MIN_VAL = 0;
    qint64 SS01_DISTANZA_MIN = 0;
    qint64 SS01_DISTANZA_MIN_VAL = 0;
    qint64 SS01_DISTANZA_MAX_VAL = 0;
    qint64 SS01_DISTANZA_MAX = 0;
    qint64 SS01_PARI_DISP_50 = 0;
    bool ConCondizioni = false;
    qint64 SS01_Grp_01_11 = 0;
    qint64 SS01_Grp_01_11_MIN = 0;
    qint64 SS01_Grp_23_33_MAX = 0;
    qint64 SS01_GEMELLI_MAX = 0;
    qint64 SS01_Grp_01_11_MAX = 0;
    qint64 SS01_Grp_12_22 = 0;
    qint64 SS01_Grp_12_22_MIN = 0;
    qint64 SS01_Grp_12_22_MAX = 0;
    qint64 SS01_Grp_23_33 = 0;
    qint64 SS01_Grp_45_55 = 0;
    qint64 SS01_Grp_45_55_MIN = 0;
    qint64 SS01_Grp_23_33_MIN = 0;
    qint64 SS01_Grp_34_44 = 0;
    qint64 SS01_Grp_45_55_MAX = 0;
    qint64 SS01_Grp_34_44_MIN = 0;
    qint64 SS01_Grp_34_44_MAX = 0;
    qint64 SS01_GEMELLI = 0;
    qint64 SS01_GEMELLI_MIN = 0;
    qint64 SS01_FISSA1 = 0;
    qint64 SS01_FISSA2 = 0;
    qint64 SS01_FISSA1_NUM = 0;
    qint64 SS01_FISSA2_NUM = 0;
    qint64 SS01_GRUPPO1 = 0;
    qint64 SS01_GRUPPO2 = 0;
    qint64 SS01_GRUPPO3 = 0;
    qint64 SS01_GRUPPO1_MIN = 0;
    qint64 SS01_GRUPPO1_MAX = 0;
    qint64 SS01_GRUPPO2_MIN = 0;
    qint64 SS01_GRUPPO2_MAX = 0;
    qint64 SS01_GRUPPO3_MIN = 0;
    qint64 SS01_GRUPPO3_MAX = 0;
    QString SS01_GRUPPO1_NUMS;
    QString SS01_GRUPPO3_NUMS;
    QString SS01_GRUPPO2_NUMS;
};
