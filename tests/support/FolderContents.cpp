#include "FolderContents.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

std::map<std::string, std::string> folderContents(const QString& folder) {
    std::map<std::string, std::string> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        QCryptographicHash digest(QCryptographicHash::Sha256);
        files[name.toStdString()] = file.open(QIODevice::ReadOnly) && digest.addData(&file)
                                        ? digest.result().toHex().toStdString()
                                        : "<unread>";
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
