#include "platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

std::optional<QRect>& areaForTests() {
    static std::optional<QRect> area;
    return area;
}

int centredStart(int areaStart, int areaLength, int length) {
    return static_cast<int>(std::trunc(areaStart + (areaLength - length) / 2.0));
}

// Never above the upper bound: an area smaller than the frame alone is no reason for undefined behaviour.
int within(int value, int lowest, int highest) {
    return std::max(lowest, std::min(value, highest));
}

// The frame the window system has given the window; none before it has given one.
QMargins ownFrame(const QWidget* window) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

} // namespace

ScreenFit::Placement ScreenFit::place(const QRect& wanted, const QRect& available, const QMargins& frame,
                                      int scrollBarExtent) {
    Placement placement{wanted, frame};
    if (available.isEmpty())
        return placement;
    const QRect room = available.marginsRemoved(frame);
    const QSize form = wanted.size();
    const bool tooWide = form.width() > room.width();
    placement.scrollsVertically =
        form.height() > room.height() || (tooWide && form.height() + scrollBarExtent > room.height());
    placement.scrollsHorizontally =
        tooWide || (placement.scrollsVertically && form.width() + scrollBarExtent > room.width());
    const QSize size(placement.scrollsHorizontally ? room.width()
                                                   : form.width() + (placement.scrollsVertically ? scrollBarExtent : 0),
                     placement.scrollsVertically
                         ? room.height()
                         : form.height() + (placement.scrollsHorizontally ? scrollBarExtent : 0));
    const QPoint start = size == form ? wanted.topLeft() : centredWithin(wanted, size);
    placement.geometry = QRect(QPoint(within(start.x(), room.left(), room.right() + 1 - size.width()),
                                      within(start.y(), room.top(), room.bottom() + 1 - size.height())),
                               size);
    return placement;
}

QPoint ScreenFit::centredWithin(const QRect& area, QSize size) {
    return QPoint(centredStart(area.x(), area.width(), size.width()),
                  centredStart(area.y(), area.height(), size.height()));
}

QRect ScreenFit::mainScreenArea() {
    if (areaForTests())
        return *areaForTests();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect ScreenFit::areaAt(QPoint point) {
    if (areaForTests())
        return *areaForTests();
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen != nullptr ? screen->availableGeometry() : mainScreenArea();
}

std::optional<QRect> ScreenFit::setAreaForTests(std::optional<QRect> area) {
    return std::exchange(areaForTests(), area);
}

ScreenFit::ScreenFit(QWidget* window, std::function<void(const Placement&)> apply)
    : QObject(window), m_window(window), m_apply(std::move(apply)) {
    window->installEventFilter(this);
}

ScreenFit::Placement ScreenFit::fit(const QRect& wanted, Corner corner) {
    m_wanted = wanted;
    m_corner = corner;
    m_frame = knownFrame();
    const QRect client = corner == Corner::Frame ? wanted.translated(m_frame.left(), m_frame.top()) : wanted;
    const Placement placement =
        place(client, areaAt(client.center()), m_frame, m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_apply(placement);
    // A window's position is that of its frame, so a frame not known yet still starts inside the area.
    m_window->move(placement.geometry.topLeft() - QPoint(m_frame.left(), m_frame.top()));
    return placement;
}

QMargins ScreenFit::knownFrame() const {
    const QMargins own = ownFrame(m_window);
    if (!own.isNull() || m_window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    // Until the window system frames a new window, the frame of a window it has framed is the best guess.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != m_window && other->isVisible() && !ownFrame(other).isNull())
            return ownFrame(other);
    }
    return {};
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    const bool placed = event->type() == QEvent::Show || event->type() == QEvent::Move;
    if (watched == m_window && placed && m_wanted) {
        // The window system tells the frame only once the window is up; a guess that was wrong is corrected
        // once, and only when the window sticks out of the area because of it.
        const QMargins frame = ownFrame(m_window);
        if (!frame.isNull() && frame != m_frame) {
            m_frame = frame;
            if (!areaAt(m_wanted->center()).contains(m_window->frameGeometry()))
                fit(*m_wanted, m_corner);
        }
    }
    return QObject::eventFilter(watched, event);
}

QScrollArea* ScreenFit::newScrollArea(QWidget* content, QSize size, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(content);
    content->resize(size);
    area->show();
    return area;
}
