#include "FolderContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "ChildProcess.h"

namespace {

// What the program writes on its standard output, run in a process of its own; empty when it fails. The files of a
// folder of database files are read so, never by this process: a process loses every lock it holds on a file, SQLite's
// among them, as soon as it closes any descriptor of that file.
QByteArray outputOf(const QString& program, const QStringList& arguments) {
    ChildProcess reader(program, arguments);
    QByteArray output;
    while (const std::optional<QByteArray> line = reader.readLine())
        output += *line + '\n';
    return reader.wait() == 0 ? output : QByteArray();
}

} // namespace

std::map<std::string, std::string> folderContents(const QString& folder) {
    std::map<std::string, std::string> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        // "<digest>  <path>".
        const QByteArray digest =
            outputOf(QStringLiteral("/usr/bin/sha256sum"), {QStringLiteral("--"), dir.filePath(name)})
                .split(' ')
                .value(0);
        files[name.toStdString()] = digest.isEmpty() ? "<unread>" : digest.toStdString();
    }
    return files;
}

std::map<std::string, bool> descriptorsHeldIn(const QString& folder) {
    std::map<std::string, bool> held;
    const QString place = QFileInfo(folder).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& descriptor : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QFileInfo file(QFileInfo(descriptors.filePath(descriptor)).symLinkTarget());
        if (file.absolutePath() != place)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + descriptor);
        bool readOnly = false;
        if (info.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : info.readAll().split('\n')) {
                if (line.startsWith("flags:"))
                    readOnly = (line.mid(6).trimmed().toInt(nullptr, 8) & O_ACCMODE) == O_RDONLY;
            }
        }
        const auto [entry, first] = held.try_emplace(file.fileName().toStdString(), readOnly);
        if (!first)
            entry->second = entry->second && readOnly;
    }
    return held;
}

std::map<std::string, std::vector<std::string>> locksHeldIn(const QString& folder, pid_t process) {
    // The kernel names a file by its device, as major:minor in hexadecimal, and its inode.
    std::map<QByteArray, std::string> names;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        struct stat status {};
        if (::stat(QFile::encodeName(dir.filePath(name)).constData(), &status) == 0)
            names[QByteArray::number(major(status.st_dev), 16).rightJustified(2, '0') + ':' +
                  QByteArray::number(minor(status.st_dev), 16).rightJustified(2, '0') + ':' +
                  QByteArray::number(static_cast<qulonglong>(status.st_ino))] = name.toStdString();
    }
    std::map<std::string, std::vector<std::string>> held;
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return held;
    // "1: POSIX  ADVISORY  READ 7802 fe:00:10953116 128 128"; a wait reads "1: -> POSIX ...".
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 8 || fields[4].toLongLong() != process)
            continue;
        if (const auto file = names.find(fields[5]); file != names.end())
            held[file->second].push_back(
                (fields[1] + ' ' + fields[3] + ' ' + fields[6] + '-' + fields[7]).toStdString());
    }
    return held;
}

bool logIndexIsBuilt(const QString& database) {
    // The index begins with two copies of its 48-byte header, the second written first; byte 12 of each says whether
    // the index was built.
    constexpr qint64 kHeader = 48;
    constexpr qint64 kBuilt = 12;
    const QByteArray headers =
        QByteArray::fromHex(outputOf(QStringLiteral("/usr/bin/od"),
                                     {QStringLiteral("-An"), QStringLiteral("-v"), QStringLiteral("-tx1"),
                                      QStringLiteral("-N%1").arg(2 * kHeader), database + QStringLiteral("-shm")})
                                .simplified()
                                .replace(' ', ""));
    return headers.size() == 2 * kHeader && headers.left(kHeader) == headers.mid(kHeader) && headers[kBuilt] == 1;
}
