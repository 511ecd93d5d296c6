/*
 * Translates a highlight code into a pen size and a list of strokes, then draws these over the
 * slip diagram. SlipDiagramMarks::of does no drawing and holds all the coordinates;
 * drawSlipDiagramMarks feeds it the surface's size and plays the strokes back. Dimensions tied to
 * the slip's right or bottom edge are computed from width and height, the others are fixed points.
 */
#include "printing/SlipDiagram.h"

#include "platform/Graphics.h"

namespace {

constexpr double kThick = 6;
constexpr double kMedium = 4;
constexpr double kThin = 3;

// A line with a tick across each end, as dimension lines are drawn.
QList<QLineF> horizontalDimension(double x1, double x2, double y) {
    // The ticks reach 5 to each side of the line, so each is 10 long.
    return {QLineF(x1, y, x2, y), QLineF(x1, y - 5, x1, y + 5), QLineF(x2, y - 5, x2, y + 5)};
}

QList<QLineF> verticalDimension(double x, double y1, double y2) {
    return {QLineF(x, y1, x, y2), QLineF(x - 5, y1, x + 5, y1), QLineF(x - 5, y2, x + 5, y2)};
}

// Gives strokes whose two ends coincide. The last one lies at first + step * (count - 1): 14 dots
// from x 40 in steps of 15.2 end at 237.6.
QList<QLineF> dots(QPointF first, QPointF step, int count) {
    QList<QLineF> marks;
    for (int i = 0; i < count; ++i) {
        const QPointF at = first + step * i;
        marks.append(QLineF(at, at));
    }
    return marks;
}

// Both diagonals and a bracket with 20-point arms in each corner.
QList<QLineF> wholeSlip(double r, double b) {
    return {QLineF(0, 0, r, b),      QLineF(0, 0, 20, 0),    QLineF(0, 0, 0, 20),     QLineF(r, 0, r - 20, 0),
            QLineF(r, 0, r, 20),     QLineF(r, 0, 0, b),     QLineF(0, b, 0, b - 20), QLineF(0, b, 20, b),
            QLineF(r, b, r - 20, b), QLineF(r, b, r, b - 20)};
}

} // namespace

SlipDiagramMarks SlipDiagramMarks::of(qint64 index, double width, double height) {
    // The right and bottom edges for the thick pen, whose strokes there stay inside the diagram.
    const double r = width - kThick;
    const double b = height - kThick;
    switch (index) {
    case 0:
        return {kThick, wholeSlip(r, b)};
    case 1:
        return {kThick, horizontalDimension(0, r, 30)};
    case 2:
        return {kThick, verticalDimension(width - 30, 0, b)};
    case 3:
        return {kThick, horizontalDimension(28, width - 51, 75)};
    case 4:
        return {kThick, verticalDimension(width - 40, 85, 145)};
    case 5:
        return {kThick, horizontalDimension(0, 22, 90)};
    case 6:
        return {kThick, verticalDimension(40, 0, 80)};
    case 7:
        // Shows the same height twice, near the left edge and 45 in from the right one; the two
        // lists are joined into one.
        return {kThin, verticalDimension(20, 84, 157) + verticalDimension(width - 45, 84, 157)};
    case 8:
        return {kMedium, {QLineF(28, 86, 36, 86)}};
    case 9:
        return {kMedium, {QLineF(37, 86, 37, 92)}};
    case 10:
        // With a count of 1 the step is never applied, so its zero value has no effect.
        return {kMedium, dots(QPointF(27, 84), QPointF(0, 0), 1)};
    case 11:
        return {kMedium, dots(QPointF(40, 89), QPointF(15.2, 0), 14)};
    case 12:
        return {kMedium, dots(QPointF(33, 95), QPointF(0, 10.5), 5)};
    case 13:
        return {kThick, {QLineF(0, 0, 0, b)}};
    case 14:
        return {kThick, {QLineF(0, 0, r, 0)}};
    // Codes outside 0 to 14, -1 among them, give no strokes and a pen of 0.
    default:
        return {};
    }
}

void drawSlipDiagramMarks(Graphics& g, qint64 index) {
    const SlipDiagramMarks marks = SlipDiagramMarks::of(index, g.width(), g.height());
    // Leaves before the pen is touched, so a code without marks changes nothing on the surface.
    if (marks.strokes.isEmpty())
        return;
    // Width and height are set alike to get the square pen. The pen and the black colour stay set
    // on g after the call.
    g.setPenWidth(marks.pen);
    g.setPenHeight(marks.pen);
    g.setForeColor(0x000000u);
    for (const QLineF& stroke : marks.strokes)
        g.drawLine(stroke.x1(), stroke.y1(), stroke.x2(), stroke.y2());
}
