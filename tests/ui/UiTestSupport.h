/*
 * Delivers pointer events straight to a widget without moving a real cursor. Delivery is
 * synchronous, so a test can check the result on the next line.
 */
#pragma once

// Pointer and colour helpers shared by the control tests.

#include <QCoreApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include <cstdint>

#include "QtPrinters.h"
#include "platform/Graphics.h"
#include "platform/RecordingGraphics.h"

namespace uitest {

inline QColor rgb(std::uint32_t color) {
    return Graphics::colorFromInt(color);
}

// sendEvent does not take ownership, so the event can live on the stack; postEvent would need one
// from the heap.
inline void enter(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &event);
}

inline void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

inline void press(QWidget* widget, QPoint at) {
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
}

inline void release(QWidget* widget, QPoint at) {
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

inline void click(QWidget* widget, QPoint at) {
    press(widget, at);
    release(widget, at);
}

} // namespace uitest
