#pragma once

#include <QApplication>
#include <QWidget>

// The visible top-level dialog of that type (a file chooser, a print or page-setup dialog), or null when none is
// shown. Main thread only.
template <typename Dialog> Dialog* openDialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<Dialog*>(window); dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
