// Importing columns into the selected matrix from a text file of one column per line. A worker reads the file and
// stores its columns, so that a file of millions of lines never freezes the window; the import button shows how
// far it has got, and the page refuses every change to the matrices until the player has been told how it went.
#include "matrices/contMatrici.h"

#include <QPointer>
#include <QTimer>

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/MatrixColumnsImport.h"
#include "matrices/MatrixImport.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/CustButton.h"
#include "ui/mFunz.h"

namespace {

const QString kTitle = QStringLiteral("Importa Colonne da file CSV");
// The import button's caption at rest, put back once the progress text is over.
const QString kCaption = QStringLiteral("Importa colonne da file");

// The reason for skipped lines is added only if there are some, and its upper limit is the total
// of numbers the import was started with. With 120 columns stored, 3 lines skipped and a total of
// 20, it reports 120 and 3 and gives the range 1 to 20.
QString summary(const MatrixColumnsImport& import) {
    QString text =
        QStringLiteral("Colonne importate: %1\nRighe scartate: %2").arg(import.imported()).arg(import.skipped());
    if (import.skipped() > 0)
        text += QStringLiteral("\n\nUna riga viene scartata quando non ha 5 numeri separati da \",\", \";\", \"-\" o "
                               "da uno spazio, o quando un suo numero non è compreso tra 1 e %1.")
                    .arg(import.request().totalNumbers);
    return text;
}

// The last percent sign is literal text, as no digit follows it: 40 percent of the reading gives
// "Lettura del file... 40%". A stage other than Reading is shown as the import.
QString progressCaption(const MatrixColumnsImport& import) {
    const QString stage = import.stage() == MatrixColumnsImport::Stage::Reading ? QStringLiteral("Lettura del file")
                                                                                : QStringLiteral("Importazione");
    return QStringLiteral("%1... %2%").arg(stage).arg(import.percent());
}

// Nothing of the file was stored: the player is told why.
void showImportFailure(const MatrixColumnsImport& import) {
    // Each outcome has its own case and there is no default, so a compiler can warn when a new
    // outcome is left out here.
    switch (import.outcome()) {
    case MatrixColumnsImport::Outcome::Unreadable:
        mFunz::ShowDialog(kTitle, QStringLiteral("Impossibile leggere il file"),
                          import.request().path + QStringLiteral("\n\n") + import.failure(), false);
        break;
    // The limit is combinatorial: 5 numbers out of 55 can be chosen in 55*54*53*52*51/120 =
    // 3,478,761 ways. A single arg call fills both places marked %1.
    case MatrixColumnsImport::Outcome::TooManyColumns:
        mFunz::ShowDialog(kTitle, QStringLiteral("File troppo grande"),
                          QStringLiteral("Il file ha più di %1 colonne, più di quante ne abbia qualunque matrice: 55 "
                                         "numeri formano al massimo %1 colonne diverse.\n\nNessuna colonna è stata "
                                         "importata.")
                              .arg(Text::FormatPattern(static_cast<double>(MatrixImport::kMostColumns),
                                                       QStringLiteral("#,###,###,##0"), QLocale())),
                          false);
        break;
    case MatrixColumnsImport::Outcome::WriteFailed:
        mFunz::ShowWriteFailure(kTitle, QStringLiteral("Le colonne del file non sono state importate."),
                                import.failure());
        break;
    case MatrixColumnsImport::Outcome::Imported:
        break;
    }
}

} // namespace

// The matrix id is taken before the file is chosen, so a later change of selection does not
// redirect the import.
void contMatrici::ImportaColonneDaFileCSV() {
    const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
    if (m_grdSistemi->rowCount() < 1 || !matrice)
        return;
    const FileDialogs::OpenRequest request{kTitle, QString(), {QStringLiteral("CSV File (*.csv *.txt)")}};
    FileDialogs::ChooseOpenFile(this, request,
                                [page = QPointer<contMatrici>(this), id = matrice->SS03_ID](const QString& path) {
                                    // The order matters: the page may have gone while the chooser
                                    // was open, and an empty path means there is nothing to
                                    // import. The check for a running write comes last because it
                                    // shows a dialog, and it is made here because a write can
                                    // start while the player is choosing.
                                    if (page && !path.isEmpty() && !page->refuseDuringWrite())
                                        page->importFile(id, path);
                                });
}

