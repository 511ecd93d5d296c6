// The columns of the selected matrix: loading the column list (a large matrix's on a worker, with its progress
// over the list), the selection that fills the five position fields, and adding, saving, deleting and moving a
// column.
#include "matrices/contMatrici.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "data/userDB.h"
#include "matrices/MatrixColumnsSource.h"
#include "matrices/MatrixRules.h"
#include "platform/ListGrid.h"
#include "saved/ColumnsLoad.h"
#include "ui/CustButton.h"
#include "ui/mFunz.h"

// Lists a matrix's columns in a grid and keeps the fields and buttons around it in step with the
// selected row. Reads started here go through CaricaColonneSistema and end in showColumns, either
// within the same call or later, when the timer finds the worker done. The grid and listedColumn
// share the one vector in m_colonne, so a grid row number is also an index into it. The editing
// handlers change the database, not that vector, and then reload the matrix, naming the column to
// select afterwards.
void contMatrici::RefreshDataColonne(const SS03_SISTEMI_MATRICE& matrice, const SS04_MATRICE& colonna) {
    CaricaColonneSistema(matrice.SS03_ID, colonna.SS04_ID);
    // For a matrix read on a worker this is emitted while the read is still running, so a receiver
    // cannot count on the columns being listed already.
    emit AfterRefreshDataColonne();
}

// Drops the running load and the shown list before starting the new read. The column to select
// waits in m_idColonnaDaSelezionare, because a read that ends in the timer has no caller left to
// pass it on.
void contMatrici::CaricaColonneSistema(qint64 idMatrice, qint64 idColonna) {
    using Load = ColumnsLoad<std::vector<SS04_MATRICE>>;
    stopLoading();
    // The rows go before the list behind them: grdColonne_Change dereferences listedColumn for the
    // selected row, which would be empty if the grid still had rows without m_colonne.
    m_grdColonne->deleteAllRows();
    m_colonne.reset();
    m_idColonnaDaSelezionare = idColonna;
    // The reader captures nothing but the matrix identifier and reads through the database handed
    // to it, so on a worker it touches no member of the page.
    m_load = std::make_unique<Load>(
        userDB::countMatrixRows(idMatrice, Load::kBackgroundFrom),
        [idMatrice](DbSQLite& db, const userDB::RowsRead& progress, QString*) {
            return userDB::readMatrixRows(db, idMatrice, progress);
        },
        QStringLiteral("contMatrici - cannot read the columns of matrix %1").arg(idMatrice));
    // A worker's columns always come in through the timer, however soon it is done, so that the page waits for
    // them the same way every time.
    if (!m_load->readsOnWorker()) {
        finishLoading();
        return;
    }
    // Called once m_load is set, because AbilitaCampiColonne looks at it to keep "Nuova" and the
    // import disabled during the read.
    AbilitaCampiColonne(false);
    AzzeraCampiColonne();
    m_prgColonne->setValue(0);
    m_prgColonne->show();
    // stopLoading updated these commands while m_load was empty; this second call disables
    // "Sviluppa Sistema" for the length of the read.
    updateDevelopmentCommands();
    m_tmrColonne->start();
}

// Dereferences m_load unchecked, so the timer must not outlive the load: whoever resets m_load
// also has to stop the timer before control returns to the event loop, as stopLoading does.
void contMatrici::tmrColonne_Action() {
    m_prgColonne->setValue(m_load->percentRead());
    if (m_load->isDone())
        finishLoading();
}

// Ends both routes, the immediate one and the timer's. The columns are moved out before the load
// that holds them is destroyed.
void contMatrici::finishLoading() {
    // A failed read is shown as a matrix without columns; the read has logged why.
    std::vector<SS04_MATRICE> colonne = m_load->takeColumns().value_or(std::vector<SS04_MATRICE>{});
    m_load.reset();
    showColumns(std::move(colonne), m_idColonnaDaSelezionare);
}

// Also called when nothing is being read: stopping an idle timer, hiding a hidden bar and
// resetting an empty pointer change nothing.
void contMatrici::stopLoading() {
    m_tmrColonne->stop();
    m_prgColonne->hide();
    m_load.reset();
    updateDevelopmentCommands();
}

