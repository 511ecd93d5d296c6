#include "app/InstanceLock.h"

#include <QDir>

#include "app/DatabaseFiles.h"
#include "data/DbSQLite.h"

namespace {

QString lockPath(const QString& dataFolder) {
    QDir().mkpath(dataFolder);
    return QDir(dataFolder).filePath(QStringLiteral("dorvane.lock"));
}

} // namespace

InstanceLock::InstanceLock(const QString& dataFolder, const QString& databaseFolder)
    : m_folder(dataFolder), m_databaseFolder(databaseFolder), m_lock(lockPath(dataFolder)) {
    // A running program holds the lock for as long as it runs: it never goes stale by age.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::acquire() {
    if (m_lock.tryLock(0))
        return true;
    // The lock file does not say why it could not be written; a file written there now gets the system's answer.
    if (m_lock.error() == QLockFile::LockFailedError)
        return false;
    const int refused = DatabaseFiles::writeRefusal(m_folder);
    if (refused != 0)
        m_reason = DbSQLite::PlainSystemReason(refused);
    m_nothingWritable =
        DatabaseFiles::refusesForGood(refused) &&
        (m_databaseFolder.isEmpty() || DatabaseFiles::refusesForGood(DatabaseFiles::writeRefusal(m_databaseFolder)));
    return false;
}

bool InstanceLock::nothingCanBeWritten() const {
    return m_nothingWritable;
}

QString InstanceLock::error() const {
    const QLockFile::LockError error = m_lock.error();
    if (error == QLockFile::NoError)
        return {};
    if (error == QLockFile::LockFailedError)
        return alreadyRunningMessage();
    QString message;
    if (!m_reason.isEmpty())
        message = QStringLiteral("Impossibile verificare se Dorvane è già in esecuzione: nella cartella dei dati del "
                                 "programma non si può scrivere, perché %1.")
                      .arg(m_reason);
    else if (error == QLockFile::PermissionError)
        message = QStringLiteral("Impossibile scrivere nella cartella dei dati del programma.");
    else
        message = QStringLiteral("Impossibile verificare se Dorvane è già in esecuzione.");
    return message + QStringLiteral("\n\nCartella: ") + QDir::toNativeSeparators(m_folder);
}

QString InstanceLock::alreadyRunningMessage() {
    return QStringLiteral("Dorvane è già in esecuzione.");
}