// Must not be called while an import runs, since the assignment to m_import would destroy the
// running one. A pointer that is not null is also what makes refuseDuringWrite turn changes away.
void contMatrici::importFile(qint64 idMatrice, const QString& path) {
    if (!userDB::uDB) {
        Log::write(QStringLiteral("contMatrici.ImportaColonneDaFileCSV - no user database"));
        mFunz::ShowWriteFailure(kTitle, QStringLiteral("Le colonne del file non sono state importate."),
                                userDB::LastFailureReason());
        return;
    }
    m_import = std::make_unique<MatrixColumnsImport>(
        MatrixColumnsImport::Request{userDB::uDB->databaseFile(), path, idMatrice, totaleNumeri()});
    // The timer starts before the first direct call. If the worker were already done, that call
    // would stop the timer and empty m_import; starting it afterwards would let the next tick
    // dereference a null pointer.
    m_tmrImportazione->start();
    tmrImportazione_Action();
}

// Runs at each tick, on the page's side of the worker: it shows the progress until done() holds,
// then closes the import once.
void contMatrici::tmrImportazione_Action() {
    if (!m_import->done()) {
        m_cmdImpColDaFile->setCaption(progressCaption(*m_import));
        return;
    }
    m_tmrImportazione->stop();
    // Ownership moves to a local, so the finished import can still be read below while m_import is
    // already null and the page accepts changes again.
    const std::unique_ptr<MatrixColumnsImport> import = std::move(m_import);
    m_cmdImpColDaFile->setCaption(kCaption);
    // Set before importFinished is emitted, so that a receiver of the signal can read how the
    // import ended.
    m_lastImportFailed = import->outcome() != MatrixColumnsImport::Outcome::Imported;
    showImportOutcome(*import);
    emit importFinished();
}

// The import is not const because takeColumns hands its columns over to the grid.
void contMatrici::showImportOutcome(MatrixColumnsImport& import) {
    if (import.outcome() != MatrixColumnsImport::Outcome::Imported) {
        showImportFailure(import);
        return;
    }
    // The player may have selected another matrix while the worker ran. The grid is then left
    // alone, and the new columns are read when their matrix is selected again.
    if (const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
        matrice && matrice->SS03_ID == import.request().idMatrice) {
        // Columns the import still holds go straight to the grid; without them they are loaded by
        // the matrix's id.
        if (std::optional<std::vector<SS04_MATRICE>> colonne = import.takeColumns())
            showColumns(std::move(*colonne), -1);
        else
            CaricaColonneSistema(import.request().idMatrice, -1);
    }
    mFunz::ShowDialog(kTitle, userDB::longWriteHeading(QStringLiteral("Importazione terminata"), import.notInFile()),
                      userDB::longWriteReport(summary(import), import.notInFile()), false);
}

// A second writer would wait for the running one's lock, holding the window meanwhile, or fail.
bool contMatrici::refuseDuringWrite() {
    // True means that the caller must stop and that the player has already been told why.
    if (m_import) {
        mFunz::ShowDialog(QStringLiteral("Importazione in corso"),
                          QStringLiteral("Impossibile modificare le matrici durante l'importazione"),
                          QStringLiteral("Attendi la fine dell'importazione, poi riprova."), false);
        return true;
    }
    // Set by storeDevelopment and emptied by tmrSalvataggio_Action when the worker is done.
    if (m_saver) {
        mFunz::ShowDialog(QStringLiteral("Salvataggio in corso"),
                          QStringLiteral("Impossibile modificare le matrici durante il salvataggio"),
                          QStringLiteral("Attendi la fine del salvataggio del sistema, poi riprova."), false);
        return true;
    }
    return false;
}