// Stops any pending load first, so that its result cannot later replace the list given here. The
// column named by idColonna is selected if it is found, otherwise the first row.
void contMatrici::showColumns(std::vector<SS04_MATRICE> colonne, qint64 idColonna) {
    stopLoading();
    m_grdColonne->deleteAllRows();
    int row = 0;
    // Only a column named by its identifier is looked for: a list of millions of columns is not walked for none.
    if (idColonna > 0) {
        const auto daSelezionare = std::find_if(colonne.begin(), colonne.end(),
                                                [idColonna](const SS04_MATRICE& c) { return c.SS04_ID == idColonna; });
        // The iterator's distance from the start is the grid row: a match in the eighth place
        // gives row 7. A column that has just been deleted is not found and gives row 0.
        row = daSelezionare != colonne.end() ? static_cast<int>(daSelezionare - colonne.begin()) : 0;
    }
    // Moved only after the search, which still needs the vector. It is shared as const so that a
    // development on a worker can go on reading it after the page has replaced its list.
    m_colonne = std::make_shared<const std::vector<SS04_MATRICE>>(std::move(colonne));
    m_grdColonne->setRowSource(std::make_shared<MatrixColumnsSource>(m_colonne));
    if (m_grdColonne->rowCount() > 0) {
        m_grdColonne->setListIndex(row);
    } else {
        // An empty list was left empty without a change of selection: show its state all the same.
        AbilitaCampiColonne(false);
        AzzeraCampiColonne();
    }
}

// Returns a copy, so a caller can alter it without changing the list. No list, a negative row and
// a row past the end all give nullopt, which SpostaColonna relies on at both ends of the list.
std::optional<SS04_MATRICE> contMatrici::listedColumn(int row) const {
    if (!m_colonne || row < 0 || static_cast<std::size_t>(row) >= m_colonne->size())
        return std::nullopt;
    return (*m_colonne)[static_cast<std::size_t>(row)];
}

void contMatrici::grdColonne_Change() {
    const int row = m_grdColonne->listIndex();
    if (row < 0) {
        AbilitaCampiColonne(false);
        AzzeraCampiColonne();
        return;
    }
    AbilitaCampiColonne(true);
    // Set after AbilitaCampiColonne, which only ever turns these two off. Of three rows, row 0 can
    // go down, row 2 can go up and row 1 both; a single row can do neither.
    m_cmdGiu->setEnabled(row < m_grdColonne->rowCount() - 1);
    m_cmdSu->setEnabled(row > 0);
    CompilaCampiColonne(*listedColumn(row));
}

// The argument covers the position fields, "Salva" and "Elimina", which need a selected column.
// Adding and importing depend on the matrix instead, so a matrix without columns can still get its
// first one.
void contMatrici::AbilitaCampiColonne(bool abilita) {
    for (QLineEdit* field : m_txtNum)
        field->setEnabled(abilita);
    // Columns are added to a matrix whose columns are listed, not while they are still being read.
    const bool matriceScelta = m_grdSistemi->listIndex() >= 0 && !m_load;
    m_cmdNuovaColonna->setEnabled(matriceScelta);
    m_cmdImpColDaFile->setEnabled(matriceScelta);
    m_cmdSalvaColonna->setEnabled(abilita);
    m_cmdEliminaColonna->setEnabled(abilita);
    if (!abilita) {
        m_cmdSu->setEnabled(false);
        m_cmdGiu->setEnabled(false);
    }
}

void contMatrici::AzzeraCampiColonne() {
    for (QLineEdit* field : m_txtNum)
        field->clear();
}

void contMatrici::CompilaCampiColonne(const SS04_MATRICE& colonna) {
    const MatrixRules::Positions posizioni = MatrixRules::positionsOf(colonna);
    for (std::size_t i = 0; i < m_txtNum.size(); ++i)
        m_txtNum[i]->setText(QString::number(posizioni[i]));
}

// Reads the header field rather than the stored matrix, so a total that is typed but not yet saved
// already limits the positions.
qint64 contMatrici::totaleNumeri() const {
    return MatrixRules::wholeNumber(m_txtTotNum->text());
}

void contMatrici::CheckNumero(QLineEdit* field) {
    const qint64 totale = totaleNumeri();
    field->setText(QString::number(MatrixRules::clampPosition(field->text(), totale)));
}

// Gives the column as it was read, not what is typed in the five fields.
std::optional<SS04_MATRICE> contMatrici::colonnaSelezionata() const {
    return listedColumn(m_grdColonne->listIndex());
}

