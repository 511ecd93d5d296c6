// Importing chosen numbers from a text file: every number on the file's first line, separated by ";", is added to
// the choice (a disabled number becomes selected too). Later lines are ignored, whichever line end the file uses.
#include "creator/contCreaSistema.h"

#include <QFile>
#include <QPointer>

#include <cmath>

#include "platform/FileDialogs.h"
#include "platform/LineReader.h"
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

namespace {

const QString kLogPrefix = QStringLiteral("contCreaSistema.ImportaNumeriCSV - ");

// Far more than any list of the board's numbers takes; reading a longer first line whole would hold the window for
// as long as the file is large.
constexpr qsizetype kLongestFirstLine = 1024 * 1024;
// The items the log lists one by one: every item of any real line; those after them are only counted.
constexpr qint64 kListedItems = 55;

// Selects on the board the numbers of the line's items. An item that is empty, no number or 0 is skipped; any
// other is logged as read and its value, truncated toward zero, selected when it names a number of the board
// (otherwise skipped with a log line).
void selectItems(Numbers55& board, QStringView line) {
    qint64 read = 0;
    qint64 unlistedOutside = 0;
    for (const QStringView item : line.tokenize(u';')) {
        const QString text = item.toString();
        const double value = Text::Val(text);
        if (value == 0)
            continue;
        const bool listed = ++read <= kListedItems;
        const bool outside = value < NumberBoard::kLowest || value >= NumberBoard::kHighest + 1;
        if (listed)
            Log::write(QStringLiteral("Numero: ") + text);
        if (outside && listed)
            Log::write(kLogPrefix + QStringLiteral("Numero %1 fuori intervallo: ignorato").arg(text));
        else if (outside)
            ++unlistedOutside;
        else
            board.SelezionaNumero(static_cast<qint64>(std::trunc(value)));
    }
    if (read > kListedItems)
        Log::write(kLogPrefix + QStringLiteral("altri %1 numeri letti e non elencati, %2 dei quali fuori intervallo: "
                                               "ignorati")
                                    .arg(read - kListedItems)
                                    .arg(unlistedOutside));
}

void reportUnreadable(const QString& path, const QString& reason) {
    Log::write(kLogPrefix + QStringLiteral("%1: %2").arg(path, reason));
    mFunz::ShowDialog(QStringLiteral("Importa numeri da CSV"), QStringLiteral("Impossibile leggere il file."),
                      path + QStringLiteral("\n") + reason, false);
}

} // namespace

// A file that cannot be read changes nothing and is reported.
void contCreaSistema::importFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportUnreadable(path, file.errorString());
        return;
    }
    LineReader reader(file, kLongestFirstLine);
    std::optional<LineReader::Line> line = reader.next();
    if (reader.failed()) {
        reportUnreadable(path, file.errorString());
        return;
    }
    if (line && line->cut) {
        // The last item may have been cut in two: only whole items count.
        line->text.truncate(line->text.lastIndexOf(u';') + 1);
        Log::write(kLogPrefix +
                   QStringLiteral("prima riga più lunga di %1 byte: letta solo fino a lì").arg(kLongestFirstLine));
    }
    if (line)
        selectItems(*oNumeri, line->text);
    bSistemaDaRiElaborare = true;
}
