// Saving the development in the grid as a saved system, after asking for its name: the header from the development
// and the matrix's fields, then every developed column, written all-or-nothing by the saver the creation page uses,
// on a worker of its own while the save button shows the progress.
#include "matrices/contMatrici.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "creator/SystemSaver.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/Log.h"
#include "saved/contSistemiSalvati.h"
#include "ui/CustButton.h"
#include "ui/PageHost.h"
#include "ui/mFunz.h"
#include "ui/wNomeSistema.h"

namespace {

const QString kTitle = QStringLiteral("Salva nei Sistemi Salvati");
const QString kNotSaved = QStringLiteral("Il sistema non è stato salvato.");

} // namespace

void contMatrici::SalvaNeiSistemiSalvati() {
    if (!m_sviluppo || m_sviluppo->columns.empty())
        return;
    if (numeriScelti() != m_sviluppo->numbers) {
        mFunz::ShowDialog(QStringLiteral("Sviluppo Sistema"), QStringLiteral("Sviluppo da ripetere"),
                          QStringLiteral("I numeri selezionati sono cambiati dopo lo sviluppo.\n\n"
                                         "Premi \"Sviluppa Sistema\" prima di salvare."),
                          false);
        return;
    }
    QWidget* owner = PageHost::windowFor(ParentWindow, this);
    auto* dialog = new wNomeSistema(owner);
    dialog->txtNome->setText(m_sviluppo->matrixName);
    dialog->bDaSalvare = false;
    dialog->ShowModalWithin(owner, [page = QPointer<contMatrici>(this), dialog, sviluppo = m_sviluppo] {
        dialog->deleteLater();
        if (page && dialog->bDaSalvare)
            page->storeDevelopment(sviluppo, dialog->NomeSistema());
    });
}

void contMatrici::storeDevelopment(std::shared_ptr<const MatrixDevelopment::Development> sviluppo,
                                   const QString& nome) {
    if (!userDB::uDB) {
        Log::write(QStringLiteral("contMatrici.SalvaNeiSistemiSalvati - no user database"));
        mFunz::ShowWriteFailure(kTitle, kNotSaved, userDB::LastFailureReason());
        return;
    }
    SS01_SISTEMI sistema = MatrixDevelopment::savedSystemHeader(*sviluppo, nome, DateTime::now());
    const auto count = static_cast<qint64>(sviluppo->columns.size());
    // The filler keeps the development it reads for as long as the save runs.
    userDB::ColumnFiller colonne = [sviluppo, fill = userDB::numberedColumns(sviluppo->columns)](
                                       qint64 index, SS02_COLONNE& colonna) { fill(index, colonna); };
    m_saver = std::make_unique<SystemSaver>(userDB::uDB->databaseFile(), std::move(sistema), count, std::move(colonne));
    m_cmdSalvaSviluppo->setCaption(m_saver->progressCaption());
    updateDevelopmentCommands();
    // Its outcome always comes in through the timer, however soon the worker is done.
    m_tmrSalvataggio->start();
}

void contMatrici::tmrSalvataggio_Action() {
    if (!m_saver->done()) {
        m_cmdSalvaSviluppo->setCaption(m_saver->progressCaption());
        return;
    }
    m_tmrSalvataggio->stop();
    const std::unique_ptr<SystemSaver> saver = std::move(m_saver);
    m_cmdSalvaSviluppo->setCaption(QStringLiteral("Salva nei \"Sistemi Salvati\""));
    updateDevelopmentCommands();
    m_lastSaveFailed = !saver->saved();
    if (!saver->saved()) {
        mFunz::ShowWriteFailure(kTitle, kNotSaved, saver->failure());
        return;
    }
    if (ParentWindow && ParentWindow->cntSistSalvati())
        ParentWindow->cntSistSalvati()->RefreshData(0);
    // A save that the file alone lacks is told, though a plain one is not: the player must keep the files together.
    if (!saver->notInFile().isEmpty())
        mFunz::ShowDialog(kTitle, saver->reportHeading(), saver->reportText(), false);
}
