#pragma once

#include "platform/Graphics.h"

#include <QList>
#include <QSize>

// One drawing call as a RecordingGraphics saw it: the operation's name, its numeric arguments in the order
// the call takes them, its text, points or picture size, and the settings in force at the time.
struct GraphicsCall {
    QString op; // "drawString", "drawLine", "drawRect", "fillRect", "drawRoundRect", "nextPage", ... as the methods
    QList<double> args;
    QString text;
    QPolygonF points;
    QSize pictureSize;
    GraphicsState state;
};

// Graphics that draws nothing and records each call, so tests can assert what a paint handler drew.
// Text measures are real ones, taken from the current font.
class RecordingGraphics final : public Graphics {
public:
    RecordingGraphics(double width, double height);

    const QList<GraphicsCall>& calls() const { return m_calls; }
    QList<GraphicsCall> callsOf(const QString& op) const;
    void clear() { m_calls.clear(); }

    void drawString(const QString& text, double x, double baselineY) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRect(double x, double y, double w, double h) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) override;
    void fillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) override;
    void drawOval(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawPolygon(const QPolygonF& points) override;
    void fillPolygon(const QPolygonF& points) override;
    using Graphics::drawPicture;
    void drawPicture(const QImage& picture, const QRectF& target) override;
    // Recorded as "nextPage"; the recording stands for a surface made of pages, so it always succeeds.
    bool nextPage() override;

    // The calls of each page in order, split at the recorded page breaks; one (maybe empty) list when none.
    QList<QList<GraphicsCall>> pages() const;

private:
    GraphicsCall& record(const QString& op, QList<double> args);

    QList<GraphicsCall> m_calls;
};
