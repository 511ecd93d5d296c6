/*
 * Stores drawing calls in a list instead of painting them. Each drawing method passes its name and
 * numbers to record(), which adds the current graphics state, and then fills in the text, points
 * or picture size that applies. callsOf() and pages() return copies picked from that list in the
 * order of drawing, so they do not change as more is drawn.
 */
#include "platform/RecordingGraphics.h"

RecordingGraphics::RecordingGraphics(double width, double height) : Graphics(width, height) {}

QList<GraphicsCall> RecordingGraphics::callsOf(const QString& op) const {
    QList<GraphicsCall> found;
    for (const GraphicsCall& call : m_calls) {
        if (call.op == op)
            found.append(call);
    }
    return found;
}

// The state is copied at the time of the call, so later changes of font or colour leave earlier
// entries as they were. The returned reference is for immediate use only: the next append may move
// the list's elements.
GraphicsCall& RecordingGraphics::record(const QString& op, QList<double> args) {
    m_calls.append(GraphicsCall{op, std::move(args), {}, {}, {}, state()});
    return m_calls.last();
}

void RecordingGraphics::drawString(const QString& text, double x, double baselineY) {
    record(QStringLiteral("drawString"), {x, baselineY}).text = text;
}

void RecordingGraphics::drawLine(double x1, double y1, double x2, double y2) {
    record(QStringLiteral("drawLine"), {x1, y1, x2, y2});
}

void RecordingGraphics::drawRect(double x, double y, double w, double h) {
    record(QStringLiteral("drawRect"), {x, y, w, h});
}

void RecordingGraphics::fillRect(double x, double y, double w, double h) {
    record(QStringLiteral("fillRect"), {x, y, w, h});
}

void RecordingGraphics::drawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) {
    record(QStringLiteral("drawRoundRect"), {x, y, w, h, arcWidth, arcHeight});
}

void RecordingGraphics::fillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) {
    record(QStringLiteral("fillRoundRect"), {x, y, w, h, arcWidth, arcHeight});
}

void RecordingGraphics::drawOval(double x, double y, double w, double h) {
    record(QStringLiteral("drawOval"), {x, y, w, h});
}

void RecordingGraphics::fillOval(double x, double y, double w, double h) {
    record(QStringLiteral("fillOval"), {x, y, w, h});
}

void RecordingGraphics::drawPolygon(const QPolygonF& points) {
    record(QStringLiteral("drawPolygon"), {}).points = points;
}

void RecordingGraphics::fillPolygon(const QPolygonF& points) {
    record(QStringLiteral("fillPolygon"), {}).points = points;
}

// Only the picture's own size is kept, not its pixels; the arguments hold the target rectangle, so
// a test can compare the two for scaling.
void RecordingGraphics::drawPicture(const QImage& picture, const QRectF& target) {
    record(QStringLiteral("drawPicture"), {target.x(), target.y(), target.width(), target.height()}).pictureSize =
        picture.size();
}

bool RecordingGraphics::nextPage() {
    record(QStringLiteral("nextPage"), {});
    return true;
}

// Starts with one empty list, so n page breaks give n + 1 pages: drawLine, nextPage, drawRect
// gives two lists of one call each. The breaks themselves are left out, and a break at the end
// leaves an empty last page.
QList<QList<GraphicsCall>> RecordingGraphics::pages() const {
    QList<QList<GraphicsCall>> split(1);
    for (const GraphicsCall& call : m_calls) {
        if (call.op == QLatin1String("nextPage"))
            split.append(QList<GraphicsCall>());
        else
            split.last().append(call);
    }
    return split;
}
