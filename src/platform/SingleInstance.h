#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>

// The accessor of a window of which at most one is open at a time: get() returns the open window of class W
// or creates one, which deletes itself when closed so that the next get() creates a fresh one.
// Main thread only.
template <typename W>
class SingleInstance {
public:
    template <typename... Args>
    static W* get(Args&&... args) {
        if (!s_window) {
            s_window = new W(std::forward<Args>(args)...);
            s_window->setAttribute(Qt::WA_DeleteOnClose);
        }
        return s_window.data();
    }

    // The open window, or null when there is none.
    static W* existing() { return s_window.data(); }

private:
    static inline QPointer<W> s_window;
};
