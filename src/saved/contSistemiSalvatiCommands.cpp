// The commands on the selected system: delete, rename and export. Each asks through a dialog that does not block and
// goes on in the dialog's follow-up. Deleting and exporting, which take seconds for a system of millions of columns,
// run on a worker while the page is locked and the command's button shows how far it has got.
#include "saved/contSistemiSalvati.h"

#include <QLineEdit>
#include <QPointer>
#include <utility>

#include "data/userDB.h"
#include "data/userDBLongDelete.h"
#include "platform/BackgroundStep.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "platform/Text.h"
#include "saved/SystemExport.h"
#include "ui/PageDeletion.h"
#include "ui/PageHost.h"
#include "ui/PageStep.h"
#include "ui/mFunz.h"
#include "ui/wNomeSistema.h"

namespace {

const QString kId = QStringLiteral("SS01_ID");
const QString kNome = QStringLiteral("SS01_NOME");

} // namespace

bool contSistemiSalvati::isRunningStep() const {
    return m_step->isRunning();
}

bool contSistemiSalvati::lastStepFailed() const {
    return m_step->lastFailed();
}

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
    // A worker still reading the system's columns only holds its snapshot of the file; the reload reads again anyway.
    stopLoading();
    PageDeletion::start(
        *m_step, *m_cmdEliminaSistema, {QStringLiteral("Elimina Sistema"), QStringLiteral("Sistema Eliminato")},
        userDB::systemDeletion(idSistema), [this, idSistema](bool deleted) { RefreshData(deleted ? 0 : idSistema); });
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
    const QString reason = userDB::LastFailureReason();
    RefreshData(idSistema);
    if (!stored) {
        mFunz::ShowWriteFailure(QStringLiteral("Rinomina sistema"),
                                QStringLiteral("Il nuovo nome non è stato salvato."), reason);
    }
}

void contSistemiSalvati::EsportaInCSV() {
    if (!hasReadableColumns() || m_ridotte->isEmpty())
        return;
    const FileDialogs::SaveRequest request{QStringLiteral("Esporta sistema in CSV"), QStringLiteral("Esporta in CSV"),
                                           selectedSystem().value(kNome).toString(), QStringLiteral("CSV File (*.csv)"),
                                           QStringLiteral("csv")};
    // The columns exported are those on show when the export was asked for; nothing changes them while the page is
    // locked for the export.
    FileDialogs::ChooseSaveFile(this, request, [page = QPointer(this), columns = m_ridotte](const QString& path) {
        if (path.isEmpty() || !page)
            return;
        auto step = std::make_unique<BackgroundStep>(
            columns->size(), [path, columns](const BackgroundStep::Progress& progress, QString& failure) {
                return SystemExport::writeColumns(path, *columns, &failure, progress);
            });
        page->m_step->start(*page->m_cmdEsportaCSV, QStringLiteral("Esportazione in corso..."), std::move(step),
                            [path](const BackgroundStep& ended) {
                                if (ended.succeeded())
                                    return;
                                mFunz::ShowDialog(QStringLiteral("Esporta sistema in CSV"),
                                                  QStringLiteral("Esportazione non riuscita"),
                                                  QStringLiteral("Il file ") + path +
                                                      QStringLiteral(" non è stato scritto: ") + ended.failure(),
                                                  false);
                            });
    });
}
