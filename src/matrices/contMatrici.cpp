/*
 * Sets the page up, applies the current colours each time it opens, and corrects edited fields
 * when they lose the focus. The constructor makes the two helpers and then the controls; opened()
 * and the event filter rely on those controls being there.
 */
#include "matrices/contMatrici.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "creator/SystemSaver.h"
#include "data/ReadAfterLongWrite.h"
#include "matrices/MatrixColumnsImport.h"
#include "platform/Graphics.h"
#include "platform/WidgetColors.h"
#include "saved/ColumnsLoad.h"
#include "ui/Numbers55light.h"
#include "ui/PageStep.h"
#include "ui/mColor.h"

contMatrici::contMatrici(QWidget* parent) : PageContainer(QSize(1105, 700), parent) {
    setObjectName(QStringLiteral("cntMatrici"));
    setBackgroundColor(QColor(0x99, 0x99, 0x99));
    m_readAgain = new ReadAfterLongWrite(this);
    m_step = new PageStep(*this);
    CreateControls();
}

// Defined here, where the import, save and load types are complete: the header only declares them,
// and the unique pointers need the full types to delete what they own.
contMatrici::~contMatrici() = default;

bool contMatrici::isDeleting() const {
    return m_step->isRunning();
}

bool contMatrici::lastDeleteFailed() const {
    return m_step->lastFailed();
}

QLabel* contMatrici::lbl(int index) const {
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<std::size_t>(index)] : nullptr;
}

// Fields are numbered from 1 but stored from 0: index 5 returns the last element, and 0 returns
// null.
QLineEdit* contMatrici::txtNum(int index) const {
    return index >= 1 && index <= 5 ? m_txtNum[static_cast<std::size_t>(index - 1)] : nullptr;
}

void contMatrici::opened() {
    setBackgroundColor(Graphics::colorFromInt(mColor::WindowBackground()));
    m_oNumeri->ColorBorder = mColor::WindowBorder();
    m_oNumeri->ColorBorderSel = mColor::WindowBorder();
    m_oNumeri->ColorBorderDisable = mColor::WindowBorder();
    WidgetColors::fillBackground(m_ln1, Graphics::colorFromInt(mColor::WindowBorder()));
    WidgetColors::fillBackground(m_ln2, Graphics::colorFromInt(mColor::WindowBorder()));
    for (QLabel* label : m_lbl)
        WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowBackText());
    // The buttons that act on a selected matrix or column are off until there is one.
    showNoMatrixSelected();
    // Emitted last, so that listeners find the page coloured and with nothing selected.
    emit Open();
}

// The casts to QLineEdit hold because the watched object has just been matched against a known
// field. The base class still gets the event after a correction, and its answer decides whether
// the event goes on.
bool contMatrici::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_txtNome)
            txtNome_LostFocus();
        else if (watched == m_txtGarDel || watched == m_txtConXnum)
            CheckNumeroDa1a5(static_cast<QLineEdit*>(watched));
        else if (std::find(m_txtNum.begin(), m_txtNum.end(), watched) != m_txtNum.end())
            CheckNumero(static_cast<QLineEdit*>(watched));
    }
    return PageContainer::eventFilter(watched, event);
}
