#include "platform/ModalWindow.h"
#include "platform/WidgetColors.h"

#include <QKeyEvent>
#include <QPalette>
#include <QScrollArea>
#include <QWindow>

#include <utility>

namespace {

Qt::WindowFlags flagsFor(ModalWindow::Frame frame) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame == ModalWindow::Frame::MovableModal)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace

ModalWindow::ModalWindow(QWidget* parent, Frame frame)
    : QDialog(parent, flagsFor(frame)),
      m_screenFit(new ScreenFit(this, [this](const ScreenFit::Placement& placement) { applyPlacement(placement); })) {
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
    const QRect area = ScreenFit::mainScreenArea();
    showModalAt(area.isEmpty() ? QRect(QPoint(0, 0), size()) : area, nullptr, std::move(whenHidden));
}

void ModalWindow::showModalWithin(QWidget* parent, std::function<void()> whenHidden) {
    QWidget* window = parent ? parent->window() : nullptr;
    if (!window) {
        showModal(std::move(whenHidden));
        return;
    }
    showModalAt(window->geometry(), window, std::move(whenHidden));
}

void ModalWindow::showModalAt(const QRect& area, QWidget* transientParent, std::function<void()> whenHidden) {
    m_whenHidden = std::move(whenHidden);
    if (!m_formSize.isValid())
        m_formSize = size();
    setWindowModality(Qt::ApplicationModal);
    // Created first, the window has its frame where the window system tells it early, and fits with it.
    winId();
    m_screenFit->fit(QRect(ScreenFit::centredWithin(area, m_formSize), m_formSize));
    if (transientParent && transientParent != this) {
        if (windowHandle() && transientParent->windowHandle())
            windowHandle()->setTransientParent(transientParent->windowHandle());
    }
    show();
}

void ModalWindow::applyPlacement(const ScreenFit::Placement& placement) {
    if (placement.scrolls() && !m_scrollArea)
        moveControlsIntoScrollArea();
    const QSize size = placement.geometry.size();
    if (minimumSize() == maximumSize())
        setFixedSize(size);
    else
        resize(size);
    if (m_scrollArea)
        m_scrollArea->setGeometry(QRect(QPoint(0, 0), size));
}

// The controls lie on the window at their form's places; once the window must scroll they move, places kept,
// onto one panel of the form's size in a scroll area that covers the window, and stay there.
void ModalWindow::moveControlsIntoScrollArea() {
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("modalWindowContent"));
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        child->setParent(content);
        child->setVisible(!hidden);
    }
    m_scrollArea = ScreenFit::newScrollArea(content, m_formSize, this);
    m_scrollArea->setObjectName(QStringLiteral("modalWindowScroll"));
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
