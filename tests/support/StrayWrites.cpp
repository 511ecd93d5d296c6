/*
 * Puts a wrapping file system in front of SQLite's real one and makes it the default, so that
 * connections opened from then on pass their file calls through the functions here. The lock
 * functions record in each WatchedFile which locks it holds; the functions for writes, truncations
 * and size hints compare that record with the change and then pass the call on. Strays are only
 * noted, never blocked. They gather in one static list under a mutex, since connections may write
 * from several threads.
 */
#include "StrayWrites.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "WrappingVfs.h"

namespace {

// The write-ahead log's checkpoint lock, the second of the locks in its shared memory.
constexpr int kCheckpointLock = 1;

struct Watch {
    std::mutex mutex;
    QStringList strays;
};

Watch& watch() {
    static Watch state;
    return state;
}

// A file opened through the watching file system, in front of the real one.
struct WatchedFile {
    WatchedFile(sqlite3_filename fileName, int flags)
        : name(QString::fromUtf8(fileName != nullptr ? fileName : "(temporary)")),
          mainDatabase((flags & SQLITE_OPEN_MAIN_DB) != 0) {}

    sqlite3_file base{};
    QString name;
    bool mainDatabase = false;
    std::atomic<int> lockLevel{SQLITE_LOCK_NONE};
    std::atomic<bool> checkpointLock{false};
    std::atomic<int> chunkSize{0};

    // Either lock is enough: EXCLUSIVE covers changes made straight to the file, the checkpoint
    // lock covers copying the log into it.
    bool locked() const { return lockLevel.load() == SQLITE_LOCK_EXCLUSIVE || checkpointLock.load(); }
};

using Watched = WrappingVfs<WatchedFile>;

void checkLocked(sqlite3_file* file, const char* change) {
    const WatchedFile* own = Watched::header(file);
    // Journals, logs and temporary files are not opened as a main database, so their writes are
    // let through unchecked.
    if (!own->mainDatabase || own->locked())
        return;
    std::lock_guard lock(watch().mutex);
    const QString stray = QStringLiteral("%1 of %2 outside SQLite's locks").arg(QString::fromUtf8(change), own->name);
    // The line carries no offset, so a thousand stray writes to one file give a single entry.
    if (!watch().strays.contains(stray))
        watch().strays << stray;
}

int watchedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    checkLocked(file, "a write");
    return Watched::real(file)->pMethods->xWrite(Watched::real(file), buffer, amount, offset);
}

int watchedTruncate(sqlite3_file* file, sqlite3_int64 size) {
    checkLocked(file, "a truncation");
    return Watched::real(file)->pMethods->xTruncate(Watched::real(file), size);
}

// The level is recorded only after the real lock is granted, and never lowered here: a request for
// SHARED on a file already held EXCLUSIVE succeeds without giving anything up, so the higher level
// stands.
int watchedLock(sqlite3_file* file, int level) {
    const int rc = Watched::real(file)->pMethods->xLock(Watched::real(file), level);
    if (rc == SQLITE_OK)
        Watched::header(file)->lockLevel = std::max(Watched::header(file)->lockLevel.load(), level);
    return rc;
}

int watchedUnlock(sqlite3_file* file, int level) {
    // Recorded before the real unlock, so that a write coming in between already counts as outside
    // the lock.
    Watched::header(file)->lockLevel = level;
    return Watched::real(file)->pMethods->xUnlock(Watched::real(file), level);
}

int watchedFileControl(sqlite3_file* file, int operation, void* argument) {
    WatchedFile* own = Watched::header(file);
    if (operation == SQLITE_FCNTL_CHUNK_SIZE)
        own->chunkSize = *static_cast<int*>(argument);
    // Without a chunk size the hint is passed on unchecked. The size arrives through the same
    // function in an earlier call, which is why it is remembered for each file.
    if (operation == SQLITE_FCNTL_SIZE_HINT && own->chunkSize.load() > 0)
        checkLocked(file, "a size hint with a chunk size");
    return Watched::real(file)->pMethods->xFileControl(Watched::real(file), operation, argument);
}

int watchedShmLock(sqlite3_file* file, int offset, int count, int flags) {
    WatchedFile* own = Watched::header(file);
    // A call covers the locks from offset up to, but not including, offset + count. Offset 0 with
    // count 3 covers locks 0 to 2 and so includes lock 1; offset 3 with count 1 does not.
    const bool checkpoint = offset <= kCheckpointLock && kCheckpointLock < offset + count;
    // Let go before the lock is, taken once it is: never held here while the real lock is not.
    if (checkpoint && (flags & SQLITE_SHM_UNLOCK) != 0)
        own->checkpointLock = false;
    const int rc = Watched::real(file)->pMethods->xShmLock(Watched::real(file), offset, count, flags);
    // Both flags must be set, because a shared hold on this lock would not keep other connections
    // out.
    if (checkpoint && rc == SQLITE_OK &&
        (flags & (SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE)) == (SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE))
        own->checkpointLock = true;
    return rc;
}

// Starts from methods that pass every call through and replaces just those that change the file or
// its locks.
constexpr sqlite3_io_methods kWatchedMethods = [] {
    sqlite3_io_methods methods = Watched::passThroughMethods();
    methods.xWrite = watchedWrite;
    methods.xTruncate = watchedTruncate;
    methods.xLock = watchedLock;
    methods.xUnlock = watchedUnlock;
    methods.xFileControl = watchedFileControl;
    methods.xShmLock = watchedShmLock;
    return methods;
}();

// Registered once, and never unregistered: connections opened on it may outlive the StrayWrites that made it the
// default.
sqlite3_vfs* watchingVfs() {
    // Static because SQLite keeps the pointer it is given and does not copy the structure.
    static sqlite3_vfs vfs = Watched::vfs("dorvane-stray-writes", kWatchedMethods);
    return &vfs;
}

} // namespace

StrayWrites::StrayWrites() {
    {
        std::lock_guard lock(watch().mutex);
        watch().strays.clear();
    }
    // The 1 makes this file system the default, which is how connections that name none come to
    // use it.
    if (sqlite3_vfs_register(watchingVfs(), 1) != SQLITE_OK)
        ADD_FAILURE() << "cannot watch the database files' writes";
}

StrayWrites::~StrayWrites() {
    // Registering a file system again is allowed and here only makes the real one the default once
    // more; connections already open keep the one they were opened with.
    sqlite3_vfs_register(Watched::realVfs(), 1);
}

QStringList StrayWrites::found() const {
    std::lock_guard lock(watch().mutex);
    return watch().strays;
}
