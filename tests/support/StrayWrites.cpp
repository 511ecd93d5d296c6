#include "StrayWrites.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>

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

// A file opened through the watching file system: SQLite's own file of the real one right behind it.
struct WatchedFile {
    sqlite3_file base;
    QString name;
    bool mainDatabase = false;
    std::atomic<int> lockLevel{SQLITE_LOCK_NONE};
    std::atomic<bool> checkpointLock{false};
    std::atomic<int> chunkSize{0};

    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    bool locked() const { return lockLevel.load() == SQLITE_LOCK_EXCLUSIVE || checkpointLock.load(); }
};

sqlite3_vfs* g_real = nullptr;

WatchedFile* watched(sqlite3_file* file) {
    return reinterpret_cast<WatchedFile*>(file);
}

void checkLocked(WatchedFile* file, const char* change) {
    if (!file->mainDatabase || file->locked())
        return;
    std::lock_guard lock(watch().mutex);
    const QString stray = QStringLiteral("%1 of %2 outside SQLite's locks").arg(QString::fromUtf8(change), file->name);
    if (!watch().strays.contains(stray))
        watch().strays << stray;
}

int watchedClose(sqlite3_file* file) {
    WatchedFile* own = watched(file);
    const int rc = own->real()->pMethods->xClose(own->real());
    own->~WatchedFile();
    return rc;
}

int watchedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return watched(file)->real()->pMethods->xRead(watched(file)->real(), buffer, amount, offset);
}

int watchedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    checkLocked(watched(file), "a write");
    return watched(file)->real()->pMethods->xWrite(watched(file)->real(), buffer, amount, offset);
}

int watchedTruncate(sqlite3_file* file, sqlite3_int64 size) {
    checkLocked(watched(file), "a truncation");
    return watched(file)->real()->pMethods->xTruncate(watched(file)->real(), size);
}

int watchedSync(sqlite3_file* file, int flags) {
    return watched(file)->real()->pMethods->xSync(watched(file)->real(), flags);
}

int watchedFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return watched(file)->real()->pMethods->xFileSize(watched(file)->real(), size);
}

int watchedLock(sqlite3_file* file, int level) {
    const int rc = watched(file)->real()->pMethods->xLock(watched(file)->real(), level);
    if (rc == SQLITE_OK)
        watched(file)->lockLevel = std::max(watched(file)->lockLevel.load(), level);
    return rc;
}

int watchedUnlock(sqlite3_file* file, int level) {
    watched(file)->lockLevel = level;
    return watched(file)->real()->pMethods->xUnlock(watched(file)->real(), level);
}

int watchedCheckReservedLock(sqlite3_file* file, int* reserved) {
    return watched(file)->real()->pMethods->xCheckReservedLock(watched(file)->real(), reserved);
}

int watchedFileControl(sqlite3_file* file, int operation, void* argument) {
    WatchedFile* own = watched(file);
    if (operation == SQLITE_FCNTL_CHUNK_SIZE)
        own->chunkSize = *static_cast<int*>(argument);
    if (operation == SQLITE_FCNTL_SIZE_HINT && own->chunkSize.load() > 0)
        checkLocked(own, "a size hint with a chunk size");
    return own->real()->pMethods->xFileControl(own->real(), operation, argument);
}

int watchedSectorSize(sqlite3_file* file) {
    return watched(file)->real()->pMethods->xSectorSize(watched(file)->real());
}

int watchedDeviceCharacteristics(sqlite3_file* file) {
    return watched(file)->real()->pMethods->xDeviceCharacteristics(watched(file)->real());
}

int watchedShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return watched(file)->real()->pMethods->xShmMap(watched(file)->real(), region, size, extend, memory);
}

int watchedShmLock(sqlite3_file* file, int offset, int count, int flags) {
    WatchedFile* own = watched(file);
    const bool checkpoint = offset <= kCheckpointLock && kCheckpointLock < offset + count;
    // Let go before the lock is, taken once it is: never held here while the real lock is not.
    if (checkpoint && (flags & SQLITE_SHM_UNLOCK) != 0)
        own->checkpointLock = false;
    const int rc = own->real()->pMethods->xShmLock(own->real(), offset, count, flags);
    if (checkpoint && rc == SQLITE_OK &&
        (flags & (SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE)) == (SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE))
        own->checkpointLock = true;
    return rc;
}

void watchedShmBarrier(sqlite3_file* file) {
    watched(file)->real()->pMethods->xShmBarrier(watched(file)->real());
}

int watchedShmUnmap(sqlite3_file* file, int deleteFlag) {
    return watched(file)->real()->pMethods->xShmUnmap(watched(file)->real(), deleteFlag);
}

// Version 2, without memory mapping of the files themselves, so that every write of a page comes through xWrite.
const sqlite3_io_methods kWatchedMethods = {
    2,
    watchedClose,
    watchedRead,
    watchedWrite,
    watchedTruncate,
    watchedSync,
    watchedFileSize,
    watchedLock,
    watchedUnlock,
    watchedCheckReservedLock,
    watchedFileControl,
    watchedSectorSize,
    watchedDeviceCharacteristics,
    watchedShmMap,
    watchedShmLock,
    watchedShmBarrier,
    watchedShmUnmap,
    nullptr,
    nullptr,
};

int watchedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* own = new (file) WatchedFile{};
    own->name = QString::fromUtf8(name != nullptr ? name : "(temporary)");
    own->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = g_real->xOpen(g_real, name, own->real(), flags, outFlags);
    if (rc != SQLITE_OK || own->real()->pMethods == nullptr) {
        own->~WatchedFile();
        file->pMethods = nullptr;
        return rc;
    }
    own->base.pMethods = &kWatchedMethods;
    return SQLITE_OK;
}

int watchedDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    return g_real->xDelete(g_real, name, syncFolder);
}

int watchedAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    return g_real->xAccess(g_real, name, flags, result);
}

int watchedFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}

int watchedGetLastError(sqlite3_vfs*, int size, char* text) {
    return g_real->xGetLastError(g_real, size, text);
}

// Registered once, and never unregistered: connections opened on it may outlive the StrayWrites that made it the
// default.
sqlite3_vfs* watchingVfs() {
    static sqlite3_vfs vfs = [] {
        g_real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs copy = *g_real;
        copy.iVersion = std::min(copy.iVersion, 2);
        copy.szOsFile = static_cast<int>(sizeof(WatchedFile)) + g_real->szOsFile;
        copy.zName = "dorvane-stray-writes";
        copy.pNext = nullptr;
        copy.xOpen = watchedOpen;
        copy.xDelete = watchedDelete;
        copy.xAccess = watchedAccess;
        copy.xFullPathname = watchedFullPathname;
        copy.xGetLastError = watchedGetLastError;
        return copy;
    }();
    return &vfs;
}

} // namespace

StrayWrites::StrayWrites() {
    {
        std::lock_guard lock(watch().mutex);
        watch().strays.clear();
    }
    if (sqlite3_vfs_register(watchingVfs(), 1) != SQLITE_OK)
        ADD_FAILURE() << "cannot watch the database files' writes";
}

StrayWrites::~StrayWrites() {
    sqlite3_vfs_register(g_real, 1);
}

QStringList StrayWrites::found() const {
    std::lock_guard lock(watch().mutex);
    return watch().strays;
}
