/*
 * Describes the measure fields of the print settings page as one constant table, so that code can
 * treat them alike in a loop. Each row reaches its value through a member pointer: applied to a
 * calibration record, the one of txtZoomX gives that record's IM01_ZOOMX.
 */
#include "printing/CalibrationFields.h"

using C = IM01_IMP_STAMPANTE;

// Each default text has a decimal point and as many decimals as its row shows, such as 4 with
// 1.0111. Highlight codes do not identify a row: txtMarcIniX, txtMarcIniY and txtExtraIniX share
// 10, txtMarcDistY and txtExtraIniY share 12, and the zoom and offset frame has 0 for both zooms.
// Adding or removing a row means changing the array size here and in the header.
const std::array<CalibrationField, 19> kCalibrationFields = {{
    {"txtZoomX", "Zoom in larghezza (%)", &C::IM01_ZOOMX, 4, "1.0111", 0, 0, QRect(15, 53, 250, 28)},
    {"txtZoomY", "Zoom in altezza (%)", &C::IM01_ZOOMY, 4, "1.0011", 0, 0, QRect(275, 53, 250, 28)},
    {"txtOffsetX", "Offset dal lato sinistro (mm)", &C::IM01_OFFSET_LEFT, 2, "1.60", 13, 0, QRect(15, 114, 250, 28)},
    {"txtOffsetY", "Offset dall'alto (mm)", &C::IM01_OFFSET_TOP, 2, "1.30", 14, 0, QRect(275, 114, 250, 28)},
    {"txtSchedLarg", "Larghezza schedina (mm)", &C::IM01_SCHED_LARGHEZZA, 1, "99.0", 1, 1, QRect(15, 193, 250, 28)},
    {"txtSchedAlt", "Altezza schedina (mm)", &C::IM01_SCHED_ALTEZZA, 1, "220.0", 2, 1, QRect(275, 193, 250, 28)},
    {"txtColLarg", "Larghezza colonna (mm)", &C::IM01_COL_LARGHEZZA, 1, "75.0", 3, 2, QRect(15, 273, 250, 28)},
    {"txtColAlt", "Altezza colonna (mm)", &C::IM01_COL_ALTEZZA, 1, "22.5", 4, 2, QRect(275, 273, 250, 28)},
    {"txtColIniX", "Distanza colonna lato sinistro (mm)", &C::IM01_COL_INI_X, 1, "10.0", 5, 2, QRect(15, 334, 250, 28)},
    {"txtColIniY", "Distanza colonna dall'alto (mm)", &C::IM01_COL_INI_Y, 1, "30.0", 6, 2, QRect(275, 334, 250, 28)},
    {"txtColDistY", "Distanza tra le colonne (mm)", &C::IM01_COL_DIST_Y, 1, "24.5", 7, 2, QRect(15, 395, 250, 28)},
    {"txtMarcLarg", "Larghezza marcatore (mm)", &C::IM01_MARC_LARGHEZZA, 2, "2.90", 8, 3, QRect(15, 473, 205, 28)},
    {"txtMarcAlt", "Altezza marcatore (mm)", &C::IM01_MARC_ALTEZZA, 2, "1.70", 9, 3, QRect(230, 473, 190, 28)},
    {"txtMarcIniX", "Inizio marcatore lato sinistro", &C::IM01_MARC_INI_X, 2, "1.40", 10, 3, QRect(15, 534, 205, 28)},
    {"txtMarcIniY", "Inizio marcatore dall'alto", &C::IM01_MARC_INI_Y, 2, "1.60", 10, 3, QRect(230, 534, 190, 28)},
    {"txtMarcDistX", "Distanza marcatori orizzontale", &C::IM01_MARC_DIST_X, 2, "4.95", 11, 3, QRect(15, 595, 205, 28)},
    {"txtMarcDistY", "Distanza marcatori verticale", &C::IM01_MARC_DIST_Y, 2, "3.50", 12, 3, QRect(230, 595, 190, 28)},
    {"txtExtraIniX", "Extra - Dist. orizz. da fine colonna", &C::IM01_EXTRA_X, 1, "10.1", 10, 3,
     QRect(450, 534, 230, 28)},
    {"txtExtraIniY", "Extra - Dist. vert. da ini. colonna", &C::IM01_EXTRA_Y, 1, "10.6", 12, 3,
     QRect(450, 595, 230, 28)},
}};
