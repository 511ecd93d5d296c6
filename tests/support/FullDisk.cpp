#include "FullDisk.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <new>
#include <utility>

#include "platform/LogCopies.h"

namespace {

namespace fs = std::filesystem;

struct DiskState {
    std::mutex mutex;
    bool active = false;
    fs::path folder;
    qint64 capacity = 0;
    // Every mapping of a log's shared memory fails, whether or not the disk is full.
    bool sharedMemoryRefused = false;
};

// The system error of the last call this thread's file system refused, for SQLite to ask after an I/O error.
thread_local int t_lastRefusal = 0;

DiskState& disk() {
    static DiskState state;
    return state;
}

fs::path folderOf(const char* fileName) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::path(fileName).parent_path(), error);
    return error ? fs::path() : folder;
}

qint64 usedBytes(const fs::path& folder) {
    qint64 used = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code sizeError;
        const auto size = entry.is_regular_file(sizeError) ? entry.file_size(sizeError) : 0;
        used += sizeError ? 0 : static_cast<qint64>(size);
    }
    return used;
}

// A file opened through the limited file system: SQLite's own file of the real one right behind it.
struct LimitedFile {
    sqlite3_file base;
    fs::path folder;
    fs::path path;

    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_vfs* g_real = nullptr;

LimitedFile* limited(sqlite3_file* file) {
    return reinterpret_cast<LimitedFile*>(file);
}

bool refused(LimitedFile* file, qint64 end) {
    sqlite3_int64 size = 0;
    if (file->real()->pMethods->xFileSize(file->real(), &size) != SQLITE_OK || end <= size) {
        return false;
    }
    std::lock_guard lock(disk().mutex);
    return disk().active && !file->folder.empty() && file->folder == disk().folder &&
           usedBytes(disk().folder) + (end - size) > disk().capacity;
}

int limitedClose(sqlite3_file* file) {
    LimitedFile* own = limited(file);
    const int rc = own->real()->pMethods->xClose(own->real());
    own->~LimitedFile();
    return rc;
}

int limitedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return limited(file)->real()->pMethods->xRead(limited(file)->real(), buffer, amount, offset);
}

int limitedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    LimitedFile* own = limited(file);
    if (refused(own, offset + amount)) {
        return SQLITE_FULL;
    }
    return own->real()->pMethods->xWrite(own->real(), buffer, amount, offset);
}

int limitedTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return limited(file)->real()->pMethods->xTruncate(limited(file)->real(), size);
}

int limitedSync(sqlite3_file* file, int flags) {
    return limited(file)->real()->pMethods->xSync(limited(file)->real(), flags);
}

int limitedFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return limited(file)->real()->pMethods->xFileSize(limited(file)->real(), size);
}

int limitedLock(sqlite3_file* file, int level) {
    return limited(file)->real()->pMethods->xLock(limited(file)->real(), level);
}

int limitedUnlock(sqlite3_file* file, int level) {
    return limited(file)->real()->pMethods->xUnlock(limited(file)->real(), level);
}

int limitedCheckReservedLock(sqlite3_file* file, int* reserved) {
    return limited(file)->real()->pMethods->xCheckReservedLock(limited(file)->real(), reserved);
}

int limitedFileControl(sqlite3_file* file, int operation, void* argument) {
    return limited(file)->real()->pMethods->xFileControl(limited(file)->real(), operation, argument);
}

// The room that a copy of the log reserves in the file beforehand is refused as a full disk refuses it.
LogCopies::Reservation g_systemReservation = nullptr;

int limitedReservation(int descriptor, const char* path, qint64 bytes) {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && bytes > status.st_size) {
        std::lock_guard lock(disk().mutex);
        if (disk().active && folderOf(path) == disk().folder &&
            usedBytes(disk().folder) + (bytes - status.st_size) > disk().capacity) {
            return ENOSPC;
        }
    }
    return g_systemReservation(descriptor, path, bytes);
}

int limitedSectorSize(sqlite3_file* file) {
    return limited(file)->real()->pMethods->xSectorSize(limited(file)->real());
}

int limitedDeviceCharacteristics(sqlite3_file* file) {
    return limited(file)->real()->pMethods->xDeviceCharacteristics(limited(file)->real());
}

// The system error with which a region of the shared memory is refused, 0 when it is not. Its file grows region by
// region; a full disk refuses the growth, as Linux's ftruncate and write do. A file system that cannot map it
// refuses every region.
int shmRefusal(LimitedFile* file, int region, int size, int extend) {
    std::lock_guard lock(disk().mutex);
    if (disk().sharedMemoryRefused)
        return ENODEV;
    if (!disk().active || extend == 0 || file->folder.empty() || file->folder != disk().folder)
        return 0;
    std::error_code error;
    const auto current = fs::file_size(file->path.string() + "-shm", error);
    const qint64 end = static_cast<qint64>(region + 1) * size;
    const qint64 grown = end - (error ? 0 : static_cast<qint64>(current));
    return grown > 0 && usedBytes(disk().folder) + grown > disk().capacity ? ENOSPC : 0;
}

int limitedShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    if (const int refusal = shmRefusal(limited(file), region, size, extend); refusal != 0) {
        t_lastRefusal = refusal;
        *memory = nullptr;
        return SQLITE_IOERR_SHMMAP;
    }
    return limited(file)->real()->pMethods->xShmMap(limited(file)->real(), region, size, extend, memory);
}

int limitedShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return limited(file)->real()->pMethods->xShmLock(limited(file)->real(), offset, count, flags);
}

void limitedShmBarrier(sqlite3_file* file) {
    limited(file)->real()->pMethods->xShmBarrier(limited(file)->real());
}

int limitedShmUnmap(sqlite3_file* file, int deleteFlag) {
    return limited(file)->real()->pMethods->xShmUnmap(limited(file)->real(), deleteFlag);
}

// Version 2: the shared memory of the write-ahead log, which the program's files keep their changes in, comes from
// the real file system; no memory mapping of the files themselves, so that every write of a page, to the log or to
// the file, comes through xWrite.
const sqlite3_io_methods kLimitedMethods = {
    2,
    limitedClose,
    limitedRead,
    limitedWrite,
    limitedTruncate,
    limitedSync,
    limitedFileSize,
    limitedLock,
    limitedUnlock,
    limitedCheckReservedLock,
    limitedFileControl,
    limitedSectorSize,
    limitedDeviceCharacteristics,
    limitedShmMap,
    limitedShmLock,
    limitedShmBarrier,
    limitedShmUnmap,
    nullptr,
    nullptr,
};

int limitedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* own = new (file) LimitedFile{
        {nullptr}, name != nullptr ? folderOf(name) : fs::path(), name != nullptr ? fs::path(name) : fs::path()};
    const int rc = g_real->xOpen(g_real, name, own->real(), flags, outFlags);
    if (rc != SQLITE_OK || own->real()->pMethods == nullptr) {
        own->~LimitedFile();
        file->pMethods = nullptr;
        return rc;
    }
    own->base.pMethods = &kLimitedMethods;
    return SQLITE_OK;
}

int limitedDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    return g_real->xDelete(g_real, name, syncFolder);
}

int limitedAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    return g_real->xAccess(g_real, name, flags, result);
}

int limitedFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}

int limitedGetLastError(sqlite3_vfs*, int size, char* text) {
    if (const int refusal = std::exchange(t_lastRefusal, 0); refusal != 0)
        return refusal;
    return g_real->xGetLastError(g_real, size, text);
}

// Registered once, and never unregistered: connections opened on it may outlive the FullDisk that made it the
// default.
sqlite3_vfs* limitedVfs() {
    static sqlite3_vfs vfs = [] {
        g_real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs copy = *g_real;
        copy.iVersion = std::min(copy.iVersion, 2);
        copy.szOsFile = static_cast<int>(sizeof(LimitedFile)) + g_real->szOsFile;
        copy.zName = "dorvane-full-disk";
        copy.pNext = nullptr;
        copy.xOpen = limitedOpen;
        copy.xDelete = limitedDelete;
        copy.xAccess = limitedAccess;
        copy.xFullPathname = limitedFullPathname;
        copy.xGetLastError = limitedGetLastError;
        return copy;
    }();
    return &vfs;
}

} // namespace

FullDisk::FullDisk(const QString& folder, qint64 freeBytes) {
    sqlite3_vfs* vfs = limitedVfs();
    {
        std::lock_guard lock(disk().mutex);
        disk().folder = fs::weakly_canonical(fs::path(folder.toStdString()));
        disk().capacity = usedBytes(disk().folder) + freeBytes;
        disk().active = true;
    }
    g_systemReservation = LogCopies::setReservation(limitedReservation);
    if (sqlite3_vfs_register(vfs, 1) != SQLITE_OK) {
        ADD_FAILURE() << "cannot fill the disk of " << folder.toStdString();
    }
}

FullDisk::~FullDisk() {
    LogCopies::setReservation(g_systemReservation);
    sqlite3_vfs_register(g_real, 1);
    std::lock_guard lock(disk().mutex);
    disk().active = false;
}

void FullDisk::setFreeBytes(qint64 freeBytes) {
    std::lock_guard lock(disk().mutex);
    disk().capacity = usedBytes(disk().folder) + freeBytes;
}

RefusedSharedMemory::RefusedSharedMemory() {
    {
        std::lock_guard lock(disk().mutex);
        disk().sharedMemoryRefused = true;
    }
    if (sqlite3_vfs_register(limitedVfs(), 1) != SQLITE_OK) {
        ADD_FAILURE() << "cannot refuse shared memory";
    }
}

RefusedSharedMemory::~RefusedSharedMemory() {
    sqlite3_vfs_register(g_real, 1);
    std::lock_guard lock(disk().mutex);
    disk().sharedMemoryRefused = false;
}
