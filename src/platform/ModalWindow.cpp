#include "platform/ModalWindow.h"
#include "platform/WidgetColors.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {

Qt::WindowFlags flagsFor(ModalWindow::Frame frame) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame == ModalWindow::Frame::MovableModal)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

int centredStart(int areaStart, int areaLength, int length) {
    return static_cast<int>(std::trunc(areaStart + (areaLength - length) / 2.0));
}

} // namespace

ModalWindow::ModalWindow(QWidget* parent, Frame frame) : QDialog(parent, flagsFor(frame)) {
    setModal(true);
    setSizeGripEnabled(false);
}

void ModalWindow::setBackgroundColor(const QColor& color) {
    WidgetColors::fillBackground(this, color);
}

void ModalWindow::pressCancel() {
    if (m_cancel)
        m_cancel();
}

void ModalWindow::showModal(std::function<void()> whenHidden) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    showModalAt(screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size()), nullptr, std::move(whenHidden));
}

void ModalWindow::showModalWithin(QWidget* parent, std::function<void()> whenHidden) {
    QWidget* window = parent ? parent->window() : nullptr;
    if (!window) {
        showModal(std::move(whenHidden));
        return;
    }
    showModalAt(window->geometry(), window, std::move(whenHidden));
}

QPoint ModalWindow::centredWithin(const QRect& area, QSize size) {
    return QPoint(centredStart(area.x(), area.width(), size.width()),
                  centredStart(area.y(), area.height(), size.height()));
}

void ModalWindow::showModalAt(const QRect& area, QWidget* transientParent, std::function<void()> whenHidden) {
    m_whenHidden = std::move(whenHidden);
    setGeometry(QRect(centredWithin(area, size()), size()));
    setWindowModality(Qt::ApplicationModal);
    if (transientParent && transientParent != this) {
        winId();
        if (windowHandle() && transientParent->windowHandle())
            windowHandle()->setTransientParent(transientParent->windowHandle());
    }
    show();
}

void ModalWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        pressCancel();
        event->accept();
        return;
    }
    // Not QDialog's: Return must not press a default button, the windows bind their keys themselves.
    QWidget::keyPressEvent(event);
}

void ModalWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A hide from the window system (the main window minimised) is not the window closing.
    if (event->spontaneous()) {
        return;
    }
    if (auto whenHidden = std::exchange(m_whenHidden, {}))
        whenHidden();
}
