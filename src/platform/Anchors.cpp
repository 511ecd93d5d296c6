/*
 * Computes each control's rectangle from its form rectangle and the parent's growth since the form
 * size, then applies it on placement and at every resize of the parent. Starting from the form
 * rectangle each time, not from the current geometry, keeps repeated resizes from adding up
 * errors.
 */
#include "platform/Anchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// One axis: start and length of the control for a parent grown by delta.
std::pair<int, int> along(int start, int length, bool lockStart, bool lockEnd, int delta) {
    // A length of 100 with delta -120 stops at 0, and returns in full when the parent grows back.
    if (lockStart && lockEnd)
        return {start, std::max(0, length + delta)};
    if (lockEnd)
        return {start + delta, length};
    return {start, length};
}

} // namespace

Anchors::Anchors(QWidget* parent, QSize formSize) : QObject(parent), m_parent(parent), m_formSize(formSize) {
    parent->installEventFilter(this);
}

void Anchors::place(QWidget* control, const QRect& formRect, Edges edges) {
    // Replacing the earlier entry keeps one per control, so relayout never applies an outdated
    // rectangle.
    const auto placed = std::find_if(m_placed.begin(), m_placed.end(),
                                     [control](const Placed& other) { return other.control == control; });
    if (placed != m_placed.end())
        *placed = Placed{control, formRect, edges};
    else
        m_placed.append(Placed{control, formRect, edges});
    control->setGeometry(geometryFor(formRect, edges, m_formSize, m_parent->size()));
}

QRect Anchors::geometryFor(const QRect& formRect, Edges edges, QSize formSize, QSize parentSize) {
    // In a parent grown from 400 to 500, a control at 300 moves to 400 if locked right only.
    const auto [x, w] = along(formRect.x(), formRect.width(), edges.testFlag(Left), edges.testFlag(Right),
                              parentSize.width() - formSize.width());
    const auto [y, h] = along(formRect.y(), formRect.height(), edges.testFlag(Top), edges.testFlag(Bottom),
                              parentSize.height() - formSize.height());
    return QRect(x, y, w, h);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parent && event->type() == QEvent::Resize)
        relayout();
    // The base class returns false, so the parent still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void Anchors::relayout() {
    for (const Placed& placed : m_placed) {
        // A control moved onto another parent, such as the panel of a scroll area, keeps the place it has there.
        if (placed.control && placed.control->parentWidget() == m_parent)
            placed.control->setGeometry(geometryFor(placed.formRect, placed.edges, m_formSize, m_parent->size()));
    }
}
