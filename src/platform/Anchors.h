#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps controls at their distances to the edges of their parent that they are locked to, as the parent
// is resized: a control locked to the right edge keeps its distance to it, one locked to both the left and
// the right edge stretches with the parent, and one locked to neither side keeps its left position (likewise
// top and bottom). Positions are given for the parent's form size, the size its form was laid out for.
// A control that has been moved onto another parent is left where it is. Main thread only.
class Anchors final : public QObject {
    Q_OBJECT
public:
    enum Edge { Left = 0x1, Top = 0x2, Right = 0x4, Bottom = 0x8 };
    Q_DECLARE_FLAGS(Edges, Edge)

    // Watches the parent's resizes; the parent owns this object.
    Anchors(QWidget* parent, QSize formSize);

    // Places the control at its form rectangle, locked to the given edges, and sets its place for the
    // parent's current size; placing a control again replaces its form rectangle and edges. The control must
    // be a child of the parent.
    void place(QWidget* control, const QRect& formRect, Edges edges = Edges(Left | Top));

    // Where a control of the form rectangle belongs when the parent is parentSize large.
    static QRect geometryFor(const QRect& formRect, Edges edges, QSize formSize, QSize parentSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect formRect;
        Edges edges;
    };

    void relayout();

    QWidget* m_parent;
    QSize m_formSize;
    QList<Placed> m_placed;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors::Edges)
