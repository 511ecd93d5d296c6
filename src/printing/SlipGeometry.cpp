/*
 * Turns the calibration's millimetres into page positions. Each position builds on the one before:
 * the place's corner, then the grid's corner inside it, then the single marker, so a changed
 * offset shifts everything below it.
 */
#include "printing/SlipGeometry.h"

#include <cmath>

SlipGeometry::SlipGeometry(const SlipMeasures& measures, double pageWidth, double pageHeight)
    : m_m(measures), m_h(pageWidth / measures.SchedinaLarghezza * measures.ZoomX),
      m_v(pageHeight / measures.SchedinaAltezza * measures.ZoomY) {}

bool SlipGeometry::isFinite() const {
    return std::isfinite(m_h) && std::isfinite(m_v);
}

double SlipGeometry::placeLeft() const {
    return (m_m.OffsetLeft + m_m.ColonnaInizioX) * m_h;
}

double SlipGeometry::placeTop(int k) const {
    return (m_m.OffsetTop + m_m.ColonnaInizioY) * m_v + m_m.ColonnaDistanzaY * m_v * (k - 1);
}

double SlipGeometry::gridLeft() const {
    return placeLeft() + m_m.MarcatoreInizioX * m_h;
}

double SlipGeometry::gridTop(int k) const {
    return placeTop(k) + m_m.MarcatoreInizioY * m_v;
}

QRectF SlipGeometry::place(int k) const {
    return QRectF(placeLeft(), placeTop(k), m_m.ColonnaLarghezza * m_h, m_m.ColonnaAltezza * m_v);
}

QRectF SlipGeometry::marker(int k, int c, int r) const {
    const double stepX = m_m.MarcatoreDistanzaX * m_h;
    const double stepY = m_m.MarcatoreDistanzaY * m_v;
    // Counting starts at 1, so cell 1 adds no step and cell 3 adds two.
    return QRectF(gridLeft() + (c - 1) * stepX, gridTop(k) + (r - 1) * stepY, m_m.MarcatoreLarghezza * m_h,
                  m_m.MarcatoreAltezza * m_v);
}

QRectF SlipGeometry::extraMarker(int k) const {
    return QRectF(gridLeft() + m_m.ColonnaLarghezza * m_h + m_m.ExtraX * m_h, gridTop(k) + m_m.ExtraY * m_v,
                  m_m.MarcatoreLarghezza * m_h, m_m.MarcatoreAltezza * m_v);
}
