#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The program's one menu bar: the File, Edit, Statistiche and Help menus with their items' names, captions and
// shortcuts. It carries no command of its own: the main window connects the Statistiche and Help items by name.
// The quit item closes the program's windows (the main window's closing ends the program); the editing items, by
// menu or shortcut, undo, cut, copy, paste, delete the selection or select all in the focused text field of the
// active window, and leave any other widget, such as a list or a button, as it is. Main thread only.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The single bar, built on the first call. The main window takes it as its own (and then owns it).
    static MainMenuBar* instance();

    // The menu or item of that name (separators included); null when there is none.
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;

private:
    MainMenuBar();

    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
};
