#pragma once

#include "platform/Graphics.h"

class QPainter;

// Graphics on a QPainter: a widget being painted, an image, or the printer.
// The painter must stay active for the life of this object; its state is saved and restored around each call.
class QPainterGraphics final : public Graphics {
public:
    QPainterGraphics(QPainter& painter, double width, double height);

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
    // A page break when the painter draws on a paged device (the printer); false on any other.
    bool nextPage() override;

private:
    void fillPath(const class QPainterPath& path);

    QPainter& m_painter;
};
