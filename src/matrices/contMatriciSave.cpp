// Saving the development in the grid as a saved system, after asking for its name.
#include "matrices/contMatrici.h"

#include <QLineEdit>
#include <QPointer>

#include "data/userDB.h"
#include "saved/contSistemiSalvati.h"
#include "ui/PageHost.h"
#include "ui/mFunz.h"
#include "ui/wNomeSistema.h"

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
    dialog->ShowModalWithin(owner, [page = QPointer<contMatrici>(this), dialog, sviluppo = *m_sviluppo] {
        dialog->deleteLater();
        if (page && dialog->bDaSalvare)
            page->storeDevelopment(sviluppo, dialog->NomeSistema());
    });
}

void contMatrici::storeDevelopment(const MatrixDevelopment::Development& sviluppo, const QString& nome) {
    SS01_SISTEMI sistema = MatrixDevelopment::savedSystemHeader(sviluppo, nome, DateTime::now());
    const auto& colonne = sviluppo.columns;
    if (!userDB::saveSystem(sistema, static_cast<qint64>(colonne.size()), userDB::numberedColumns(colonne))) {
        mFunz::ShowWriteFailure(QStringLiteral("Salva nei Sistemi Salvati"),
                                QStringLiteral("Il sistema non è stato salvato."), userDB::LastFailureReason());
        return;
    }
    if (ParentWindow && ParentWindow->cntSistSalvati())
        ParentWindow->cntSistSalvati()->RefreshData(0);
}
