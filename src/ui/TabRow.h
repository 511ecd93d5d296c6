#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include "platform/Anchors.h"

class CustTabButton;

// Lays a row of page tabs along their parent. While the parent is as wide as the row at its form widths, each tab
// keeps its form rectangle and edge locks, as Anchors places them. A narrower parent, such as a window fitted to a
// small screen, gets its tabs side by side in their form order, with the form's margins and the form's
// spacing between its first two tabs; each tab then gives up the same share of the width it can spare above its
// caption's need, so that every tab stays whole, uncovered and clickable. Should the captions' needs not fit
// either, the tabs share the room in proportion to them. Follows the parent's resizes. Main thread only.
class TabRow final : public QObject {
    Q_OBJECT
public:
    // Watches the parent's resizes; the parent owns this object.
    TabRow(QWidget* parent, QSize formSize);

    // Adds the tab, a child of the parent, at its form rectangle locked to the given edges, and lays the row
    // out for the parent's current size.
    void add(CustTabButton* tab, const QRect& formRect, Anchors::Edges edges);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tab {
        QPointer<CustTabButton> button;
        QRect formRect;
        Anchors::Edges edges;
    };

    void relayout();
    void pack(int width);
    // The width between the form's first two tabs, which a packed row keeps between all of its tabs.
    int spacing() const;
    // The row's width at the tabs' form widths, packed with the form's margins and spacing.
    int formRowWidth() const;

    QWidget* m_parent;
    QSize m_formSize;
    // In the row's order, left to right by place in the form.
    QList<Tab> m_tabs;
};
