#pragma once

#include <QLineF>
#include <QList>

class Graphics;

// The marks that the calibration page's slip diagram draws over the slip's picture to show which dimension a
// measure field sets: strokes of a square pen, each running from its first point to its second with the pen's
// top-left corner on the line (a stroke of one point is a dot). Index -1 marks nothing; 0 to 14 are the measures'
// highlight codes. Fixed drawings in the diagram's points, placed from its width and height where they follow the
// slip's right or bottom edge.
struct SlipDiagramMarks {
    double pen = 0;
    QList<QLineF> strokes;

    static SlipDiagramMarks of(qint64 index, double width, double height);
};

// Draws the marks of the index in black.
void drawSlipDiagramMarks(Graphics& g, qint64 index);
