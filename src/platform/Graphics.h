#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>

// The pen, colour and text settings that every drawing call of a Graphics uses.
struct GraphicsState {
    QColor foreColor = Qt::black;
    double penWidth = 1.0;  // thickness of vertical strokes
    double penHeight = 1.0; // thickness of horizontal strokes
    QString textFont = QStringLiteral("System");
    double textSize = 0.0; // pixels; 0 keeps the application font's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool antialias = true;

    bool operator==(const GraphicsState&) const = default;
};

// The drawing surface handed to paint handlers, on screen, on the printer and in tests.
//
// Coordinates are real numbers in pixels from the surface's top-left corner. The semantics are those the
// program's drawing code is written for: text is placed by its baseline; the outline of a rectangle, rounded
// rectangle or oval lies inside the given rectangle (pen width thick on the left and right sides, pen height
// thick on the top and bottom); rounded corners are given as the arc's width and height (diameters); a line is
// drawn with a rectangular pen whose top-left corner follows the line from the first point to the last.
// Colours given as integers are 0xTTRRGGBB where TT is the transparency (0 = opaque).
//
// Main thread only for surfaces of widgets; a surface on an image may be used by the thread that owns it.
class Graphics {
public:
    explicit Graphics(double width, double height);
    virtual ~Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    double width() const { return m_width; }
    double height() const { return m_height; }

    // Settings, kept until changed.
    const GraphicsState& state() const { return m_state; }
    void setForeColor(const QColor& color) { m_state.foreColor = color; }
    void setForeColor(std::uint32_t rgb) { m_state.foreColor = colorFromInt(rgb); }
    QColor foreColor() const { return m_state.foreColor; }
    void setPenWidth(double w) { m_state.penWidth = w; }
    void setPenHeight(double h) { m_state.penHeight = h; }
    double penWidth() const { return m_state.penWidth; }
    double penHeight() const { return m_state.penHeight; }
    void setTextFont(const QString& name) { m_state.textFont = name; }
    void setTextSize(double pixels) { m_state.textSize = pixels; }
    void setBold(bool on) { m_state.bold = on; }
    void setItalic(bool on) { m_state.italic = on; }
    void setUnderline(bool on) { m_state.underline = on; }
    void setAntialias(bool on) { m_state.antialias = on; }
    QString textFont() const { return m_state.textFont; }
    double textSize() const { return m_state.textSize; }
    bool bold() const { return m_state.bold; }

    // The font the current settings select ("System" is the application font).
    QFont font() const { return fontFor(m_state); }
    static QFont fontFor(const GraphicsState& state);

    // Text measures with the current font, in pixels.
    double stringWidth(const QString& text) const;
    double stringHeight(const QString& text, double wrapWidth) const; // wrapped at wrapWidth; one line when empty
    double textHeight() const;                                        // height of one line
    double textAscent() const;
    // The rectangle that the text's glyphs cover when drawn with its left end at x and its baseline at baselineY.
    QRectF inkRect(const QString& text, double x, double baselineY) const;
    // The text whole when it is at most width wide with the current font, else cut at its end with "…" so that it is.
    QString elidedText(const QString& text, double width) const;

    // Sets the text size to `size` when `fits` holds at it, and otherwise to the largest whole number of pixels below
    // it, down to `smallest`, at which `fits` holds (`smallest` when none does); returns the size set. `fits` is asked
    // of this surface with the trial size set. Text is taken to grow with its size, so the sizes below are searched by
    // halves.
    double setFittingTextSize(double size, const std::function<bool(const Graphics&)>& fits, double smallest = 1);

    // Text on one line, no wrapping, its left end at x and its baseline at y.
    virtual void drawString(const QString& text, double x, double baselineY) = 0;

    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void drawRect(double x, double y, double w, double h) = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    virtual void drawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) = 0;
    virtual void fillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight) = 0;
    virtual void drawOval(double x, double y, double w, double h) = 0;
    virtual void fillOval(double x, double y, double w, double h) = 0;
    virtual void drawPolygon(const QPolygonF& points) = 0; // outline with the current pen
    virtual void fillPolygon(const QPolygonF& points) = 0;

    // A picture at its own size, its top-left corner at (x, y).
    void drawPicture(const QImage& picture, double x, double y);
    void drawPicture(const QPixmap& picture, double x, double y);
    // A picture scaled into the target rectangle.
    virtual void drawPicture(const QImage& picture, const QRectF& target) = 0;
    void drawPicture(const QPixmap& picture, const QRectF& target);

    // Ends the page and starts the next one on a surface made of pages (the printer). False on a surface without
    // pages, and when the printer failed.
    virtual bool nextPage() { return false; }

    static QColor colorFromInt(std::uint32_t rgb);

private:
    double m_width;
    double m_height;
    GraphicsState m_state;
};
