/*
 * Turns Qt's mouse, paint, show and enable events into simple calls: each event method works out
 * what happened and calls a protected handler, whose default form calls the function the owner has
 * set, if there is one. A claimed left press decides the path: while it lasts, moves become drags
 * and leaving is judged by the pointer's position instead of Qt's leave event. The release ends
 * it, and so does disabling the control.
 */
#include "platform/Canvas.h"

#include "platform/QPainterGraphics.h"

#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is held, and mouseMove() would not run.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::open() {
    if (m_opened)
        return;
    // Set before the handler runs, so that an open() called from inside it returns at once.
    m_opened = true;
    opened();
}

void Canvas::paint(Graphics& g) {
    if (m_paint)
        m_paint(g);
}

bool Canvas::mouseDown(double x, double y) {
    return m_mouseDown ? m_mouseDown(x, y) : false;
}

void Canvas::mouseUp(double x, double y) {
    if (m_mouseUp)
        m_mouseUp(x, y);
}

void Canvas::mouseDrag(double x, double y) {
    if (m_mouseDrag)
        m_mouseDrag(x, y);
}

void Canvas::mouseMove(double x, double y) {
    if (m_mouseMove)
        m_mouseMove(x, y);
}

void Canvas::mouseEnter() {
    if (m_mouseEnter)
        m_mouseEnter();
}

void Canvas::mouseExit() {
    if (m_mouseExit)
        m_mouseExit();
}

void Canvas::opened() {
    if (m_open)
        m_open();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPainterGraphics g(painter, width(), height());
    paint(g);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressClaimed = mouseDown(event->position().x(), event->position().y());
    if (!m_pressClaimed)
        event->ignore();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressClaimed) {
        event->ignore();
        return;
    }
    m_pressClaimed = false;
    mouseUp(event->position().x(), event->position().y());
    // Leave events are passed over during the press, so a release outside the canvas gets its
    // mouseExit() here if no drag has reported it yet.
    setPointerInside(rect().contains(event->position().toPoint()));
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (m_pressClaimed) {
        // While a press is held the pointer belongs to this canvas, so it tracks entering and leaving itself.
        setPointerInside(rect().contains(pos.toPoint()));
        mouseDrag(pos.x(), pos.y());
    } else {
        mouseMove(pos.x(), pos.y());
    }
}

void Canvas::enterEvent(QEnterEvent*) {
    setPointerInside(true);
}

void Canvas::leaveEvent(QEvent*) {
    if (!m_pressClaimed)
        setPointerInside(false);
}

void Canvas::changeEvent(QEvent* event) {
    // A disabled control receives no release: a press it held is over.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_pressClaimed = false;
    QWidget::changeEvent(event);
}

void Canvas::showEvent(QShowEvent* event) {
    open();
    QWidget::showEvent(event);
}

void Canvas::setPointerInside(bool inside) {
    if (inside == m_pointerInside)
        return;
    m_pointerInside = inside;
    if (inside)
        mouseEnter();
    else
        mouseExit();
}
