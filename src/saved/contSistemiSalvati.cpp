/*
 * Builds the saved systems page, refreshes it when it opens and keeps its draw fields and
 * separator in order. The constructor makes the helpers first and the controls last; opened() then
 * prepares the year menu, applies the current colours and updates the commands before it emits
 * Open. The draw fields send their events through eventFilter(), which corrects a field's text
 * when the player leaves it.
 */
#include "saved/contSistemiSalvati.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include "data/ReadAfterLongWrite.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/WidgetColors.h"
#include "saved/SystemColumnsLoad.h"
#include "ui/PageStep.h"
#include "ui/mColor.h"

namespace {

// How often the page looks at a worker reading a large system's columns.
constexpr int kLoadWatchMs = 30;

// k counts from 1: with five fields, 1 gives element 0, 5 gives element 4, and 0 or 6 gives null.
template <std::size_t N> QLineEdit* fieldAt(const std::array<QLineEdit*, N>& fields, int k) {
    return k >= 1 && k <= static_cast<int>(N) ? fields[static_cast<std::size_t>(k - 1)] : nullptr;
}

} // namespace

// The columns and the outcome start as empty objects, not null, so they can be read before a
// system is loaded. The step exists before CreateControls() connects the commands that use it.
contSistemiSalvati::contSistemiSalvati(QWidget* parent)
    : PageContainer(QSize(1260, 719), parent), m_ridotte(std::make_shared<const userDB::SavedColumns>()),
      m_outcome(std::make_shared<Verification::Outcome>()) {
    setObjectName(QStringLiteral("cntSistSalvati"));
    setBackgroundColor(QColor(0x99, 0x99, 0x99));
    m_loadTimer = new QTimer(this);
    m_loadTimer->setInterval(kLoadWatchMs);
    connect(m_loadTimer, &QTimer::timeout, this, &contSistemiSalvati::loadTimer_Action);
    m_readAgain = new ReadAfterLongWrite(this);
    m_step = new PageStep(*this);
    CreateControls();
}

// The worker reading a large system is stopped and joined before the controls go.
contSistemiSalvati::~contSistemiSalvati() = default;

QLabel* contSistemiSalvati::lbl(int index) const {
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<std::size_t>(index)] : nullptr;
}

QLineEdit* contSistemiSalvati::txtNum(int k) const {
    return fieldAt(m_txtNum, k);
}

QLineEdit* contSistemiSalvati::txtExt(int k) const {
    return fieldAt(m_txtExt, k);
}

void contSistemiSalvati::opened() {
    // The year menu opens with the page's other controls, before the page's own opening.
    cboAnno_Open();
    setBackgroundColor(Graphics::colorFromInt(mColor::WindowBackground()));
    WidgetColors::fillBackground(m_lnSisSalv, Graphics::colorFromInt(mColor::WindowBorder()));
    for (QLabel* label : m_lbl)
        WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowBackText());
    if (m_grdSistemi->listIndex() < 0)
        m_grdColonne->deleteAllRows();
    updateCommands();
    emit Open();
}

void contSistemiSalvati::resizing() {
    // The separator stays 5 pixels above the panel's heading, which follows the bottom edge, and spans the list.
    const QLabel* heading = lbl(2);
    const int lineTop = heading->y() - 5;
    const QWidget* content = window();
    if (const auto* mainWindow = qobject_cast<const QMainWindow*>(content); mainWindow && mainWindow->centralWidget())
        content = mainWindow->centralWidget();
    // mapTo() needs an ancestor of the page, hence the test; the result goes only into the log
    // line, not into the geometry.
    const int pageTop = content->isAncestorOf(this) ? mapTo(content, QPoint(0, 0)).y() : 0;
    Log::write(QStringLiteral("iTop: ") + QString::number(pageTop + lineTop));
    m_lnSisSalv->setGeometry(5, lineTop, m_grdSistemi->width(), 1);
}

bool contSistemiSalvati::eventFilter(QObject* watched, QEvent* event) {
    // A popup, such as the field's context menu, borrows the focus only for a while, so the text
    // is left alone until the player goes elsewhere.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        for (const auto* fields : {&m_txtNum, &m_txtExt}) {
            for (QLineEdit* field : *fields) {
                if (watched == field)
                    CheckNumero55(field);
            }
        }
    }
    return PageContainer::eventFilter(watched, event);
}

void contSistemiSalvati::CheckNumero55(QLineEdit* field) {
    // setText() does not raise textEdited, so this correction does not run drawField_Edited().
    field->setText(Verification::clampedNumberText(field->text()));
}
