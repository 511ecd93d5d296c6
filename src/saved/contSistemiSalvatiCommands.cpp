// The commands on the selected system: delete, rename and export. Each asks through a dialog that does not block and
// goes on in the dialog's follow-up.
#include "saved/contSistemiSalvati.h"

#include <QLineEdit>
#include <QPointer>

#include "data/userDB.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "platform/Text.h"
#include "saved/SystemExport.h"
#include "ui/PageHost.h"
#include "ui/mFunz.h"
#include "ui/wNomeSistema.h"

namespace {

const QString kId = QStringLiteral("SS01_ID");
const QString kNome = QStringLiteral("SS01_NOME");

} // namespace

void contSistemiSalvati::EliminaSistema() {
    if (m_grdSistemi->listIndex() < 0)
        return;
    const qint64 idSistema = selectedSystem().value(kId).toLongLong();
    const QString paragraph = QString::fromLatin1(Text::EndOfLine).repeated(2);
    const QString explanation = QStringLiteral("Stai per elimanre questo sistema.") + paragraph +
                                QStringLiteral("Se prosegui non potrai più recuperarlo.") + paragraph +
                                QStringLiteral("Sicuro di voler cancellare?");
    mFunz::ShowQuestionYesNo(QStringLiteral("Elimina Sistema"), QStringLiteral("Eliminazione sistema"), explanation,
                             [page = QPointer(this), idSistema](bool yes) {
                                 if (yes && page)
                                     page->deleteSystem(idSistema);
                             });
}

void contSistemiSalvati::deleteSystem(qint64 idSistema) {
    // A worker still reading the system's columns would keep the file busy.
    stopLoading();
    if (!userDB::deleteSystem(idSistema)) {
        RefreshData(idSistema);
        mFunz::ShowDialog(QStringLiteral("Elimina Sistema"), QStringLiteral("Eliminazione non riuscita"),
                          QStringLiteral("Il sistema non è stato eliminato: il database non ha accettato la "
                                         "cancellazione."),
                          false);
        return;
    }
    RefreshData(0);
    mFunz::ShowDialog(QStringLiteral("Sistema Eliminato"), QStringLiteral("Eliminazione terminata"),
                      QStringLiteral("Il sistema è stato eliminato."), false);
}

void contSistemiSalvati::RinominaSistema() {
    if (m_grdSistemi->listIndex() < 0)
        return;
    const QVariantMap sistema = selectedSystem();
    const qint64 idSistema = sistema.value(kId).toLongLong();
    QWidget* within = PageHost::windowFor(ParentWindow, this);
    auto* dialog = new wNomeSistema(within);
    dialog->txtNome->setText(sistema.value(kNome).toString().trimmed());
    dialog->bDaSalvare = false;
    dialog->ShowModalWithin(within, [page = QPointer(this), dialog, idSistema] {
        dialog->deleteLater();
        if (page && dialog->bDaSalvare)
            page->storeName(idSistema, dialog->NomeSistema());
    });
}

void contSistemiSalvati::storeName(qint64 idSistema, const QString& nome) {
    // A worker reading the columns would only hold the write up; the reload reads them again either way.
    stopLoading();
    const bool stored = userDB::Update_SS01(idSistema, nome);
    RefreshData(idSistema);
    if (!stored) {
        mFunz::ShowDialog(QStringLiteral("Rinomina sistema"), QStringLiteral("Nome non cambiato"),
                          QStringLiteral("Il nuovo nome non è stato salvato: il database non ha accettato la "
                                         "modifica."),
                          false);
    }
}

void contSistemiSalvati::EsportaInCSV() {
    if (!hasReadableColumns() || m_ridotte->isEmpty())
        return;
    const FileDialogs::SaveRequest request{QStringLiteral("Esporta sistema in CSV"), QStringLiteral("Esporta in CSV"),
                                           SystemExport::suggestedFileName(selectedSystem().value(kNome).toString()),
                                           QStringLiteral("CSV File (*.csv)"), QStringLiteral("csv")};
    // The columns exported are those on show when the export was asked for.
    FileDialogs::ChooseSaveFile(this, request, [columns = m_ridotte](const QString& path) {
        QString error;
        if (path.isEmpty() || SystemExport::writeColumns(path, *columns, &error))
            return;
        mFunz::ShowDialog(QStringLiteral("Esporta sistema in CSV"), QStringLiteral("Esportazione non riuscita"),
                          QStringLiteral("Il file ") + path + QStringLiteral(" non è stato scritto: ") + error, false);
    });
}
