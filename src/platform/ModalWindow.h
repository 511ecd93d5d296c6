#pragma once

#include <QDialog>

#include <functional>

// A window shown modally: fixed size, with its own background colour, placed centred on the main screen or
// on a parent window, and answering the Escape key through a cancel handler (which presses the window's close
// button). Showing never blocks: the caller's follow-up runs from whenHidden once the window hides.
// Main thread only.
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

    // The top-left corner that centres a window of the given size on the area: each half-difference is
    // taken as a real number and the sum truncated toward zero.
    static QPoint centredWithin(const QRect& area, QSize size);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showModalAt(const QRect& area, QWidget* transientParent, std::function<void()> whenHidden);

    std::function<void()> m_cancel;
    std::function<void()> m_whenHidden;
};
