#include "platform/Anchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// One axis: start and length of the control for a parent grown by delta.
std::pair<int, int> along(int start, int length, bool lockStart, bool lockEnd, int delta) {
    if (lockStart && lockEnd)
        return {start, std::max(0, length + delta)};
    if (lockEnd)
        return {start + delta, length};
    return {start, length};
}

} // namespace

Anchors::Anchors(QWidget* parent, QSize designSize) : QObject(parent), m_parent(parent), m_designSize(designSize) {
    parent->installEventFilter(this);
}

void Anchors::place(QWidget* control, const QRect& designRect, Edges edges) {
    const auto placed = std::find_if(m_placed.begin(), m_placed.end(),
                                     [control](const Placed& other) { return other.control == control; });
    if (placed != m_placed.end())
        *placed = Placed{control, designRect, edges};
    else
        m_placed.append(Placed{control, designRect, edges});
    control->setGeometry(geometryFor(designRect, edges, m_designSize, m_parent->size()));
}

QRect Anchors::geometryFor(const QRect& designRect, Edges edges, QSize designSize, QSize parentSize) {
    const auto [x, w] = along(designRect.x(), designRect.width(), edges.testFlag(Left), edges.testFlag(Right),
                              parentSize.width() - designSize.width());
    const auto [y, h] = along(designRect.y(), designRect.height(), edges.testFlag(Top), edges.testFlag(Bottom),
                              parentSize.height() - designSize.height());
    return QRect(x, y, w, h);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parent && event->type() == QEvent::Resize)
        relayout();
    return QObject::eventFilter(watched, event);
}

void Anchors::relayout() {
    for (const Placed& placed : m_placed) {
        // A control moved onto another parent, such as the panel of a scroll area, keeps the place it has there.
        if (placed.control && placed.control->parentWidget() == m_parent)
            placed.control->setGeometry(geometryFor(placed.designRect, placed.edges, m_designSize, m_parent->size()));
    }
}
