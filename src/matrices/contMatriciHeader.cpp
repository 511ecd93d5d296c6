// A matrix's header: a new matrix, storing the header fields into the selected matrix, deleting the selected
// matrix with its columns, and the corrections of the header fields when they lose the focus.
#include "matrices/contMatrici.h"

#include <QLineEdit>
#include <QPointer>

#include "data/userDB.h"
#include "data/userDBLongDelete.h"
#include "matrices/MatrixRules.h"
#include "ui/PageDeletion.h"
#include "ui/mFunz.h"

namespace {

// Counted in QString's UTF-16 units, so a character outside the basic plane uses up two of them.
constexpr int kMaxNameLength = 255;

} // namespace

// The record is inserted at once with starting values, so the player edits a stored matrix from
// the beginning. On a failed insert the list is not reloaded and the selection stays as it was.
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
    // The empty filter lists every matrix again, so one with guarantee 2 shows even if the boxes
    // had hidden it.
    RefreshData(0, QString());
}

// The id comes from the selected row's record, the other values from the fields. The reload is
// unfiltered and passes the id, so the matrix stays selected even when its new guarantee falls
// outside the filter that was on.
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
    // The answer arrives through a callback. The matrix is captured by value, so the one deleted
    // is the one asked about even if the selection has moved, and the QPointer is null if the page
    // has gone.
    mFunz::ShowQuestionYesNo(
        QStringLiteral("Elimina Sistema Matrice"), QStringLiteral("Eliminazione Sistema"),
        QStringLiteral("Stai per eliminare questo sistema.\n\nSe prosegui non potrai più recuperarlo.\n\n"
                       "Sicuro di voler cancellare?"),
        [page = QPointer<contMatrici>(this), matrice = *matrice](bool yes) {
            if (yes && page)
                page->deleteMatrix(matrice);
        });
}

// The list is reloaded only when the deletion reports success; otherwise the matrix stays listed
// and selected.
void contMatrici::deleteMatrix(const SS03_SISTEMI_MATRICE& matrice) {
    PageDeletion::start(*m_step, *m_cmdEliminaSistema,
                        {QStringLiteral("Elimina Sistema Matrice"), QStringLiteral("Sistema Matrice Eliminato")},
                        userDB::matrixDeletion(matrice.SS03_ID), [this](bool deleted) {
                            if (deleted)
                                RefreshData(0, QString());
                        });
}

void contMatrici::CheckNumeroDa1a5(QLineEdit* field) {
    field->setText(QString::number(MatrixRules::clampGuarantee(field->text())));
}

// A name of 300 units keeps its first 255. A shorter one is not set again, because setText would
// move the cursor and clear the undo history.
void contMatrici::txtNome_LostFocus() {
    if (m_txtNome->text().size() > kMaxNameLength)
        m_txtNome->setText(m_txtNome->text().left(kMaxNameLength));
}