void contMatrici::NuovaColonna() {
    const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
    if (!matrice)
        return;
    // A column needs five different positions within 1 to the total of numbers.
    if (totaleNumeri() < 5) {
        mFunz::ShowDialog(QStringLiteral("Colonna non valida"), QStringLiteral("Sistema con meno di 5 numeri"),
                          QStringLiteral("Una colonna ha 5 numeri diversi.\n\n"
                                         "Porta \"Tot.Numeri\" almeno a 5 prima di aggiungere colonne."),
                          false);
        return;
    }
    SS04_MATRICE colonna;
    colonna.SS04_ID_SS03 = matrice->SS03_ID;
    // Truncating before adding 1 gives a whole position after the last one: a last position of 7
    // gives 8, and so does 7.5.
    colonna.SS04_POS = std::trunc(userDB::GetRs_LastPosSS04(matrice->SS03_ID)) + 1;
    MatrixRules::setPositions(colonna, {1, 2, 3, 4, 5});
    if (!userDB::insertMatrixRow(colonna)) {
        mFunz::ShowWriteFailure(QStringLiteral("Nuova colonna"),
                                QStringLiteral("La nuova colonna non è stata aggiunta."), userDB::LastFailureReason());
        return;
    }
    RefreshDataColonne(*matrice, colonna);
}

// Brings the fields into range first and then reads the positions back from them, so what is
// checked and saved is what the user sees.
void contMatrici::SalvaColonna() {
    for (QLineEdit* field : m_txtNum)
        CheckNumero(field);
    MatrixRules::Positions posizioni{};
    for (std::size_t i = 0; i < posizioni.size(); ++i)
        posizioni[i] = MatrixRules::wholeNumber(m_txtNum[i]->text());
    if (!MatrixRules::inRange(posizioni, totaleNumeri())) {
        mFunz::ShowDialog(QStringLiteral("Colonna non valida"), QStringLiteral("Colonna fuori dal sistema"),
                          QStringLiteral("I numeri di una colonna vanno da 1 al totale numeri del sistema."), false);
        return;
    }
    if (MatrixRules::hasRepeats(posizioni)) {
        mFunz::ShowDialog(QStringLiteral("Colonna non valida"), QStringLiteral("Colonna con numeri uguali"),
                          QStringLiteral("Hai inserito più volte lo stesso numero.\n\n"
                                         "Non puoi inserire numeri doppi nella stessa colonna."),
                          false);
        return;
    }
    const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
    std::optional<SS04_MATRICE> colonna = colonnaSelezionata();
    if (!matrice || !colonna)
        return;
    // Starts from the listed record, so that the update reaches the same column and replaces just
    // its positions.
    MatrixRules::setPositions(*colonna, posizioni);
    if (!userDB::Update_SS04(*colonna)) {
        // The typed positions stay in the fields, so that the user can try again.
        mFunz::ShowWriteFailure(QStringLiteral("Salva colonna"), QStringLiteral("La colonna non è stata salvata."),
                                userDB::LastFailureReason());
        return;
    }
    RefreshDataColonne(*matrice, *colonna);
}

void contMatrici::EliminaColonna() {
    const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
    const std::optional<SS04_MATRICE> colonna = colonnaSelezionata();
    if (!matrice || !colonna)
        return;
    if (!userDB::Delete_SS04(*colonna)) {
        mFunz::ShowWriteFailure(QStringLiteral("Elimina colonna"), QStringLiteral("La colonna non è stata eliminata."),
                                userDB::LastFailureReason());
        return;
    }
    // The deleted identifier is no longer found in the reloaded list, so the selection falls back
    // to the first row.
    RefreshDataColonne(*matrice, *colonna);
}

void contMatrici::SpostaColonnaSu() {
    SpostaColonna(-1);
}

void contMatrici::SpostaColonnaGiu() {
    SpostaColonna(1);
}

// The offset is -1 for the row above and 1 for the row below. At row 0 an offset of -1 asks for
// row -1, which is no column, so nothing is written.
void contMatrici::SpostaColonna(int offset) {
    const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
    const std::optional<SS04_MATRICE> spostata = colonnaSelezionata();
    const std::optional<SS04_MATRICE> vicina = listedColumn(m_grdColonne->listIndex() + offset);
    if (!matrice || !spostata || !vicina)
        return;
    if (!userDB::moveMatrixRow(*spostata, *vicina)) {
        mFunz::ShowWriteFailure(QStringLiteral("Sposta colonna"), QStringLiteral("La colonna non è stata spostata."),
                                userDB::LastFailureReason());
        return;
    }
    // Reloading with the moved column's identifier makes the selection follow it to its new row,
    // so it can be moved again at once.
    RefreshDataColonne(*matrice, *spostata);
}
