#pragma once

#include <QString>

// While it lives, the files of one folder sit on a disk that is nearly full, as SQLite sees it: a write that would
// make the folder's files together take more than they took when the disk was made, plus freeBytes, fails with
// SQLITE_FULL ("database or disk is full"), as a full disk makes the operating system refuse it; so does the room that
// a copy of the log reserves in the file beforehand (LogCopies), wherever it is made from. Room reserved is taken
// from the disk, and a write into it takes nothing more, until the file is cut back. Deleting or shortening a file
// gives its room back. Only connections opened while it lives see the limit: open the
// connections under test after making it. Connections may outlive it; their writes are no longer limited then.
// A log's shared memory that would grow past the limit fails to map with an input/output error whose system reason is
// a full disk, as Linux's file systems refuse it. One at a time; create and destroy it on one thread, while the
// connections may write from any thread.
class FullDisk {
public:
    FullDisk(const QString& folder, qint64 freeBytes);
    ~FullDisk();
    // From now on the disk has that many bytes free, for every connection it limits: the disk fills, or is freed,
    // while the program runs.
    void setFreeBytes(qint64 freeBytes);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// While it lives, no log's shared memory can be mapped, as on a file system that cannot map the file beside a
// database that keeps a write-ahead log: every mapping fails with an input/output error. Like FullDisk, only
// connections opened while it lives see it. Not together with a FullDisk.
class RefusedSharedMemory {
public:
    RefusedSharedMemory();
    ~RefusedSharedMemory();
    RefusedSharedMemory(const RefusedSharedMemory&) = delete;
    RefusedSharedMemory& operator=(const RefusedSharedMemory&) = delete;
};
