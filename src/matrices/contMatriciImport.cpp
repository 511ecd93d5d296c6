// Importing columns into the selected matrix from a text file of one column per line.
#include "matrices/contMatrici.h"

#include <QFile>
#include <QPointer>

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/MatrixImport.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "ui/mFunz.h"

namespace {

const QString kTitle = QStringLiteral("Importa Colonne da file CSV");

QString summary(const MatrixImport::File& file, qint64 totale) {
    QString text =
        QStringLiteral("Colonne importate: %1\nRighe scartate: %2").arg(file.columns.size()).arg(file.skipped);
    if (file.skipped > 0)
        text += QStringLiteral("\n\nUna riga viene scartata quando non ha 5 numeri separati da \",\", \";\", \"-\" o "
                               "da uno spazio, o quando un suo numero non è compreso tra 1 e %1.")
                    .arg(totale);
    return text;
}

} // namespace

void contMatrici::ImportaColonneDaFileCSV() {
    const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
    if (m_grdSistemi->rowCount() < 1 || !matrice)
        return;
    const FileDialogs::OpenRequest request{kTitle, QString(), {QStringLiteral("CSV File (*.csv *.txt)")}};
    FileDialogs::ChooseOpenFile(this, request,
                                [page = QPointer<contMatrici>(this), id = matrice->SS03_ID](const QString& path) {
                                    if (page && !path.isEmpty())
                                        page->importFile(id, path);
                                });
}

void contMatrici::importFile(qint64 idMatrice, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::write(QStringLiteral("contMatrici.ImportaColonneDaFileCSV - ") + path + QStringLiteral(" - ") +
                   file.errorString());
        mFunz::ShowDialog(kTitle, QStringLiteral("Impossibile leggere il file"),
                          path + QStringLiteral("\n\n") + file.errorString(), false);
        return;
    }
    const qint64 totale = totaleNumeri();
    const MatrixImport::File parsed = MatrixImport::parseFile(file.readAll(), totale);
    file.close();
    if (!parsed.columns.empty() &&
        (!userDB::uDB || !userDB::appendMatrixRows(*userDB::uDB, idMatrice, parsed.columns))) {
        mFunz::ShowWriteFailure(kTitle, QStringLiteral("Le colonne del file non sono state importate."));
        return;
    }
    if (const std::optional<SS03_SISTEMI_MATRICE> matrice = matriceSelezionata();
        matrice && matrice->SS03_ID == idMatrice)
        CaricaColonneSistema(idMatrice, -1);
    mFunz::ShowDialog(kTitle, QStringLiteral("Importazione terminata"), summary(parsed, totale), false);
}
