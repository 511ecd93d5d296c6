#include "app/DatabaseFiles.h"

#include <atomic>
#include <cerrno>
#include <functional>
#include <optional>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include "data/DbSQLite.h"
#include "platform/Database.h"
#include "platform/ReadOnlyRun.h"
#include "platform/SharedDatabaseFile.h"

namespace DatabaseFiles {

namespace {

// The system error that every file written here meets while a test holds it (RefusedWrites); 0 for none.
std::atomic<int> g_refusal{0};

const QString kLog = QStringLiteral("-wal");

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

constexpr qint64 kChunk = 1 << 20;

// True, with the file and the reason in why, when this run of the program writes no file (ReadOnlyRun).
bool refusedByTheRun(const QString& path, QString& why) {
    if (!ReadOnlyRun::isOn())
        return false;
    why = path + QStringLiteral(": ") + DbSQLite::PlainReason(Database::RunIsReadOnly, QString());
    return true;
}

// Whether the stored file of the connection, as it stands on the disk, and the file at copy hold the same bytes; both
// missing count as the same. The stored file is read through the connection (Database::readStored).
bool sameBytes(Database& db, Database::StoredFile stored, const QString& copy) {
    QFile other(copy);
    const qint64 size = db.storedSize(stored);
    if (size < 0 || !other.exists())
        return (size < 0) == !other.exists();
    if (size != other.size() || !other.open(QIODevice::ReadOnly))
        return false;
    for (qint64 offset = 0; offset < size; offset += kChunk) {
        const std::optional<QByteArray> chunk = db.readStored(stored, offset, kChunk);
        if (!chunk || chunk->isEmpty() || *chunk != other.read(chunk->size()))
            return false;
    }
    return true;
}

// A copy of the connection's file kept earlier under an aside name that holds the same bytes as the file now, and the
// same log.
std::optional<QString> earlierCopy(Database& db, const QFileInfo& file) {
    QString pattern = file.completeBaseName() + QStringLiteral("-danneggiato-*");
    if (!file.suffix().isEmpty())
        pattern += u'.' + file.suffix();
    const QDir folder = file.absoluteDir();
    for (const QString& name : folder.entryList({pattern}, QDir::Files, QDir::Name | QDir::Reversed)) {
        const QString copy = folder.filePath(name);
        if (sameBytes(db, Database::StoredFile::Main, copy) && sameBytes(db, Database::StoredFile::Log, copy + kLog))
            return copy;
    }
    return std::nullopt;
}

// Writes a new file at path, or over the file there, from the chunks that next gives until it gives an empty one,
// and flushes it to the disk. The system's error number of the call that failed (a file begun is left for the
// caller to remove), 0 when the whole file is written.
int writeNewFile(const QString& path, const std::function<QByteArray()>& next) {
    if (const int refusal = g_refusal.load(); refusal != 0)
        return refusal;
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        return errno;
    int error = 0;
    for (QByteArray chunk = next(); error == 0 && !chunk.isEmpty(); chunk = next()) {
        for (qsizetype done = 0; error == 0 && done < chunk.size();) {
            const ssize_t wrote =
                ::write(file, chunk.constData() + done, static_cast<std::size_t>(chunk.size() - done));
            if (wrote >= 0)
                done += wrote;
            else if (errno != EINTR)
                error = errno;
        }
    }
    if (error == 0 && ::fsync(file) != 0)
        error = errno;
    if (::close(file) != 0 && error == 0)
        error = errno;
    return error;
}

// The next chunk of a copy's source: empty at its end, none when it cannot be read (with the reason in the why
// that the source was given).
using ChunkSource = std::function<std::optional<QByteArray>()>;

// Writes a copy of source beside target and renames it into place; the files SQLite kept beside the target go with
// it: they belong to the file that is replaced. False, with the file and the reason in plain words in why, when it
// could not be read or written; the target and its files are then left as they were.
bool writeInto(const QString& target, QString& why, const ChunkSource& source) {
    if (refusedByTheRun(target, why))
        return false;
    const QString part = target + QStringLiteral(".part");
    bool unread = false;
    const int refused = writeNewFile(part, [&source, &unread] {
        const std::optional<QByteArray> chunk = source();
        unread = !chunk;
        return chunk.value_or(QByteArray());
    });
    if (refused != 0 || unread) {
        if (!unread)
            why = target + QStringLiteral(": ") + DbSQLite::PlainSystemReason(refused);
        QFile::remove(part);
        return false;
    }
    // Only once the copy is whole, so that a copy that fails leaves the target and its log as they were.
    if (!removeLeftovers(target, why)) {
        QFile::remove(part);
        return false;
    }
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        why = target + QStringLiteral(": ") + DbSQLite::PlainSystemReason(errno);
        QFile::remove(part);
        return false;
    }
    return true;
}

// Copies the stored file of the connection, as it stands on the disk, to target (see writeInto), reading it through
// the connection (Database::readStored).
bool copyStored(Database& db, Database::StoredFile stored, const QString& target, QString& why) {
    qint64 offset = 0;
    return writeInto(target, why, [&]() -> std::optional<QByteArray> {
        std::optional<QByteArray> chunk = db.readStored(stored, offset, kChunk);
        if (!chunk)
            why = db.databaseFile() + QStringLiteral(": ") + DbSQLite::PlainReason(db.errorCode(), db.errorMessage());
        else
            offset += chunk->size();
        return chunk;
    });
}

} // namespace

