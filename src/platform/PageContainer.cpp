#include "platform/PageContainer.h"
#include "platform/WidgetColors.h"

#include <QPalette>
#include <QResizeEvent>

PageContainer::PageContainer(QSize formSize, QWidget* parent)
    : QWidget(parent), m_anchors(new Anchors(this, formSize)) {
    resize(formSize);
}

void PageContainer::open() {
    if (m_opened)
        return;
    m_opened = true;
    opened();
}

void PageContainer::setBackgroundColor(const QColor& color) {
    WidgetColors::fillBackground(this, color);
}

void PageContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Like the rest of the page's handlers, Resizing runs only once the page has opened, and only for a change
    // of size, not for the size the page first shows with.
    if (m_opened && event->oldSize().isValid())
        resizing();
}

void PageContainer::showEvent(QShowEvent* event) {
    open();
    QWidget::showEvent(event);
}
