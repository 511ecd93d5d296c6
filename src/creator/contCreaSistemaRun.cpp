// Running a generation: "Elabora sistema" locks the page, takes its snapshot and starts the engine, which does the
// four stages one after the other on its worker; a 300 ms timer only watches, writing each stage's count, elapsed
// time and bar and closing each stage as the engine reports it done. "Ferma" asks the engine to stop; the timer
// winds the run up once the worker has ended. The page never waits for the worker.
#include "creator/contCreaSistema.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

#include "engine/ElapsedTime.h"
#include "engine/GenerationRun.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/mFunz.h"

namespace {

struct StageTexts {
    const char* caption;        // followed by the elapsed time and ")"
    const char* stoppedCaption; // after "Ferma"
    const char* endLine;        // to the debug log when the stage ends
};

constexpr std::array<StageTexts, kGenerationStageCount> kStageTexts = {{
    {"Matrice: (", "Matrice:", "tmrMatrice - end"},
    {"Sistema integrale: (", "Colonne integrale:", "tmrIntegrali - end"},
    {"Sistema condizionato: (", "Colonne condizionato:", "tmrCondizionate - end"},
    {"Sistema ridotto: (", "Colonne ridotto:", "tmrRidotte - end"},
}};

constexpr int kMinimumNumbers = 5;

QString captionText(int stage, qint64 seconds) {
    return QString::fromLatin1(kStageTexts[static_cast<std::size_t>(stage)].caption) +
           QString::fromStdString(HHMMSS(seconds)) + u')';
}

// A bar whose maximum is the count of the stage before; an empty stage gets an empty bar, not a busy one.
void prepareBar(QProgressBar* bar, qint64 maximum) {
    bar->setRange(0, static_cast<int>(std::max<qint64>(maximum, 1)));
    bar->setValue(0);
}

} // namespace

QString contCreaSistema::columnCountText(qint64 count) {
    return Text::FormatPattern(static_cast<double>(count), QStringLiteral("#,###,###,##0"), QLocale());
}

std::array<contCreaSistema::StageControls, kGenerationStageCount> contCreaSistema::stageControls() const {
    return {{{lblColSistMat, lblColMatriceNum, prgMat},
             {lblColSistInt, lblColIntegraliNum, prgInt},
             {lblColSistCond, lblColCondizionateNum, prgCond},
             {lblColSistRid, lblColRidottoNum, prgRid}}};
}

void contCreaSistema::cmdElabora_Action() {
    NormalizzaFisse();
    if (selectedNumbers().size() < kMinimumNumbers) {
        mFunz::ShowDialog(QStringLiteral("Elaborazione sistema"), QStringLiteral("Numeri insufficienti"),
                          QStringLiteral("Seleziona almeno 5 numeri per elaborare un sistema."), false);
        return;
    }
    AbilitaOggettiPerElaborazione(false);
    GenerationInput input = takeSnapshot();
    m_runHeader = headerOf(input);
    AvviaProcessoMatrice(std::move(input));
}

void contCreaSistema::cmdFerma_Action() {
    if (m_generating)
        m_run->stop();
}

void contCreaSistema::stopGeneration() {
    if (m_generating)
        m_run->stop();
    m_run->join();
}

void contCreaSistema::AvviaProcessoMatrice(GenerationInput input) {
    grdSistema->deleteAllRows();
    Ridotte.clear();
    const auto controls = stageControls();
    for (int stage = 0; stage < kGenerationStageCount; ++stage) {
        controls[static_cast<std::size_t>(stage)].count->setText(QStringLiteral("0"));
        controls[static_cast<std::size_t>(stage)].caption->setText(captionText(stage, 0));
    }
    m_runRecomputes = input.bSistemaDaRiElaborare;
    const StartResult started = m_run->start(std::move(input));
    if (started != StartResult::Started) {
        Log::write(QStringLiteral("contCreaSistema.AvviaProcessoMatrice - run refused: %1").arg(int(started)));
        AbilitaOggettiPerElaborazione(true);
        mFunz::ShowDialog(QStringLiteral("Elaborazione sistema"), QStringLiteral("Elaborazione non avviata"),
                          QStringLiteral("I numeri selezionati non permettono di elaborare un sistema."), false);
        return;
    }
    // The run has its snapshot: from now on every change of the inputs marks the system for a new run.
    bSistemaDaRiElaborare = false;
    m_generating = true;
    m_watchedStage = 0;
    prgMat->setEnabled(true);
    prgMat->setRange(0, 0);
    tmrElaborazione->start();
}

