// The matrix list: its reload with the guarantee filter, the selection that fills the header fields and loads the
// matrix's columns, and the state of the page while no matrix is selected.
#include "matrices/contMatrici.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "data/ReadAfterLongWrite.h"
#include "data/userDB.h"
#include "matrices/MatrixRules.h"
#include "platform/ListGrid.h"
#include "platform/ListLayout.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"
#include "ui/CustButton.h"
#include "ui/contCheckBox.h"

namespace {

// A null, missing or non-numeric value becomes "0", so a cell or field filled through here is
// never blank.
QString integerText(const QVariant& value) {
    return QString::number(value.toLongLong());
}

} // namespace

// Reloads the list and selects the matrix with the given id, or the first row if no row has it. A
// reload that is put off keeps copies of both arguments, so the later one asks for the same list
// and selection.
void contMatrici::RefreshData(qint64 idMatrice, const QString& filtro) {
    const std::unique_ptr<RecordSet> rs = userDB::GetRs_SS03(0, filtro);
    // A long write of the program's own has the file locked: the list keeps what it shows until it is over.
    if (m_readAgain->putOffIfItGaveWay(!rs, [this, idMatrice, filtro] { RefreshData(idMatrice, filtro); }))
        return;
    if (filtro.isEmpty()) {
        // The boxes follow an unfiltered list; ticking them here must not reload the list again.
        for (contCheckBox* box : {m_optGar2, m_optGar3, m_optGar4}) {
            const QSignalBlocker quiet(box);
            box->setValue(true);
        }
    }
    // The headings must stay in the order of the values passed to addRow below.
    ListLayout{6,
               QStringLiteral("0,*,75,70,85,70"),
               {QStringLiteral("ID"), QStringLiteral("Nome"), QStringLiteral("Tot.Num."), QStringLiteral("Garanzia"),
                QStringLiteral("con X num."), QStringLiteral("Tot.Col.")},
               {Qt::AlignRight, Qt::AlignLeft}}
        .applyTo(*m_grdSistemi);

    // Reached with a null record set when the read failed for a reason other than a long write;
    // that is treated like an empty list.
    if (!rs || rs->rowCount() <= 0) {
        showNoMatrixSelected();
        return;
    }
    // With rows of ids 7, 4 and 9, asking for 9 selects row 2, and asking for 0 leaves this at row
    // 0.
    int daSelezionare = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariantMap tag = rs->valuesByName();
        m_grdSistemi->addRow({integerText(tag.value(QStringLiteral("SS03_ID"))),
                              tag.value(QStringLiteral("SS03_NOME")).toString(),
                              integerText(tag.value(QStringLiteral("SS03_TOT_NUMERI"))),
                              integerText(tag.value(QStringLiteral("SS03_GARANZIA_DEL"))),
                              integerText(tag.value(QStringLiteral("SS03_GARANZIA_CON"))),
                              integerText(tag.value(QStringLiteral("SS03_TOT_COLONNE")))});
        const int row = m_grdSistemi->rowCount() - 1;
        // The whole record travels with its row. The selection is read back from this tag and not
        // from the cell texts, so a row without it could not be edited, saved or deleted.
        m_grdSistemi->setRowTag(row, tag);
        if (tag.value(QStringLiteral("SS03_ID")).toLongLong() == idMatrice)
            daSelezionare = row;
    }
    // Selecting waits until every row has its tag, because whatever follows the selection reads
    // the record from there.
    m_grdSistemi->setListIndex(daSelezionare);
    emit AfterRefreshData();
}

// No id is kept, so filtering moves the selection to the first row. Should the clause be empty,
// RefreshData takes it for the full list and ticks all three boxes.
void contMatrici::OptGarSisMatrici() {
    const QString clausola = MatrixRules::guaranteeClause(m_optGar2->Value(), m_optGar3->Value(), m_optGar4->Value());
    Log::write(clausola);
    RefreshData(0, clausola);
}

void contMatrici::grdSistemi_Change() {
    const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
    if (!matrice) {
        showNoMatrixSelected();
        return;
    }
    AbilitaCampiSistema(true);
    // The fields are refilled from the stored record, which discards values typed but not saved.
    CompilaCampiSistema(m_grdSistemi->rowTag(m_grdSistemi->listIndex()));
    CaricaColonneSistema(matrice->SS03_ID, -1);
}

void contMatrici::showNoMatrixSelected() {
    AbilitaCampiSistema(false);
    AzzeraCampiSistema();
    // Loading stops before the grid and m_colonne are emptied; the other way round, a load under
    // way could put rows back.
    stopLoading();
    m_grdColonne->deleteAllRows();
    m_colonne.reset();
    AbilitaCampiColonne(false);
    AzzeraCampiColonne();
}

// The save and delete buttons follow the fields, as both act on the selected matrix. The list
// names QWidget* because its mixed control types would not deduce to one.
void contMatrici::AbilitaCampiSistema(bool abilita) {
    for (QWidget* control : std::initializer_list<QWidget*>{m_txtNome, m_txtTotNum, m_txtGarDel, m_txtConXnum,
                                                            m_txtTotCol, m_cmdSalvaSistema, m_cmdEliminaSistema})
        control->setEnabled(abilita);
}

void contMatrici::AzzeraCampiSistema() {
    for (QLineEdit* field : {m_txtNome, m_txtTotNum, m_txtGarDel, m_txtConXnum, m_txtTotCol})
        field->clear();
}

void contMatrici::CompilaCampiSistema(const QVariantMap& record) {
    m_txtNome->setText(record.value(QStringLiteral("SS03_NOME")).toString());
    m_txtTotNum->setText(integerText(record.value(QStringLiteral("SS03_TOT_NUMERI"))));
    m_txtGarDel->setText(integerText(record.value(QStringLiteral("SS03_GARANZIA_DEL"))));
    m_txtConXnum->setText(integerText(record.value(QStringLiteral("SS03_GARANZIA_CON"))));
    m_txtTotCol->setText(integerText(record.value(QStringLiteral("SS03_TOT_COLONNE"))));
}

// Gives the record as last read from the database, without edits still in the fields, and nothing
// when the list index is negative.
std::optional<SS03_SISTEMI_MATRICE> contMatrici::matriceSelezionata() const {
    const int row = m_grdSistemi->listIndex();
    if (row < 0)
        return std::nullopt;
    return MatrixRules::matrixFromTag(m_grdSistemi->rowTag(row));
}
