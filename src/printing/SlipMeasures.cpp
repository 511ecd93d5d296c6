/*
 * Copies a stored calibration record into the measures one value at a time, without converting or
 * checking it; a slip width or height of 0 passes through and shows up only in
 * SlipGeometry::isFinite.
 */
#include "printing/SlipMeasures.h"

// A measure added to the struct needs a line here too, or it keeps its initial value.
SlipMeasures SlipMeasures::fromRecord(const IM01_IMP_STAMPANTE& record) {
    SlipMeasures m;
    m.ZoomX = record.IM01_ZOOMX;
    m.ZoomY = record.IM01_ZOOMY;
    m.OffsetLeft = record.IM01_OFFSET_LEFT;
    m.OffsetTop = record.IM01_OFFSET_TOP;
    m.SchedinaLarghezza = record.IM01_SCHED_LARGHEZZA;
    m.SchedinaAltezza = record.IM01_SCHED_ALTEZZA;
    m.ColonnaLarghezza = record.IM01_COL_LARGHEZZA;
    m.ColonnaAltezza = record.IM01_COL_ALTEZZA;
    m.ColonnaInizioX = record.IM01_COL_INI_X;
    m.ColonnaInizioY = record.IM01_COL_INI_Y;
    m.ColonnaDistanzaY = record.IM01_COL_DIST_Y;
    m.MarcatoreLarghezza = record.IM01_MARC_LARGHEZZA;
    m.MarcatoreAltezza = record.IM01_MARC_ALTEZZA;
    m.MarcatoreInizioX = record.IM01_MARC_INI_X;
    m.MarcatoreInizioY = record.IM01_MARC_INI_Y;
    m.MarcatoreDistanzaX = record.IM01_MARC_DIST_X;
    m.MarcatoreDistanzaY = record.IM01_MARC_DIST_Y;
    m.ExtraX = record.IM01_EXTRA_X;
    m.ExtraY = record.IM01_EXTRA_Y;
    return m;
}
