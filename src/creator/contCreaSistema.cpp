// The creation page itself: building, opening and layout, the counts under the board, and what other pages and
// windows may ask of it.
#include "creator/contCreaSistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "creator/SystemSaver.h"
#include "engine/GenerationRun.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/WidgetColors.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"
#include "ui/mColor.h"
#include "ui/mFunz.h"

namespace {

// The engine writes its trace from the run's worker; the debug log takes lines from any thread.
EngineLog debugLog() {
    return [](const std::string& line) { Log::write(QString::fromStdString(line)); };
}

} // namespace

contCreaSistema::contCreaSistema(QWidget* parent)
    : PageContainer(QSize(1260, 719), parent), m_run(std::make_unique<GenerationRun>(RandomSource(), debugLog())) {
    setObjectName(QStringLiteral("cntCreaSist"));
    setBackgroundColor(QColor(0x99, 0x99, 0x99));
    CreateControls();
}

contCreaSistema::~contCreaSistema() = default;

void contCreaSistema::opened() {
    // The board's own opening frees every number; run it now, not when the page is first shown, so that numbers
    // imported before the user ever looks at the page are not wiped.
    oNumeri->open();
    setBackgroundColor(Graphics::colorFromInt(mColor::WindowBackground()));
    oNumeri->ColorBackground = mColor::WindowBackground();
    oNumeri->ColorBorder = oNumeri->ColorBorderSel = oNumeri->ColorBorderDisable = mColor::WindowBorder();
    oNumeri->invalidate();
    for (QWidget* line : {ln1, ln2, ln3})
        WidgetColors::fillBackground(line, Graphics::colorFromInt(mColor::WindowBorder()));
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowBackText());
    // The fields, all locked to the top-left corner, grow downwards by two pixels from their form height.
    for (QLineEdit* field : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        anchors().place(field, QRect(field->pos(), QSize(field->width(), 30)));
    ResizeLine();
    AzzeraCondizioni();
    emit Open();
}

void contCreaSistema::resizing() {
    ResizeLine();
}

// The separators follow the page's height: the two column dividers run from under the headings to 11 pixels
// above the bottom edge, and the rule over the counts stays 26 pixels above it.
void contCreaSistema::ResizeLine() {
    const int h = height();
    ln1->setGeometry(390, 34, 1, h - 44);
    ln2->setGeometry(923, 34, 1, h - 44);
    ln3->setGeometry(400, h - 26, 514, 1);
}

void contCreaSistema::AggiornaLabel() {
    oNumeri->GetNumeriStats();
    lblNumSel->setText(QStringLiteral("Numeri selezionati: %1").arg(oNumeri->TotNumSelezionati));
    lblNumDesel->setText(QStringLiteral("Numeri liberi: %1").arg(oNumeri->TotNumNonSelezionati));
    lblNumDis->setText(QStringLiteral("Numeri disabilitati: %1").arg(oNumeri->TotNumDisabilitati));
}

bool contCreaSistema::refuseDuringGeneration() {
    if (m_generating) {
        mFunz::ShowDialog(QStringLiteral("Elaborazione in corso"),
                          QStringLiteral("Impossibile modificare il sistema durante l'elaborazione."),
                          QStringLiteral("Attendi la fine dell'elaborazione o premi \"Ferma\", poi riprova."), false);
        return true;
    }
    if (m_saver) {
        mFunz::ShowDialog(QStringLiteral("Salvataggio in corso"),
                          QStringLiteral("Impossibile modificare il sistema durante il salvataggio."),
                          QStringLiteral("Attendi la fine del salvataggio, poi riprova."), false);
        return true;
    }
    return false;
}

bool contCreaSistema::importNumbers(const std::vector<int>& numbers) {
    if (refuseDuringGeneration())
        return false;
    for (int n : numbers) {
        if (n < NumberBoard::kLowest || n > NumberBoard::kHighest) {
            Log::write(QStringLiteral("contCreaSistema.importNumbers - Numero %1 fuori intervallo: ignorato").arg(n));
            continue;
        }
        if (oNumeri->Numeri[static_cast<std::size_t>(n)] != NumberBoard::kDisabled)
            oNumeri->SelezionaNumero(n);
    }
    AggiornaLabel();
    bSistemaDaRiElaborare = true;
    return true;
}

void contCreaSistema::seedFromArchive(qint64 sommaMedia, std::optional<std::pair<qint64, qint64>> distanze) {
    if (m_generating) {
        m_pendingSeed = ArchiveSeed{sommaMedia, distanze};
        return;
    }
    if (!chkSomme->Value()) {
        txtSommaMin->setText(QString::number(sommaMedia - 50));
        txtSommaMax->setText(QString::number(sommaMedia + 50));
    }
    if (distanze) {
        sldDistanzaMin->setValue(static_cast<int>(distanze->first));
        sldDistanzaMax->setValue(static_cast<int>(distanze->second));
    }
}

void contCreaSistema::setGenerationRun(std::unique_ptr<GenerationRun> run) {
    if (!m_generating)
        m_run = std::move(run);
}
