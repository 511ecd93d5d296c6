/*
 * Draws shapes by filling areas with the fore colour instead of stroking them with Qt's pen. Lines
 * become the area that their rectangular pen sweeps, and outlines of rectangles and ovals become
 * rings inside their bounds. These paths meet in fillPath(), while text, plain filled rectangles
 * and pictures go to the painter directly. Pen size, colour, font and antialiasing come from the
 * Graphics base.
 */
#include "platform/QPainterGraphics.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// A closed outline lying inside (x, y, w, h): the shape minus the same shape shrunk by the pen on every side.
QPainterPath insideStroke(const QPainterPath& outer, const QPainterPath& inner) {
    QPainterPath ring = outer;
    ring.addPath(inner);
    // Odd-even filling leaves blank what both paths cover. When the pen is too thick to leave an
    // inner shape, inner is empty and the whole outer shape is filled.
    ring.setFillRule(Qt::OddEvenFill);
    return ring;
}

// The clamp also serves the inner outline of drawRoundRect(): with an arc of 4 and a pen of 3 the
// inner arc is 4 - 6 = -2, which becomes 0, a square corner.
QPainterPath roundRectPath(double x, double y, double w, double h, double arcWidth, double arcHeight) {
    QPainterPath path;
    if (w <= 0 || h <= 0)
        return path;
    // The arcs are given as diameters; QPainterPath takes radii.
    const double rx = std::clamp(arcWidth / 2.0, 0.0, w / 2.0);
    const double ry = std::clamp(arcHeight / 2.0, 0.0, h / 2.0);
    path.addRoundedRect(QRectF(x, y, w, h), rx, ry, Qt::AbsoluteSize);
    return path;
}

QPainterPath ovalPath(double x, double y, double w, double h) {
    QPainterPath path;
    if (w > 0 && h > 0)
        path.addEllipse(QRectF(x, y, w, h));
    return path;
}

// Twice the signed area of the triangle o, a, b: zero when the three lie on one line, otherwise
// its sign tells which way the path turns at a.
double cross(const QPointF& o, const QPointF& a, const QPointF& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The area swept by a pw x ph pen whose top-left corner moves from p1 to p2: the convex hull of the two pen
// rectangles (monotone chain).
QPolygonF penSweep(QPointF p1, QPointF p2, double pw, double ph) {
    std::array<QPointF, 8> pts = {p1, p1 + QPointF(pw, 0), p1 + QPointF(pw, ph), p1 + QPointF(0, ph),
                                  p2, p2 + QPointF(pw, 0), p2 + QPointF(pw, ph), p2 + QPointF(0, ph)};
    std::sort(pts.begin(), pts.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    QList<QPointF> hull(16);
    qsizetype k = 0;
    for (const QPointF& p : pts) {
        // Zero counts as a wrong turn, which drops duplicates and points in line, so a line of no
        // length becomes a single pen rectangle.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // Walks back over the points for the other half of the hull; lower keeps it from removing the
    // first half.
    for (qsizetype i = static_cast<qsizetype>(pts.size()) - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // The second pass ends on the starting point again, so the last entry is dropped. A 1 x 1 pen
    // moved from (0, 0) to (10, 0) leaves (0, 0), (11, 0), (11, 1), (0, 1).
    hull.resize(k - 1);
    return QPolygonF(hull);
}

} // namespace

QPainterGraphics::QPainterGraphics(QPainter& painter, double width, double height)
    : Graphics(width, height), m_painter(painter) {}

void QPainterGraphics::fillPath(const QPainterPath& path) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, state().antialias);
    m_painter.fillPath(path, foreColor());
    m_painter.restore();
}

void QPainterGraphics::drawString(const QString& text, double x, double baselineY) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::TextAntialiasing, state().antialias);
    m_painter.setFont(font());
    m_painter.setPen(foreColor());
    m_painter.drawText(QPointF(x, baselineY), text);
    m_painter.restore();
}

void QPainterGraphics::drawLine(double x1, double y1, double x2, double y2) {
    QPainterPath path;
    path.addPolygon(penSweep(QPointF(x1, y1), QPointF(x2, y2), penWidth(), penHeight()));
    fillPath(path);
}

void QPainterGraphics::drawRect(double x, double y, double w, double h) {
    QPainterPath outer;
    QPainterPath inner;
    if (w > 0 && h > 0)
        outer.addRect(QRectF(x, y, w, h));
    // The pen is taken off both sides: a 10 x 5 rectangle with a 1 x 1 pen gets an 8 x 3 hole at
    // (x + 1, y + 1).
    const double iw = w - 2 * penWidth();
    const double ih = h - 2 * penHeight();
    if (iw > 0 && ih > 0)
        inner.addRect(QRectF(x + penWidth(), y + penHeight(), iw, ih));
    fillPath(insideStroke(outer, inner));
}

void QPainterGraphics::fillRect(double x, double y, double w, double h) {
    if (w <= 0 || h <= 0)
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, state().antialias);
    m_painter.fillRect(QRectF(x, y, w, h), foreColor());
    m_painter.restore();
}

void QPainterGraphics::drawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) {
    const double pw = penWidth();
    const double ph = penHeight();
    fillPath(insideStroke(roundRectPath(x, y, w, h, arcWidth, arcHeight),
                          roundRectPath(x + pw, y + ph, w - 2 * pw, h - 2 * ph, arcWidth - 2 * pw, arcHeight - 2 * ph)));
}

void QPainterGraphics::fillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) {
    fillPath(roundRectPath(x, y, w, h, arcWidth, arcHeight));
}

void QPainterGraphics::drawOval(double x, double y, double w, double h) {
    const double pw = penWidth();
    const double ph = penHeight();
    fillPath(insideStroke(ovalPath(x, y, w, h), ovalPath(x + pw, y + ph, w - 2 * pw, h - 2 * ph)));
}

void QPainterGraphics::fillOval(double x, double y, double w, double h) {
    fillPath(ovalPath(x, y, w, h));
}

void QPainterGraphics::drawPolygon(const QPolygonF& points) {
    if (points.size() < 2)
        return;
    // Each edge is a line of the current pen, so an outline is as thick as the lines drawn beside it.
    QPainterPath path;
    // Neighbouring sweeps overlap at the corners, where odd-even filling would cut holes. The
    // hulls of penSweep() all turn the same way, so their windings add up instead of cancelling.
    path.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % points.size()];
        path.addPolygon(penSweep(a, b, penWidth(), penHeight()));
        path.closeSubpath();
    }
    fillPath(path);
}

void QPainterGraphics::fillPolygon(const QPolygonF& points) {
    if (points.size() < 3)
        return;
    QPainterPath path;
    // The path keeps Qt's default odd-even rule, so an area that a self-crossing polygon covers
    // twice stays blank.
    path.addPolygon(points);
    path.closeSubpath();
    fillPath(path);
}

void QPainterGraphics::drawPicture(const QImage& picture, const QRectF& target) {
    if (picture.isNull() || target.isEmpty())
        return;
    m_painter.save();
    // Scaled pictures are smoothed whatever state().antialias says.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.drawImage(target, picture);
    m_painter.restore();
}

bool QPainterGraphics::nextPage() {
    // On a widget or an image the cast gives null; on a paged device, false means that the new
    // page could not be started.
    auto* paged = dynamic_cast<QPagedPaintDevice*>(m_painter.device());
    return paged != nullptr && paged->newPage();
}
