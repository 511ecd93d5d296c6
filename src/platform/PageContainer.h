#pragma once

#include "platform/Anchors.h"

#include <QColor>
#include <QWidget>

// A page of a window: a panel laid out for a form size, with its controls placed through anchors, an Open
// event run once and, once opened, a Resizing event after every resize (the anchored controls already in place).
// Subclasses override opened() and resizing(). Main thread only.
class PageContainer : public QWidget {
    Q_OBJECT
public:
    explicit PageContainer(QSize formSize, QWidget* parent = nullptr);

    // Runs opened() once; later calls do nothing. The window opens its pages in the order it needs before its
    // own opening runs; a page not opened by then opens when first shown.
    void open();
    bool isOpened() const { return m_opened; }

    // Fills the page with one colour behind its controls.
    void setBackgroundColor(const QColor& color);

    Anchors& anchors() { return *m_anchors; }

protected:
    virtual void opened() {}
    virtual void resizing() {}

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Anchors* m_anchors;
    bool m_opened = false;
};
