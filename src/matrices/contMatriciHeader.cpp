// A matrix's header: a new matrix, storing the header fields into the selected matrix, deleting the selected
// matrix with its columns, and the corrections of the header fields when they lose the focus.
#include "matrices/contMatrici.h"

#include <QLineEdit>
#include <QPointer>

#include <utility>

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/MatrixRules.h"
#include "platform/BackgroundStep.h"
#include "platform/ListGrid.h"
#include "ui/PageStep.h"
#include "ui/mFunz.h"

namespace {

constexpr int kMaxNameLength = 255;

} // namespace

void contMatrici::NuovoSistema() {
    SS03_SISTEMI_MATRICE matrice;
    matrice.SS03_NOME = MatrixRules::proposedMatrixName(userDB::GetRs_LastSS03());
    matrice.SS03_TOT_NUMERI = 5;
    matrice.SS03_GARANZIA_DEL = 2;
    matrice.SS03_GARANZIA_CON = 2;
    matrice.SS03_TOT_COLONNE = 1;
    if (!userDB::Insert_SS03(matrice)) {
        mFunz::ShowWriteFailure(QStringLiteral("Nuovo sistema"), QStringLiteral("Il nuovo sistema non è stato creato."),
                                userDB::LastFailureReason());
        return;
    }
    RefreshData(0, QString());
}

void contMatrici::SalvaSistema() {
    const std::optional<SS03_SISTEMI_MATRICE> selezionata = matriceSelezionata();
    if (!selezionata)
        return;
    SS03_SISTEMI_MATRICE matrice;
    matrice.SS03_ID = selezionata->SS03_ID;
    matrice.SS03_NOME = m_txtNome->text().trimmed();
    matrice.SS03_TOT_NUMERI = MatrixRules::wholeNumber(m_txtTotNum->text());
    matrice.SS03_GARANZIA_DEL = MatrixRules::wholeNumber(m_txtGarDel->text());
    matrice.SS03_GARANZIA_CON = MatrixRules::wholeNumber(m_txtConXnum->text());
    matrice.SS03_TOT_COLONNE = MatrixRules::wholeNumber(m_txtTotCol->text());
    if (!userDB::Update_SS03(matrice)) {
        // The typed values stay in the fields, so that the user can try again.
        mFunz::ShowWriteFailure(QStringLiteral("Salva sistema"), QStringLiteral("Il sistema non è stato salvato."),
                                userDB::LastFailureReason());
        return;
    }
    RefreshData(matrice.SS03_ID, QString());
}

void contMatrici::EliminaSistema() {
    const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
    if (!matrice)
        return;
    mFunz::ShowQuestionYesNo(
        QStringLiteral("Elimina Sistema Matrice"), QStringLiteral("Eliminazione Sistema"),
        QStringLiteral("Stai per eliminare questo sistema.\n\nSe prosegui non potrai più recuperarlo.\n\n"
                       "Sicuro di voler cancellare?"),
        [page = QPointer<contMatrici>(this), matrice = *matrice](bool yes) {
            if (yes && page)
                page->deleteMatrix(matrice);
        });
}

void contMatrici::deleteMatrix(const SS03_SISTEMI_MATRICE& matrice) {
    if (!userDB::uDB) {
        mFunz::ShowWriteFailure(QStringLiteral("Elimina Sistema Matrice"),
                                QStringLiteral("Il sistema non è stato eliminato."), userDB::LastFailureReason());
        return;
    }
    // A matrix of millions of rows takes seconds to delete: on a worker, the page locked and the button telling the
    // progress.
    auto step = std::make_unique<BackgroundStep>(
        m_grdColonne->rowCount(), [databaseFile = userDB::uDB->databaseFile(),
                                   id = matrice.SS03_ID](const BackgroundStep::Progress& progress, QString& failure) {
            return userDB::longWrite(
                databaseFile, QStringLiteral("è in corso l'eliminazione di una matrice: riprova quando sarà finita"),
                [&](DbSQLite& db) { return userDB::deleteMatrix(db, id, progress); }, failure);
        });
    m_step->start(*m_cmdEliminaSistema, QStringLiteral("Eliminazione in corso..."), std::move(step),
                  [this](const BackgroundStep& ended) {
                      if (!ended.succeeded()) {
                          mFunz::ShowWriteFailure(QStringLiteral("Elimina Sistema Matrice"),
                                                  QStringLiteral("Il sistema non è stato eliminato."), ended.failure());
                          return;
                      }
                      mFunz::ShowDialog(QStringLiteral("Sistema Matrice Eliminato"),
                                        QStringLiteral("Eliminazione terminata"),
                                        QStringLiteral("Il sistema è stato eliminato."), false);
                      RefreshData(0, QString());
                  });
}

void contMatrici::CheckNumeroDa1a5(QLineEdit* field) {
    field->setText(QString::number(MatrixRules::clampGuarantee(field->text())));
}

void contMatrici::txtNome_LostFocus() {
    if (m_txtNome->text().size() > kMaxNameLength)
        m_txtNome->setText(m_txtNome->text().left(kMaxNameLength));
}
