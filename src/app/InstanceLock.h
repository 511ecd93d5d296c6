#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program from starting while one runs: the start-up deletes and copies files in the
// data folder, which two copies must not do at once. The lock is a file in the data folder, released when this
// object ends or the process dies. A lock file that names no running copy holds nothing: it is taken over, and where
// it cannot be (a folder that became read-only after a crash) the program may start without it. Main thread only.
class InstanceLock {
public:
    // The lock file inside the given data folder; the folder is made when missing. The database folder, when given,
    // is where the program's files are written (see nothingCanBeWritten).
    explicit InstanceLock(const QString& dataFolder, const QString& databaseFolder = QString());
    ~InstanceLock();

    // True when this process now holds the lock; false when another running copy holds it or the lock file
    // cannot be written, nor a lock that names no running copy be taken over (error() tells which, and why the folder
    // takes no file: a full disk, a read-only folder).
    [[nodiscard]] bool acquire();
    // The message shown before the program ends when acquire() failed, with the folder's path when the lock file
    // could not be written; empty otherwise.
    QString error() const;
    // True when acquire() failed only because nothing can be written: neither the data folder nor the database
    // folder takes a file, on a read-only disk or for want of permission, and no running copy holds the lock. A copy
    // that can change nothing cannot harm the data of another copy, running or started later: it may run without the
    // lock, to show the data.
    bool nothingCanBeWritten() const;

    // The message shown by a second copy before it ends.
    static QString alreadyRunningMessage();

private:
    // Removes the lock file when it names no running copy, and takes the lock; false when it names one, or the file
    // could not be removed or the lock not be taken.
    bool takeOver();

    QString m_folder;
    QString m_databaseFolder;
    QLockFile m_lock;
    // Why the folder took no lock file, in plain words; empty when the system did not say.
    QString m_reason;
    bool m_nothingWritable = false;
    // acquire() found the lock held by a copy that runs.
    bool m_heldByARunningCopy = false;
};
