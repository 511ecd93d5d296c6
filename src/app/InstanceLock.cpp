#include "app/InstanceLock.h"

#include <QDir>

namespace {

QString lockPath(const QString& dataFolder) {
    QDir().mkpath(dataFolder);
    return QDir(dataFolder).filePath(QStringLiteral("dorvane.lock"));
}

} // namespace

InstanceLock::InstanceLock(const QString& dataFolder) : m_lock(lockPath(dataFolder)) {
    // A running program holds the lock for as long as it runs: it never goes stale by age.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::acquire() {
    return m_lock.tryLock(0);
}

QString InstanceLock::error() const {
    switch (m_lock.error()) {
    case QLockFile::NoError:
        return {};
    case QLockFile::LockFailedError:
        return alreadyRunningMessage();
    case QLockFile::PermissionError:
        return QStringLiteral("Impossibile scrivere nella cartella dei dati del programma.");
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("Impossibile verificare se Dorvane è già in esecuzione.");
}

QString InstanceLock::alreadyRunningMessage() {
    return QStringLiteral("Dorvane è già in esecuzione.");
}
