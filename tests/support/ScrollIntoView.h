#pragma once

#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

// Moves the area's scroll bars as a user would to show the control, which lies on the area's content: the least
// that shows it whole, or its top-left part when it is larger than the viewport. Gives back the part of the
// control then shown, in the viewport's coordinates; the bars never go past their ends, so a control out of their
// reach shows only in part or not at all.
inline QRect scrollIntoView(QScrollArea& area, const QWidget& control) {
    const QRect inContent(control.mapTo(area.widget(), QPoint(0, 0)), control.size());
    const QSize viewport = area.viewport()->size();
    const auto least = [](int start, int length, int room) {
        return std::max(0, std::min(start, start + length - room));
    };
    area.horizontalScrollBar()->setValue(least(inContent.x(), inContent.width(), viewport.width()));
    area.verticalScrollBar()->setValue(least(inContent.y(), inContent.height(), viewport.height()));
    return QRect(control.mapTo(area.viewport(), QPoint(0, 0)), control.size()).intersected(area.viewport()->rect());
}