void contCreaSistema::tmrElaborazione_Action() {
    // Read first: once the worker is seen ended, every done flag it raised is seen too.
    const bool workerEnded = !m_run->isRunning();
    if (m_run->bFerma()) {
        if (workerEnded)
            endRun(false);
        return;
    }
    for (; m_watchedStage < kGenerationStageCount; ++m_watchedStage) {
        const auto stage = static_cast<GenerationStage>(m_watchedStage);
        showStageProgress(stage);
        if (!m_run->isDone(stage)) {
            if (workerEnded)
                endRun(false);
            return;
        }
        endStage(stage);
    }
    endRun(true);
}

void contCreaSistema::showStageProgress(GenerationStage stage) {
    const auto controls = stageControls();
    const int s = static_cast<int>(stage);
    for (int earlier = 0; earlier <= s; ++earlier)
        controls[static_cast<std::size_t>(earlier)].count->setText(
            columnCountText(m_run->count(static_cast<GenerationStage>(earlier))));
    const StageControls& row = controls[static_cast<std::size_t>(s)];
    row.caption->setText(captionText(s, m_run->elapsedSeconds(stage)));
    if (stage != GenerationStage::Matrice)
        row.bar->setValue(static_cast<int>(m_run->progress(stage)));
}

void contCreaSistema::endStage(GenerationStage stage) {
    const auto s = static_cast<std::size_t>(stage);
    Log::write(QString::fromLatin1(kStageTexts[s].endLine));
    if (stage == GenerationStage::Matrice) {
        prgMat->setRange(0, 100);
        prgMat->setEnabled(false);
    }
    stageControls()[s].bar->setValue(0);
    if (s + 1 < kGenerationStageCount)
        prepareBar(stageControls()[s + 1].bar, m_run->count(stage));
}

void contCreaSistema::endRun(bool complete) {
    tmrElaborazione->stop();
    // The worker has ended or is ending after its last done flag: this returns at once.
    m_run->join();
    m_generating = false;
    Ridotte.assignRun(m_run->sharedRidotte(), complete, m_runHeader);
    if (complete) {
        FineElaborazione();
    } else {
        // The first stages may be partial: the next run rebuilds them if this one was to.
        bSistemaDaRiElaborare = bSistemaDaRiElaborare || m_runRecomputes;
        FermaElaborazione();
    }
    applyPendingSeed();
}

void contCreaSistema::FineElaborazione() {
    AbilitaOggettiPerElaborazione(true);
    // A system without columns is no success to announce.
    const QString explanation =
        Ridotte.isEmpty() ? QStringLiteral("Nessuna colonna soddisfa le condizioni impostate: il sistema elaborato "
                                           "non contiene colonne.")
                          : QStringLiteral("Il sistema è stato elaborato correttamente.");
    mFunz::ShowNotice(QStringLiteral("Elaborazione sistema"), QStringLiteral("Elaborazione terminata"), explanation,
                      QStringLiteral("Ok"));
}

void contCreaSistema::FermaElaborazione() {
    const auto controls = stageControls();
    for (std::size_t s = 0; s < controls.size(); ++s) {
        controls[s].count->setText(QStringLiteral("0"));
        controls[s].caption->setText(QString::fromLatin1(kStageTexts[s].stoppedCaption));
        controls[s].bar->setValue(0);
    }
    prgMat->setRange(0, 100);
    prgMat->setEnabled(false);
    AbilitaOggettiPerElaborazione(true);
    mFunz::ShowNotice(QStringLiteral("Elaborazione sistema"), QStringLiteral("Elaborazione annullata"),
                      QStringLiteral("Il sistema è annullato durante l'elaborazione."), QStringLiteral("Ok"));
}

void contCreaSistema::applyPendingSeed() {
    if (const std::optional<ArchiveSeed> seed = std::exchange(m_pendingSeed, std::nullopt))
        seedFromArchive(seed->sommaMedia, seed->distanze);
}
