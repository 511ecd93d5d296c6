// Importing chosen numbers from a text file: every number on the file's first line, separated by ";", is added to
// the choice (a disabled number becomes selected too). Later lines are ignored.
#include "creator/contCreaSistema.h"

#include <QFile>
#include <QPointer>

#include <cmath>

#include "platform/FileDialogs.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/Numbers55.h"
#include "ui/mFunz.h"

void contCreaSistema::ImportaNumeriCSV() {
    if (refuseDuringGeneration())
        return;
    const FileDialogs::OpenRequest request{
        QStringLiteral("Importa numeri da CSV"),
        QStringLiteral("Importa da CSV"),
        {QStringLiteral("All File (*)"), QStringLiteral("CSV File (*.csv)"), QStringLiteral("TXT File (*.txt)")},
    };
    FileDialogs::ChooseOpenFile(this, request, [page = QPointer<contCreaSistema>(this)](const QString& path) {
        if (!page || (!path.isEmpty() && page->refuseDuringGeneration()))
            return;
        if (!path.isEmpty())
            page->importFirstLine(path);
        page->AggiornaLabel();
    });
}

// An item that is empty, no number or 0 is skipped; any other is logged as read and its value, truncated toward
// zero, selected when it names a number of the board (otherwise skipped with a log line). A file that cannot be
// read changes nothing and is reported.
void contCreaSistema::importFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Log::write(QStringLiteral("contCreaSistema.ImportaNumeriCSV - %1: %2").arg(path, file.errorString()));
        mFunz::ShowDialog(QStringLiteral("Importa numeri da CSV"), QStringLiteral("Impossibile leggere il file."),
                          path + QStringLiteral("\n") + file.errorString(), false);
        return;
    }
    QString line = QString::fromUtf8(file.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    for (const QString& item : Text::Split(line, QStringLiteral(";"))) {
        const double value = Text::Val(item);
        if (value == 0)
            continue;
        Log::write(QStringLiteral("Numero: ") + item);
        if (value < NumberBoard::kLowest || value >= NumberBoard::kHighest + 1) {
            Log::write(
                QStringLiteral("contCreaSistema.ImportaNumeriCSV - Numero %1 fuori intervallo: ignorato").arg(item));
            continue;
        }
        oNumeri->SelezionaNumero(static_cast<qint64>(std::trunc(value)));
    }
    bSistemaDaRiElaborare = true;
}
