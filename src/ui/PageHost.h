#pragma once

#include <QWidget>

class CustTabButton;
class contAlgoritmi;
class contCreaSistema;
class contImpStampante;
class contMatrici;
class contSistemiSalvati;
class contStorico;

// What the pages and windows below the application reach of the main window: its six pages and the tab that
// shows the creation page. A page holds it as its ParentWindow; a statistics window takes it from main().
// Header only, so that the page libraries, which sit below the application, need nothing of it to link.
// Main thread only.
class PageHost {
public:
    virtual contStorico* cntStorico() const = 0;
    virtual contCreaSistema* cntCreaSist() const = 0;
    virtual contSistemiSalvati* cntSistSalvati() const = 0;
    virtual contAlgoritmi* cntAlgoritmi() const = 0;
    virtual contImpStampante* cntImpStampa() const = 0;
    virtual contMatrici* cntMatrici() const = 0;
    virtual CustTabButton* cmdCreaSistema() const = 0;
    // The main window itself, within which the program's dialogs are shown.
    virtual QWidget* hostWindow() = 0;

    // The window within which a page's dialogs and prints show: the host's main window, or the page's own window
    // while no host holds the page.
    static QWidget* windowFor(PageHost* host, QWidget* page) {
        return host != nullptr ? host->hostWindow() : page->window();
    }

    // The main window once it exists, null before.
    static PageHost* main() { return s_main; }

protected:
    PageHost() = default;
    ~PageHost() = default;
    static inline PageHost* s_main = nullptr;
};
