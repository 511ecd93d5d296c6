/*
 * Provides the common frame of the statistics windows: title, description, close and help buttons,
 * and helpers with which derived windows add their own controls. The constructor builds the shared
 * controls, and a derived constructor then calls the add helpers. The help opener is shared by all
 * these windows, while the help path belongs to each one. Numbers picked in a window leave through
 * importNumbers, which looks up the creation page at the moment of the call.
 */
#include "stats/StatsWindow.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

#include "creator/contCreaSistema.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/PageForm.h"
#include "ui/PageHost.h"
#include "ui/mColor.h"

namespace {

// The windows' labels, as their forms give them.
constexpr std::uint32_t kLabelText = 0xFFFEFE;

// The opener is a static local, created on first use, and is returned by reference so that
// setHelpOpener can replace it. Until then it is empty and the help button does nothing.
StatsWindow::HelpOpener& helpOpener() {
    static StatsWindow::HelpOpener opener;
    return opener;
}

// Only the background changes between the normal, hover and pressed states; border and text keep
// their colours.
void paintAmber(CustButton* button) {
    button->ColorBack = 0xFDC301;
    button->ColorBorder = 0xFDC301;
    button->ColorText = 0x333333;
    button->ColorBackOver = 0xFFD954;
    button->ColorBorderOver = 0xFDC301;
    button->ColorTextOver = 0x333333;
    button->ColorBackDown = 0xD7A701;
    button->ColorBorderDown = 0xFDC301;
    button->ColorTextDown = 0x333333;
}

} // namespace

StatsWindow::StatsWindow(const FrameSettings& frame, QWidget* parent)
    : ModalWindow(parent, Frame::MovableModal), m_helpPath(frame.helpPath) {
    setObjectName(QString::fromLatin1(frame.objectName));
    setWindowTitle(frame.title);
    setFixedSize(frame.size);
    setBackgroundColor(QColor::fromRgb(mColor::WindowBackground()));

    m_cmdClose = addButton("cmdClose", QStringLiteral("Chiudi"), frame.closeRect);
    connect(m_cmdClose, &CustButton::Action, this, &StatsWindow::close);
    // Escape presses "Chiudi" even while a search keeps it disabled: Push ignores the enabled state.
    setCancelHandler([this] { m_cmdClose->Push(); });

    m_lblTitle = addLabel("lblTitle", frame.heading, frame.titleRect, 24);
    m_lblDescr = addLabel("lblDescr", frame.description, frame.descriptionRect, 14);

    m_cmdGuida = addButton("cmdGuida", QStringLiteral("Guida"), frame.guidaRect);
    paintAmber(m_cmdGuida);
    connect(m_cmdGuida, &CustButton::Action, this, &StatsWindow::cmdGuida_Action);
}

void StatsWindow::setHelpOpener(HelpOpener opener) {
    helpOpener() = std::move(opener);
}

CustButton* StatsWindow::addButton(const char* name, const QString& caption, const QRect& rect, bool enabled) {
    CustButton* button = PageForm::newButton(this, name, caption, rect);
    button->setEnabled(enabled);
    return button;
}

// The size is in pixels, like the rectangles, so the text does not scale with the screen's point
// size. Wrapping is on by default; a caller that needs a single line turns it off afterwards, as
// FrequencyWindow does for its limit caption.
QLabel* StatsWindow::addLabel(const char* name, const QString& text, const QRect& rect, int pixelSize) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    WidgetColors::setColor(label, QPalette::WindowText, kLabelText);
    return label;
}

ListGrid* StatsWindow::addGrid(const char* name, const QRect& rect, const QString& columnWidths) {
    auto* grid = new ListGrid(this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setGeometry(rect);
    grid->setColumnWidths(columnWidths);
    grid->setDefaultRowHeight(25);
    grid->setTextFont(QStringLiteral("Open Sans"));
    grid->setTextSize(14);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // There is no sideways scrolling, so the column widths have to fit into the rectangle.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

Numbers55light* StatsWindow::addBoard(const QRect& rect, std::uint32_t cellColor, int textSize) {
    auto* board = new Numbers55light(this);
    // The name is fixed, unlike in the other helpers, so a lookup by object name can tell boards
    // apart only while a window has just one.
    board->setObjectName(QStringLiteral("oNum"));
    board->setGeometry(rect);
    board->ColorBack = cellColor;
    board->ColorBackDisable = 0xC0C0C0;
    board->ColorBorder = 0x64C2DC;
    board->ColorBorderSel = 0x64C2DC;
    board->ColorBorderDisable = 0x64C2DC;
    board->ColorText = 0x333333;
    board->ColorTextSel = 0xFFFFFE;
    board->ColorTextDisable = 0xFFFFFE;
    board->TextSize = textSize;
    return board;
}

void StatsWindow::closeAll() {
    // Picked out first: a window's going takes the message boxes shown within it, which the list of top-level
    // widgets holds too.
    QList<StatsWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<StatsWindow*>(widget))
            windows.append(window);
    }
    // The windows are deleted at once instead of being closed, so pointers to them are invalid
    // after this call. In a FrequencyWindow this also destroys its search, which stops and joins
    // the worker first.
    qDeleteAll(windows);
}

bool StatsWindow::showsSelectedText(const ListGrid& grid, int row) {
    // A grid without a selection has a negative index, so the first test keeps a row of -1 from
    // matching it.
    return row >= 0 && row == grid.listIndex();
}

// Optional for a window: setStatus drops its text as long as no status line has been added.
QLabel* StatsWindow::addStatusLine(const QRect& rect) {
    m_lblStato = addLabel("lblStato", QString(), rect, 13);
    return m_lblStato;
}

void StatsWindow::setStatus(const QString& text) {
    if (m_lblStato != nullptr) {
        m_lblStato->setText(text);
    }
}

// False without a page host or creation page; otherwise the page's own answer is passed back. The
// list goes on unchanged, so repeated numbers and an empty list are left to the page.
bool StatsWindow::importNumbers(const std::vector<int>& numbers) {
    PageHost* host = PageHost::main();
    contCreaSistema* page = host != nullptr ? host->cntCreaSist() : nullptr;
    if (page == nullptr) {
        Log::write(QStringLiteral("StatsWindow.importNumbers - no creation page"));
        return false;
    }
    return page->importNumbers(numbers);
}

void StatsWindow::cmdGuida_Action() {
    // Both are needed: an opener set for the program and a help path given by this window.
    if (helpOpener() && !m_helpPath.isEmpty()) {
        helpOpener()(m_helpPath);
    }
}
