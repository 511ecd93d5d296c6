#pragma once

#include <QtGlobal>

// The bet-slip calibration, as the row of IM01_IMP_STAMPANTE: two zoom factors and seventeen lengths in
// millimetres that place the slip, its columns and their marker cells on the printed page.
struct IM01_IMP_STAMPANTE {
    qint64 IM01_ID = 0;
    double IM01_ZOOMY = 0.0;
    double IM01_SCHED_LARGHEZZA = 0.0;
    double IM01_MARC_INI_Y = 0.0;
    double IM01_MARC_INI_X = 0.0;
    double IM01_SCHED_ALTEZZA = 0.0;
    double IM01_OFFSET_LEFT = 0.0;
    double IM01_OFFSET_TOP = 0.0;
    double IM01_COL_LARGHEZZA = 0.0;
    double IM01_COL_ALTEZZA = 0.0;
    double IM01_COL_INI_Y = 0.0;
    double IM01_COL_INI_X = 0.0;
    double IM01_COL_DIST_Y = 0.0;
    double IM01_MARC_LARGHEZZA = 0.0;
    double IM01_MARC_DIST_X = 0.0;
    double IM01_MARC_DIST_Y = 0.0;
    double IM01_MARC_ALTEZZA = 0.0;
    double IM01_ZOOMX = 0.0;
    double IM01_EXTRA_Y = 0.0;
    double IM01_EXTRA_X = 0.0;
};
