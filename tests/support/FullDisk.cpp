#include "FullDisk.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "platform/LogCopies.h"

#include "WrappingVfs.h"

namespace {

namespace fs = std::filesystem;

struct DiskState {
    std::mutex mutex;
    bool active = false;
    fs::path folder;
    qint64 capacity = 0;
    // Every mapping of a log's shared memory fails, whether or not the disk is full.
    bool sharedMemoryRefused = false;
    // How far the room reserved in each file reaches (LogCopies), past its size or not: a write up to there takes no
    // more of the disk, and the room past the file's size counts as taken until the file is truncated.
    std::map<fs::path, qint64> reservedEnds;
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

qint64 fileSize(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<qint64>(size);
}

// The bytes the folder's files take, and the room reserved past their ends. Under the disk's lock.
qint64 usedBytes(const fs::path& folder) {
    qint64 used = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code sizeError;
        const auto size = entry.is_regular_file(sizeError) ? entry.file_size(sizeError) : 0;
        used += sizeError ? 0 : static_cast<qint64>(size);
    }
    for (const auto& [path, end] : disk().reservedEnds) {
        if (path.parent_path() == folder)
            used += std::max<qint64>(0, end - fileSize(path));
    }
    return used;
}

fs::path canonicalFile(const fs::path& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path : canonical;
}

qint64 reservedEnd(const fs::path& path) {
    const auto found = disk().reservedEnds.find(canonicalFile(path));
    return found != disk().reservedEnds.end() ? found->second : 0;
}

// A file opened through the limited file system, in front of the real one.
struct LimitedFile {
    LimitedFile(sqlite3_filename name, int)
        : folder(name != nullptr ? folderOf(name) : fs::path()), path(name != nullptr ? fs::path(name) : fs::path()) {}

    sqlite3_file base{};
    fs::path folder;
    fs::path path;
};

using Limited = WrappingVfs<LimitedFile>;

bool refused(sqlite3_file* file, qint64 end) {
    sqlite3_int64 size = 0;
    if (Limited::real(file)->pMethods->xFileSize(Limited::real(file), &size) != SQLITE_OK || end <= size) {
        return false;
    }
    const LimitedFile* own = Limited::header(file);
    std::lock_guard lock(disk().mutex);
    if (!disk().active || own->folder.empty() || own->folder != disk().folder)
        return false;
    const qint64 reserved = reservedEnd(own->path);
    return end > reserved && usedBytes(disk().folder) + (end - std::max<qint64>(size, reserved)) > disk().capacity;
}

// A file cut to its size, or shorter, gives back the room reserved past its end, as Linux's file systems do.
int limitedTruncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_int64 current = 0;
    if (Limited::real(file)->pMethods->xFileSize(Limited::real(file), &current) == SQLITE_OK && size <= current) {
        std::lock_guard lock(disk().mutex);
        disk().reservedEnds.erase(canonicalFile(Limited::header(file)->path));
    }
    return Limited::real(file)->pMethods->xTruncate(Limited::real(file), size);
}

int limitedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (refused(file, offset + amount)) {
        return SQLITE_FULL;
    }
    return Limited::real(file)->pMethods->xWrite(Limited::real(file), buffer, amount, offset);
}

// The room that a copy of the log reserves in the file beforehand is refused as a full disk refuses it.
LogCopies::Reservation g_systemReservation = nullptr;

int limitedReservation(int descriptor, const char* path, qint64 bytes) {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && bytes > status.st_size) {
        std::lock_guard lock(disk().mutex);
        if (disk().active && folderOf(path) == disk().folder) {
            const qint64 taken = std::max<qint64>(status.st_size, reservedEnd(path));
            if (bytes > taken && usedBytes(disk().folder) + (bytes - taken) > disk().capacity)
                return ENOSPC;
            qint64& end = disk().reservedEnds[canonicalFile(path)];
            end = std::max(end, bytes);
        }
    }
    return g_systemReservation(descriptor, path, bytes);
}

// The system error with which a region of the shared memory is refused, 0 when it is not. Its file grows region by
// region; a full disk refuses the growth, as Linux's ftruncate and write do. A file system that cannot map it
// refuses every region.
int shmRefusal(const LimitedFile* file, int region, int size, int extend) {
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
    if (const int refusal = shmRefusal(Limited::header(file), region, size, extend); refusal != 0) {
        t_lastRefusal = refusal;
        *memory = nullptr;
        return SQLITE_IOERR_SHMMAP;
    }
    return Limited::real(file)->pMethods->xShmMap(Limited::real(file), region, size, extend, memory);
}

constexpr sqlite3_io_methods kLimitedMethods = [] {
    sqlite3_io_methods methods = Limited::passThroughMethods();
    methods.xWrite = limitedWrite;
    methods.xTruncate = limitedTruncate;
    methods.xShmMap = limitedShmMap;
    return methods;
}();

int limitedGetLastError(sqlite3_vfs*, int size, char* text) {
    if (const int refusal = std::exchange(t_lastRefusal, 0); refusal != 0)
        return refusal;
    return Limited::realVfs()->xGetLastError(Limited::realVfs(), size, text);
}

// Registered once, and never unregistered: connections opened on it may outlive the FullDisk that made it the
// default.
sqlite3_vfs* limitedVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs copy = Limited::vfs("dorvane-full-disk", kLimitedMethods);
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
    sqlite3_vfs_register(Limited::realVfs(), 1);
    std::lock_guard lock(disk().mutex);
    disk().active = false;
    disk().reservedEnds.clear();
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
    sqlite3_vfs_register(Limited::realVfs(), 1);
    std::lock_guard lock(disk().mutex);
    disk().sharedMemoryRefused = false;
}
