#include "app/InstanceLock.h"

#include <cerrno>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>

#include <signal.h>

#include "app/DatabaseFiles.h"
#include "data/DbSQLite.h"

namespace {

// A copy writes its lock in microseconds. A lock file that has not read for longer than this was never written whole
// (a power cut before the disk had it) or was damaged since; a younger one may be that of a copy starting now.
constexpr qint64 kLongestWriteMs = 5000;
// A start removes a lock that names no running copy and takes its own in microseconds; another start waits this long
// at most for it to be done.
constexpr int kLongestRemovalMs = 3000;

QString lockPath(const QString& dataFolder) {
    QDir().mkpath(dataFolder);
    return QDir::cleanPath(QDir(dataFolder).absoluteFilePath(QStringLiteral("dorvane.lock")));
}

// The lock files that this process holds, by path: a lock that carries this process's number is only then its own,
// since a process that started in a namespace (a container, a sandbox) may be given the number of the one before.
QSet<QString>& locksHeldHere() {
    static QSet<QString> held;
    return held;
}

// What the lock writes of the copy that holds it, a line each: the process number, the program's file name, the
// machine's host name, the machine's id and the id of the system's boot (the ids empty where the system has none).
struct LockOwner {
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};

// The owner that the lock file names; none when the file cannot be read or holds no process number (an empty or a
// garbled file).
std::optional<LockOwner> readOwner(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return std::nullopt;
    return LockOwner{pid, QString::fromUtf8(lines.value(1)), QString::fromUtf8(lines.value(2)), lines.value(3),
                     lines.value(4)};
}

// Whether the lock was written on this machine: by the machine's id where both the lock and the system have one, by
// the host name otherwise (a lock without one counts as this machine's).
bool ofThisMachine(const LockOwner& owner) {
    const QByteArray machineId = QSysInfo::machineUniqueId();
    if (!owner.machineId.isEmpty() && !machineId.isEmpty())
        return owner.machineId == machineId;
    return owner.host.isEmpty() || owner.host == QSysInfo::machineHostName();
}

// Whether a process of that number runs the program that wrote the lock; a number that another program has taken
// since counts as ended. The program file of a copy that runs may have been replaced since it started (an upgrade, an
// install over it): the system then names it with " (deleted)" after its path, and it is still that copy.
bool runsTheProgram(qint64 pid, const QString& program) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    static const QString replaced = QStringLiteral(" (deleted)");
    QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (running.endsWith(replaced))
        running.chop(replaced.size());
    return !running.isEmpty() && QFileInfo(running).fileName() == QFileInfo(program).fileName();
}

// Whether the lock file at path keeps another copy from starting, judged as the lock itself judges the lock of a copy
// that has ended, with what the lock does not judge: a file that does not read, and this process's own number. A lock
// of another machine that shares the folder holds, whatever it says: nothing here can tell whether that copy runs.
bool holdsACopy(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    const std::optional<LockOwner> owner = readOwner(path);
    if (!owner)
        return qAbs(file.lastModified().msecsTo(QDateTime::currentDateTimeUtc())) <= kLongestWriteMs;
    if (!ofThisMachine(*owner))
        return true;
    if (!owner->bootId.isEmpty() && owner->bootId != QSysInfo::bootUniqueId())
        return false;
    if (owner->pid == QCoreApplication::applicationPid())
        return locksHeldHere().contains(path);
    return runsTheProgram(owner->pid, owner->program);
}

// The lock beside the lock file under which a lock that names no running copy is removed.
QString removalLockPath(const QString& lock) {
    return lock + QStringLiteral(".rmlock");
}

} // namespace

InstanceLock::InstanceLock(const QString& dataFolder, const QString& databaseFolder, Trace trace)
    : m_folder(dataFolder), m_databaseFolder(databaseFolder), m_trace(std::move(trace)), m_lock(lockPath(dataFolder)) {
    // A running program holds the lock for as long as it runs: it never goes stale by age.
    m_lock.setStaleLockTime(0);
}

InstanceLock::~InstanceLock() {
    if (m_lock.isLocked())
        locksHeldHere().remove(m_lock.fileName());
}

bool InstanceLock::acquire() {
    const QDeadlineTimer removalDeadline(kLongestRemovalMs);
    for (;;) {
        bool removalBusy = false;
        if (m_lock.tryLock(0) || (m_lock.error() == QLockFile::LockFailedError && takeOver(removalBusy))) {
            locksHeldHere().insert(m_lock.fileName());
            return true;
        }
        // The start that removes the old lock takes the lock next: once it is done, this one meets that lock.
        if (!removalBusy || removalDeadline.hasExpired() || !waitForRemoval(removalDeadline))
            break;
    }
    // A lock that names no running copy could not be taken over: the folder refused it.
    m_heldByARunningCopy = m_lock.error() == QLockFile::LockFailedError && holdsACopy(m_lock.fileName());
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

bool InstanceLock::takeOver(bool& removalBusy) {
    const QString path = m_lock.fileName();
    if (holdsACopy(path))
        return false;
    if (m_trace)
        m_trace("take over");
    // As the lock removes the lock of a copy that has ended: under a second lock beside it, and only while the file
    // still names no running copy, so that of two copies starting together one removes it and the other finds the
    // lock that copy then takes.
    QLockFile removal(removalLockPath(path));
    if (!removal.tryLock(0)) {
        removalBusy = removal.error() == QLockFile::LockFailedError;
        return false;
    }
    return !holdsACopy(path) && (m_lock.removeStaleLockFile() || !QFileInfo::exists(path)) && m_lock.tryLock(0);
}

bool InstanceLock::waitForRemoval(const QDeadlineTimer& deadline) const {
    QLockFile removal(removalLockPath(m_lock.fileName()));
    if (!removal.tryLock(static_cast<int>(deadline.remainingTime())))
        return false;
    removal.unlock();
    return true;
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
