#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QScrollArea;
class QWidget;

// Keeps a window of fixed form size within the screen's available area, frame included, so that its title bar
// and menu bar stay within reach. A window that fits stays where its owner wants it; one that would stick out is
// moved in; one larger than the area takes the area's size, and its content keeps the form size and scrolls.
// The main window, the statistics windows and the dialogs all fit this way. Main thread only.
class ScreenFit final : public QObject {
    Q_OBJECT
public:
    struct Placement {
        // The window's client area in screen coordinates, without the frame.
        QRect geometry;
        // The frame that the placement allowed for around the client area.
        QMargins frame;
        bool scrollsHorizontally = false;
        bool scrollsVertically = false;

        bool scrolls() const { return scrollsHorizontally || scrollsVertically; }
    };

    // Where a window whose client area is wanted at `wanted` (its form size) goes in the available area with
    // that frame around it. A direction that does not fit takes all the room and scrolls; a scroll bar across the
    // other direction widens that one by scrollBarExtent, or makes it scroll too when there is no room for it.
    // A window that keeps its size keeps its place unless it sticks out; a window that shrinks is centred on the
    // wanted rectangle; either is then moved within the area.
    static Placement place(const QRect& wanted, const QRect& available, const QMargins& frame, int scrollBarExtent);

    // The top-left corner that centres a window of the given size on the area: each half-difference is taken as a
    // real number and the sum truncated toward zero.
    static QPoint centredWithin(const QRect& area, QSize size);

    // The available area of the main screen, and of the screen holding the point (the main screen's when none
    // does): the screen less the desktop's panels. While an area is set for tests, it is every screen's area;
    // setting one gives back the one set before.
    static QRect mainScreenArea();
    static QRect areaAt(QPoint point);
    static std::optional<QRect> setAreaForTests(std::optional<QRect> area);

    // Fits the window, which owns this object. apply puts a placement's size and scrolling into effect; the
    // window is then moved here.
    ScreenFit(QWidget* window, std::function<void(const Placement&)> apply);

    // What the corner of a wanted rectangle places: the client area (a dialog is centred by its content) or the
    // frame (the main window is placed as a window's position is, by its frame).
    enum class Corner { ClientArea, Frame };

    // Places the window, wanted at its form size with the corner at `wanted`, allowing for its frame as far as
    // it is known: the window's own once it has one, until then that of another shown window. When the frame that
    // the window system gives later makes the window stick out of the area, the window is placed again.
    Placement fit(const QRect& wanted, Corner corner = Corner::ClientArea);

    // The frame of the window as far as it is known: the window's own once the window system has framed it,
    // until then that of another shown window, or none.
    QMargins knownFrame() const;

    // A scroll area without a frame on parent, holding content at the given size, with scroll bars only when
    // the content does not fit.
    static QScrollArea* newScrollArea(QWidget* content, QSize size, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void(const Placement&)> m_apply;
    std::optional<QRect> m_wanted;
    Corner m_corner = Corner::ClientArea;
    QMargins m_frame;
};
