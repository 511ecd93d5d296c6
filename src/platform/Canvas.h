#pragma once

#include <QWidget>

#include <functional>

class Graphics;

// A control that draws itself through a Graphics and reports the pointer in real coordinates.
//
// Subclasses (the drawn buttons and boards) override the protected handlers; an owner that uses a plain canvas
// sets the handler functions instead, which the default handlers call. The canvas erases nothing itself:
// the parent shows through wherever the paint handler leaves the surface untouched.
// Main thread only.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    using PaintHandler = std::function<void(Graphics&)>;
    using MouseDownHandler = std::function<bool(double x, double y)>;
    using MouseHandler = std::function<void(double x, double y)>;
    using Handler = std::function<void()>;

    void setPaintHandler(PaintHandler handler) { m_paint = std::move(handler); }
    // Answer true to claim the press, so that the drag and the release come to this canvas.
    void setMouseDownHandler(MouseDownHandler handler) { m_mouseDown = std::move(handler); }
    void setMouseUpHandler(MouseHandler handler) { m_mouseUp = std::move(handler); }
    void setMouseDragHandler(MouseHandler handler) { m_mouseDrag = std::move(handler); }
    void setMouseMoveHandler(MouseHandler handler) { m_mouseMove = std::move(handler); }
    void setMouseEnterHandler(Handler handler) { m_mouseEnter = std::move(handler); }
    void setMouseExitHandler(Handler handler) { m_mouseExit = std::move(handler); }
    void setOpenHandler(Handler handler) { m_open = std::move(handler); }

    // Runs the Open handler once; later calls do nothing. The canvas opens itself when first shown if its owner
    // has not opened it before.
    void open();
    bool isOpened() const { return m_opened; }

    // Repaints the whole control.
    void invalidate() { update(); }

    // Runs the paint handler on any surface: a recording one in tests, the printer's.
    void paintOn(Graphics& g) { paint(g); }

protected:
    virtual void paint(Graphics& g);
    virtual bool mouseDown(double x, double y);
    virtual void mouseUp(double x, double y);
    virtual void mouseDrag(double x, double y);
    virtual void mouseMove(double x, double y);
    virtual void mouseEnter();
    virtual void mouseExit();
    virtual void opened();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setPointerInside(bool inside);

    PaintHandler m_paint;
    MouseDownHandler m_mouseDown;
    MouseHandler m_mouseUp;
    MouseHandler m_mouseDrag;
    MouseHandler m_mouseMove;
    Handler m_mouseEnter;
    Handler m_mouseExit;
    Handler m_open;
    bool m_opened = false;
    bool m_pressClaimed = false;
    bool m_pointerInside = false;
};
