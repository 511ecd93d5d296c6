#pragma once

#include <QDialog>

#include <functional>

#include "platform/ScreenFit.h"

class QScrollArea;

// A window shown modally: fixed size, with its own background colour, placed centred on the main screen or
// on a parent window, and answering the Escape key through a cancel handler (which presses the window's close
// button). Showing never blocks: the caller's follow-up runs from whenHidden once the window hides.
// A window larger than the screen's available area takes the area's size and its controls scroll at the size
// they were laid out for. Main thread only.
class ModalWindow : public QDialog {
    Q_OBJECT
public:
    enum class Frame {
        MovableModal, // title bar with a close box only
        ModalDialog,  // title bar without any button
    };

    explicit ModalWindow(QWidget* parent = nullptr, Frame frame = Frame::MovableModal);

    void setBackgroundColor(const QColor& color);

    // What the Escape key does; without a handler Escape does nothing.
    void setCancelHandler(std::function<void()> handler) { m_cancel = std::move(handler); }
    // Presses the cancel handler as the Escape key does.
    void pressCancel();

    // Shows the window modally centred on the main screen; whenHidden runs once, when it next hides.
    void showModal(std::function<void()> whenHidden = {});
    // Shows the window modally centred on the parent window; whenHidden runs once, when it next hides.
    void showModalWithin(QWidget* parent, std::function<void()> whenHidden = {});

    // The scroll area that holds the controls once the window has had to scroll; null until then.
    QScrollArea* scrollArea() const { return m_scrollArea; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showModalAt(const QRect& area, QWidget* transientParent, std::function<void()> whenHidden);
    void applyPlacement(const ScreenFit::Placement& placement);
    void moveControlsIntoScrollArea();

    std::function<void()> m_cancel;
    std::function<void()> m_whenHidden;
    ScreenFit* m_screenFit;
    // The size the window's form was laid out for, taken when it is first shown.
    QSize m_formSize;
    QScrollArea* m_scrollArea = nullptr;
};
