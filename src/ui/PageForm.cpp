/*
 * Creates the lists, buttons, captions and lines of the pages with a uniform look. The add
 * functions make the control a child of the page and then hand it to the page's anchors with its
 * form rectangle and edges. The new functions leave out the anchors, and their add counterparts
 * build on them.
 */
#include "ui/PageForm.h"

#include <QLabel>

#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/PageContainer.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"

namespace PageForm {

// The page owns the list as its Qt parent, so the returned pointer must not be deleted by the
// caller while the page lives.
ListGrid* addList(PageContainer& page, const char* name, const QRect& rect, Anchors::Edges edges,
                  const ListLook& look) {
    auto* list = new ListGrid(&page);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(look.columnCount);
    list->setColumnWidths(QStringLiteral("*"));
    list->setDefaultRowHeight(look.rowHeight);
    list->setTextFont(look.textFont);
    list->setTextSize(look.textSize);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.anchors().place(list, rect, edges);
    return list;
}

// Goes through GraphicsState and Graphics::fontFor instead of building a QFont directly, so widget
// text gets its font by the same route as text described by a GraphicsState.
QFont openSans(int pixelSize, bool bold) {
    GraphicsState text;
    text.textFont = QStringLiteral("Open Sans");
    text.textSize = pixelSize;
    text.bold = bold;
    return Graphics::fontFor(text);
}

CustButton* newButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
    auto* button = new CustButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCaption(caption);
    button->setGeometry(geometry);
    return button;
}

// The geometry newButton sets is in form coordinates; placing the button through the anchors
// afterwards is what ties it to the given edges.
CustButton* addButton(PageContainer& page, const char* name, const QString& caption, const QRect& rect,
                      Anchors::Edges edges) {
    CustButton* button = newButton(&page, name, caption, rect);
    page.anchors().place(button, rect, edges);
    return button;
}

QLabel* newCaption(QWidget* parent, const QString& name, const QString& text, const CaptionLook& look) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(openSans(look.pixelSize, look.bold));
    // The look supplies only the horizontal part; vertical centring is added here for every
    // caption.
    label->setAlignment(look.alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    WidgetColors::setColor(label, QPalette::WindowText, 0xFFFFFFu);
    return label;
}

// The index serves only to form the object name, so index 7 gives "lbl7"; it must be unique in the
// page for a lookup by name to be unambiguous.
QLabel* addCaption(PageContainer& page, int index, const QString& text, const QRect& rect, Anchors::Edges edges,
                   const CaptionLook& look) {
    QLabel* label = newCaption(&page, QStringLiteral("lbl%1").arg(index), text, look);
    page.anchors().place(label, rect, edges);
    return label;
}

QWidget* addLine(PageContainer& page, const char* name, const QRect& rect, Anchors::Edges edges, const QColor& color) {
    auto* line = new QWidget(&page);
    line->setObjectName(QString::fromLatin1(name));
    WidgetColors::fillBackground(line, color);
    page.anchors().place(line, rect, edges);
    return line;
}

} // namespace PageForm
