#pragma once

#include <QRectF>

#include "printing/SlipMeasures.h"

// Where the marks of a bet slip fall on a printed page, in printer units from the page's top-left corner: the
// calibration's millimetres scaled by the page's width over the slip's width (times the horizontal zoom) across,
// and by its height over the slip's height (times the vertical zoom) down. Column places k are 1 to 5 from the top;
// each holds a marker grid of grid columns c 1 to 10 and grid rows r 1 to 6.
class SlipGeometry {
public:
    SlipGeometry(const SlipMeasures& measures, double pageWidth, double pageHeight);

    // False when a scale is not a finite number (a slip width or height of 0): nothing can be placed then.
    bool isFinite() const;

    double horizontalScale() const { return m_h; }
    double verticalScale() const { return m_v; }

    // The column place k: left edge, top edge, width and height.
    QRectF place(int k) const;
    // The marker of cell (c, r) of place k; cell (0, 0) lies one step left of and above the grid's first cell.
    QRectF marker(int k, int c, int r) const;
    // The extra marker beside place k, which only the test page draws.
    QRectF extraMarker(int k) const;

private:
    double placeLeft() const;
    double placeTop(int k) const;
    double gridLeft() const;
    double gridTop(int k) const;

    SlipMeasures m_m;
    double m_h;
    double m_v;
};
