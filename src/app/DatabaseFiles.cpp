#include "app/DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DatabaseFiles {

namespace {

// The endings of the files SQLite keeps beside a database while it writes; they belong to that database alone.
QStringList companionSuffixes() {
    return {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
}

QString asidePath(const QFileInfo& file, const QDateTime& when, int attempt) {
    QString name = file.completeBaseName() + QStringLiteral("-danneggiato-") +
                   when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (attempt > 0)
        name += QStringLiteral("-%1").arg(attempt + 1);
    if (!file.suffix().isEmpty())
        name += u'.' + file.suffix();
    return file.absoluteDir().filePath(name);
}

} // namespace

bool copyInto(const QString& source, const QString& target, QString& why) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        why = source + QStringLiteral(": ") + input.errorString();
        return false;
    }
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly)) {
        why = target + QStringLiteral(": ") + output.errorString();
        return false;
    }
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(1 << 20);
        if (chunk.isEmpty() || output.write(chunk) != chunk.size()) {
            why = chunk.isEmpty() ? source + QStringLiteral(": ") + input.errorString()
                                  : target + QStringLiteral(": ") + output.errorString();
            output.cancelWriting();
            return false;
        }
    }
    if (!output.commit()) {
        why = target + QStringLiteral(": ") + output.errorString();
        return false;
    }
    return true;
}

std::optional<QString> setAside(const QString& path, const QDateTime& when, QString& why) {
    const QFileInfo file(path);
    QString aside = asidePath(file, when, 0);
    // Two damaged files within one second keep both.
    for (int attempt = 1; QFileInfo::exists(aside); ++attempt)
        aside = asidePath(file, when, attempt);
    // The database and its companions move together or not at all: a journal left behind would be applied to
    // the file that comes in its place.
    QStringList moved;
    const auto undo = [&] {
        for (const QString& suffix : moved)
            QFile::rename(aside + suffix, path + suffix);
    };
    for (const QString& suffix : QStringList{QString()} + companionSuffixes()) {
        QFile item(path + suffix);
        if (!suffix.isEmpty() && !item.exists())
            continue;
        if (!item.rename(aside + suffix)) {
            why = path + suffix + QStringLiteral(": ") + item.errorString();
            undo();
            return std::nullopt;
        }
        moved << suffix;
    }
    return aside;
}

} // namespace DatabaseFiles
