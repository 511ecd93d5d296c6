#pragma once

#include <QLockFile>
#include <QString>

#include <functional>

class QDeadlineTimer;

// Keeps a second copy of the program from starting while one runs: the start-up deletes and copies files in the
// data folder, which two copies must not do at once. The lock is a file in the data folder, released when this
// object ends or the process dies. A lock file that names no running copy holds nothing: it is taken over, and where
// it cannot be (a folder that became read-only after a crash) the program may start without it, read-only. Of two
// copies that start together, one takes the lock and the other is told that a copy runs. Main thread only.
class InstanceLock {
public:
    // Runs at a step of acquire(), named: "take over" once a start has found the lock to name no running copy, just
    // before it takes the lock beside it under which such a lock is removed. A test holds starts there, to have them
    // take it at one instant.
    using Trace = std::function<void(const char* step)>;

    // The lock file inside the given data folder; the folder is made when missing. The database folder, when given,
    // is where the program's files are written (see nothingCanBeWritten).
    explicit InstanceLock(const QString& dataFolder, const QString& databaseFolder = QString(), Trace trace = {});
    ~InstanceLock();

    // True when this process now holds the lock; false when another running copy holds it or the lock file
    // cannot be written, nor a lock that names no running copy be taken over (error() tells which, and why the folder
    // takes no file: a full disk, a read-only folder). A start that finds another removing a lock that names no
    // running copy waits for it, a few seconds at most, and tries again: the other has taken the lock by then.
    [[nodiscard]] bool acquire();
    // The message shown before the program ends when acquire() failed, with the folder's path when the lock file
    // could not be written; empty otherwise.
    QString error() const;
    // True when acquire() failed only because nothing can be written: neither the data folder nor the database
    // folder takes a file, on a read-only disk or for want of permission, and no running copy holds the lock. A copy
    // that changes nothing cannot harm the data of another copy, running or started later: it may run without the
    // lock, to show the data, read-only to its end (ReadOnlyRun), since the folder may take files again meanwhile.
    bool nothingCanBeWritten() const;

    // The message shown by a second copy before it ends.
    static QString alreadyRunningMessage();

private:
    // Removes the lock file when it names no running copy, and takes the lock; false when it names one, or the file
    // could not be removed or the lock not be taken, or another start is removing it now (removalBusy then set).
    bool takeOver(bool& removalBusy);
    // Waits until no start removes a lock, until the deadline at most; false when one still does then.
    bool waitForRemoval(const QDeadlineTimer& deadline) const;

    QString m_folder;
    QString m_databaseFolder;
    Trace m_trace;
    QLockFile m_lock;
    // Why the folder took no lock file, in plain words; empty when the system did not say.
    QString m_reason;
    bool m_nothingWritable = false;
    // acquire() found the lock held by a copy that runs.
    bool m_heldByARunningCopy = false;
};
