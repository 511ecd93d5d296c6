#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QRect>
#include <QSize>
#include <QString>

#include "platform/ModalWindow.h"

class CustButton;
class ListGrid;
class Numbers55light;
class QLabel;

// The frame that every statistics window of the "Statistiche" menu shares: a movable modal window of fixed size
// on the theme's background, with its title and description, "Guida" (the window's help page) and "Chiudi",
// which the Escape key presses whatever its state. It also gives the windows their result grids, a status line
// that says why a list stayed empty, and the import of numbers into the creation page's board.
//
// A window derives from it, builds its own controls with the helpers below and is reached through
// SingleInstance<W>, so a closed window is discarded and the next opening starts afresh. Main thread only.
class StatsWindow : public ModalWindow {
    Q_OBJECT
public:
    // What tells one window's frame from another's. Rectangles are in pixels of the content area.
    struct FrameSettings {
        const char* objectName;
        QString title;       // the title bar
        QString heading;     // lblTitle
        QString description; // lblDescr; "\n" starts a new paragraph
        QSize size;
        QString helpPath; // joined to the maker's site by the help opener
        QRect titleRect;
        QRect descriptionRect;
        QRect guidaRect;
        QRect closeRect;
    };

    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblDescr() const { return m_lblDescr; }
    CustButton* cmdGuida() const { return m_cmdGuida; }
    CustButton* cmdClose() const { return m_cmdClose; }
    QString helpPath() const { return m_helpPath; }

    // Whether a row's text takes its grid's selected colours: on the selected row, also while the window is not
    // the active one, since the row keeps its selection background and the plain text colours can vanish on it.
    static bool showsSelectedText(const ListGrid& grid, int row);

    // Opens a help page given its path. The application installs the opener of its help pages; tests install
    // their own. Without one, "Guida" does nothing.
    using HelpOpener = std::function<void(const QString& path)>;
    static void setHelpOpener(HelpOpener opener);

    // Closes every open statistics window at once; each one's search is interrupted and joined as its window goes.
    // For the end of the program, before the databases close.
    static void closeAll();

protected:
    StatsWindow(const FrameSettings& frame, QWidget* parent);

    // A drawn button in the blue colours, its Action connected by the caller.
    CustButton* addButton(const char* name, const QString& caption, const QRect& rect, bool enabled = true);
    // A label in the system font at that pixel size, left-aligned, wrapping, in the window's text colour.
    QLabel* addLabel(const char* name, const QString& text, const QRect& rect, int pixelSize);
    // A result grid: a heading row, rows 25 pixels high in "Open Sans" 14, one selectable row, never sorted, a
    // vertical scroll bar only when needed.
    ListGrid* addGrid(const char* name, const QRect& rect, const QString& columnWidths);
    // A board of the 55 numbers, not opened yet: white cells with dark numbers, selected ones in their own colour
    // with light numbers, on the theme's light blue borders.
    Numbers55light* addBoard(const QRect& rect, std::uint32_t cellColor, int textSize);
    // The line under the window's controls that says what a search is doing or why a list stayed empty.
    QLabel* addStatusLine(const QRect& rect);
    void setStatus(const QString& text);
    QLabel* lblStato() const { return m_lblStato; }

    // Selects the numbers on the creation page's board through the page's import, which refuses (with its own
    // message) while a generation runs, leaves disabled numbers disabled, refreshes the counts and marks the
    // system for a new run. False when refused or when there is no creation page.
    static bool importNumbers(const std::vector<int>& numbers);

private:
    void cmdGuida_Action();

    QString m_helpPath;
    QLabel* m_lblTitle;
    QLabel* m_lblDescr;
    CustButton* m_cmdGuida;
    CustButton* m_cmdClose;
    QLabel* m_lblStato = nullptr;
};
