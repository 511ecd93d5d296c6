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
    QString name =
        file.completeBaseName() + QStringLiteral("-danneggiato-") + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (attempt > 0)
        name += QStringLiteral("-%1").arg(attempt + 1);
    if (!file.suffix().isEmpty())
        name += u'.' + file.suffix();
    return file.absoluteDir().filePath(name);
}

// The first aside name for the file that no file holds yet: two damaged files within one second keep both.
QString freeAsidePath(const QFileInfo& file, const QDateTime& when) {
    QString aside = asidePath(file, when, 0);
    for (int attempt = 1; QFileInfo::exists(aside); ++attempt)
        aside = asidePath(file, when, attempt);
    return aside;
}

bool sameBytes(const QString& one, const QString& other) {
    QFile first(one);
    QFile second(other);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd()) {
        const QByteArray chunk = first.read(1 << 20);
        if (chunk.isEmpty() || chunk != second.read(chunk.size()))
            return false;
    }
    return true;
}

// A copy of the file kept earlier under an aside name that holds the same bytes as the file now.
std::optional<QString> earlierCopy(const QFileInfo& file) {
    QString pattern = file.completeBaseName() + QStringLiteral("-danneggiato-*");
    if (!file.suffix().isEmpty())
        pattern += u'.' + file.suffix();
    const QDir folder = file.absoluteDir();
    for (const QString& name : folder.entryList({pattern}, QDir::Files, QDir::Name | QDir::Reversed)) {
        if (sameBytes(file.absoluteFilePath(), folder.filePath(name)))
            return folder.filePath(name);
    }
    return std::nullopt;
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
    const QString aside = freeAsidePath(file, when);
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

std::optional<QString> keepCopy(const QString& path, const QDateTime& when, QString& why) {
    const QFileInfo file(path);
    if (std::optional<QString> kept = earlierCopy(file))
        return kept;
    const QString copy = freeAsidePath(file, when);
    if (!copyInto(path, copy, why))
        return std::nullopt;
    return copy;
}

} // namespace DatabaseFiles