bool removeLeftovers(const QString& path, QString& why) {
    if (refusedByTheRun(path, why))
        return false;
    for (const QString& suffix : companionSuffixes()) {
        QFile leftover(path + suffix);
        if (leftover.exists() && !leftover.remove()) {
            why = leftover.fileName() + QStringLiteral(": ") + leftover.errorString();
            return false;
        }
    }
    return true;
}

bool copyInto(const QString& source, const QString& target, QString& why) {
    // Closing the descriptor read here would drop the locks of the connections that have the file open.
    if (!SharedDatabaseFile::isUnused(source)) {
        why = source + QStringLiteral(": ") + DbSQLite::PlainReason(SQLITE_BUSY, QString());
        return false;
    }
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        why = source + QStringLiteral(": ") + input.errorString();
        return false;
    }
    return writeInto(target, why, [&]() -> std::optional<QByteArray> {
        QByteArray chunk = input.atEnd() ? QByteArray() : input.read(kChunk);
        if (chunk.isEmpty() && !input.atEnd()) {
            why = source + QStringLiteral(": ") + input.errorString();
            return std::nullopt;
        }
        return chunk;
    });
}

int writeRefusal(const QString& folder) {
    const QString probe = QDir(folder).filePath(QStringLiteral(".dorvane-prova-scrittura"));
    // One block: a full disk still takes a new empty file, and refuses only what goes into it.
    bool written = false;
    const int refused =
        writeNewFile(probe, [&written] { return std::exchange(written, true) ? QByteArray() : QByteArray(4096, 'x'); });
    QFile::remove(probe);
    return refused;
}

bool refusesForGood(int systemError) {
    return systemError == EROFS || systemError == EACCES || systemError == EPERM;
}

RefusedWrites::RefusedWrites(int systemError) {
    g_refusal.store(systemError);
}

RefusedWrites::~RefusedWrites() {
    g_refusal.store(0);
}

std::optional<QString> setAside(const QString& path, const QDateTime& when, QString& why) {
    if (refusedByTheRun(path, why))
        return std::nullopt;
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

std::optional<QString> keepCopy(Database& db, const QDateTime& when, QString& why) {
    const QFileInfo file(db.databaseFile());
    const Database::WriteHold hold = db.holdWrites(QStringLiteral("è in corso la copia del file danneggiato"));
    if (!hold) {
        why = file.filePath() + QStringLiteral(": ") + DbSQLite::PlainReason(db.errorCode(), db.errorMessage());
        return std::nullopt;
    }
    const SharedDatabaseFile::CheckpointPause still(SharedDatabaseFile::of(file.filePath()));
    if (std::optional<QString> copy = earlierCopy(db, file))
        return copy;
    const QString path = freeAsidePath(file, when);
    if (!copyStored(db, Database::StoredFile::Main, path, why))
        return std::nullopt;
    // The log holds the changes of the file's last writes, which the file alone lacks until they are copied into it.
    if (db.storedSize(Database::StoredFile::Log) >= 0 && !copyStored(db, Database::StoredFile::Log, path + kLog, why)) {
        QFile::remove(path);
        return std::nullopt;
    }
    return path;
}

} // namespace DatabaseFiles
