#include "app/InstanceLock.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <signal.h>

#include "app/DatabaseFiles.h"
#include "data/DbSQLite.h"

namespace {

QString lockPath(const QString& dataFolder) {
    QDir().mkpath(dataFolder);
    return QDir(dataFolder).filePath(QStringLiteral("dorvane.lock"));
}

// Whether the copy that wrote the lock file still runs, judged as the lock itself judges it before it takes over the
// lock of a copy that has ended: a process of that number on this machine, running the program that wrote the lock (a
// number that another program has taken since counts as ended). A lock that cannot be read, or of another machine
// that shares the folder, is taken as held.
bool ownerRuns(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program) || (!host.isEmpty() && host != QSysInfo::machineHostName()))
        return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    const QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return !running.isEmpty() && QFileInfo(running).fileName() == QFileInfo(program).fileName();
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
    // A lock whose owner has ended holds nothing: when it could not be taken over, the folder refused it.
    m_heldByARunningCopy = m_lock.error() == QLockFile::LockFailedError && ownerRuns(m_lock);
    if (m_heldByARunningCopy)
        return false;
    // The lock file does not say why it could not be written; a file written there now gets the system's answer.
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
    if (m_heldByARunningCopy)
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
