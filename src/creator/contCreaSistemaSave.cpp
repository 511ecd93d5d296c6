// Saving the reduced system under a name: the header the run took from the page (or, for a saved system loaded
// back, the page as it stands), then every column, written by a worker of its own while the page stays locked and
// the button shows the progress. The player is told how it went.
#include "creator/contCreaSistema.h"

#include <QLineEdit>
#include <QTimer>

#include "creator/SystemSaver.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "ui/CustButton.h"
#include "ui/PageHost.h"
#include "ui/mFunz.h"
#include "ui/wNomeSistema.h"

namespace {

const QString kTitle = QStringLiteral("Salva sistema");

} // namespace

QString contCreaSistema::NomeProposto(const SS01_SISTEMI& header) {
    return QStringLiteral("%1N - G%2 - C%3")
               .arg(header.SS01_TOT_NUMERI)
               .arg(header.SS01_GARANZIA_DEL)
               .arg(header.SS01_TOT_COLONNE) +
           (header.ConCondizioni ? QStringLiteral(" - Condizionato") : QString());
}

void contCreaSistema::cmdSalvaSistema_Action() {
    NormalizzaFisse();
    SalvaSistema();
}

void contCreaSistema::SalvaSistema() {
    if (refuseDuringGeneration())
        return;
    // A reduction cut short does not hold the guarantee its name would claim.
    if (Ridotte.origin() == ReducedSystem::Origin::StoppedRun) {
        mFunz::ShowDialog(kTitle, QStringLiteral("Sistema incompleto"),
                          QStringLiteral("L'elaborazione è stata fermata: le colonne ottenute non hanno la garanzia "
                                         "scelta. Elabora di nuovo il sistema per salvarlo."),
                          false);
        return;
    }
    SS01_SISTEMI header = Ridotte.header() ? *Ridotte.header() : headerOf(takeSnapshot());
    header.SS01_DATA = DateTime(QDate::currentDate());
    header.SS01_TOT_COLONNE = Ridotte.size();
    auto* dialog = new wNomeSistema(this);
    dialog->txtNome->setText(NomeProposto(header));
    dialog->bDaSalvare = false;
    QWidget* mainWindow = PageHost::windowFor(ParentWindow, this);
    dialog->ShowModalWithin(mainWindow, [this, dialog, header = std::move(header)]() mutable {
        const bool confirmed = dialog->bDaSalvare;
        header.SS01_NOME = dialog->NomeSistema();
        dialog->deleteLater();
        if (confirmed)
            startSave(std::move(header));
    });
}

void contCreaSistema::startSave(SS01_SISTEMI header) {
    if (!userDB::uDB) {
        Log::write(QStringLiteral("contCreaSistema.SalvaSistema - no user database"));
        mFunz::ShowWriteFailure(kTitle, QStringLiteral("Il sistema non è stato salvato."), userDB::LastFailureReason());
        return;
    }
    AbilitaOggettiPerElaborazione(false);
    cmdFerma->setEnabled(false);
    m_saver = std::make_unique<SystemSaver>(userDB::uDB->databaseFile(), std::move(header), Ridotte);
    tmrSalvataggio->start();
    tmrSalvataggio_Action();
}

void contCreaSistema::tmrSalvataggio_Action() {
    if (!m_saver->done()) {
        cmdSalvaSistema->setCaption(m_saver->progressCaption());
        return;
    }
    tmrSalvataggio->stop();
    const std::unique_ptr<SystemSaver> saver = std::move(m_saver);
    cmdSalvaSistema->setCaption(QStringLiteral("Salva sistema"));
    AbilitaOggettiPerElaborazione(true);
    m_lastSaveFailed = !saver->saved();
    if (!saver->saved()) {
        mFunz::ShowWriteFailure(kTitle, QStringLiteral("Il sistema non è stato salvato."), saver->failure());
        return;
    }
    mFunz::ShowDialog(kTitle, saver->reportHeading(), saver->reportText(), false);
    emit SistemaSalvato(saver->header().SS01_ID);
}
