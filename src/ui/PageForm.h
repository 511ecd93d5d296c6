#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/Anchors.h"

class CustButton;
class ListGrid;
class PageContainer;
class QLabel;
class QWidget;

// Builds the controls that the main window's pages have in common, each the same way on every page: named for the
// tests (objectName), a child of the page, and placed through the page's anchors at its rectangle for the page's
// form size, locked to the given edges. The page then connects the controls, paints its lists and keeps the
// pointers. Main thread only.
namespace PageForm {

// How a list looks before the page lays out its columns.
struct ListLook {
    int columnCount = 1;
    int rowHeight = 22;
    // A font family, or "System" for the application's font.
    QString textFont = QStringLiteral("System");
    // In pixels.
    double textSize = 14;
};

// A list whose columns share its width ("*") until the page lays them out; its rows scroll vertically when they
// overflow the list, never horizontally.
ListGrid* addList(PageContainer& page, const char* name, const QRect& rect, Anchors::Edges edges, const ListLook& look);

// The text font of the pages and of the windows they open: "Open Sans" at pixelSize pixels.
QFont openSans(int pixelSize, bool bold = false);

// The program's drawn push button with its caption, named, a child of parent, at geometry in the parent's
// coordinates without anchors: for the windows, which do not resize.
CustButton* newButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);

// The program's drawn push button with its caption.
CustButton* addButton(PageContainer& page, const char* name, const QString& caption, const QRect& rect,
                      Anchors::Edges edges = Anchors::Edges(Anchors::Left | Anchors::Top));

// How a caption looks: "Open Sans" at pixelSize pixels, vertically centred and aligned as given across its width.
struct CaptionLook {
    int pixelSize = 14;
    bool bold = false;
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A caption in white text that the user cannot select, named, a child of parent, not placed.
QLabel* newCaption(QWidget* parent, const QString& name, const QString& text, const CaptionLook& look);

// A caption in white text that the user cannot select, named "lbl" followed by its index.
QLabel* addCaption(PageContainer& page, int index, const QString& text, const QRect& rect, Anchors::Edges edges,
                   const CaptionLook& look);

// A plain rectangle filled with one colour: the pages' separator lines.
QWidget* addLine(PageContainer& page, const char* name, const QRect& rect, Anchors::Edges edges, const QColor& color);

} // namespace PageForm
