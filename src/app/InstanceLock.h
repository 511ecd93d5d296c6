#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program from starting while one runs: the start-up deletes and copies files in the
// data folder, which two copies must not do at once. The lock is a file in the data folder, released when this
// object ends or the process dies (a lock left by a dead process is taken over). Main thread only.
class InstanceLock {
public:
    // The lock file inside the given data folder; the folder is made when missing.
    explicit InstanceLock(const QString& dataFolder);

    // True when this process now holds the lock; false when another running copy holds it or the lock file
    // cannot be written (error() tells which).
    [[nodiscard]] bool acquire();
    QString error() const;

    // The message shown by a second copy before it ends.
    static QString alreadyRunningMessage();

private:
    QLockFile m_lock;
};
