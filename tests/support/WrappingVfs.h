#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <new>

// A file system for SQLite that passes everything to the default one, for the test shims that watch or refuse some of
// it. Each file SQLite opens through it is a File header, whose first member is `sqlite3_file base` and which is made
// from the file's name and open flags, with the real file's own right behind it. A shim starts from
// passThroughMethods(), replaces the methods it watches or refuses, and registers a copy of vfs() made with them.
// One per File type; made once, on one thread, before its connections open.
template <typename File> class WrappingVfs {
public:
    static File* header(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(header(file) + 1); }

    // The default file system as it was when vfs() was first made, null before: what the shim's files pass to, and
    // what to make the default again when the shim goes.
    static sqlite3_vfs* realVfs() { return s_real; }

    // Version 2: the shared memory of the write-ahead log comes from the real file system; no memory mapping of the
    // files themselves, so that every write of a page, to the log or to the file, comes through xWrite.
    static constexpr sqlite3_io_methods passThroughMethods() {
        return {
            2,
            close,
            read,
            write,
            truncate,
            sync,
            fileSize,
            lock,
            unlock,
            checkReservedLock,
            fileControl,
            sectorSize,
            deviceCharacteristics,
            shmMap,
            shmLock,
            shmBarrier,
            shmUnmap,
            nullptr,
            nullptr,
        };
    }

    // A copy of the default file system, named name, whose files are run by methods, which must outlive it.
    static sqlite3_vfs vfs(const char* name, const sqlite3_io_methods& methods) {
        s_real = sqlite3_vfs_find(nullptr);
        s_methods = &methods;
        sqlite3_vfs copy = *s_real;
        copy.iVersion = std::min(copy.iVersion, 2);
        copy.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        copy.zName = name;
        copy.pNext = nullptr;
        copy.xOpen = open;
        copy.xDelete = remove;
        copy.xAccess = access;
        copy.xFullPathname = fullPathname;
        copy.xGetLastError = lastError;
        return copy;
    }

private:
    static int close(sqlite3_file* file) {
        const int rc = real(file)->pMethods->xClose(real(file));
        header(file)->~File();
        return rc;
    }

    static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
    }

    static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
    }

    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        return real(file)->pMethods->xTruncate(real(file), size);
    }

    static int sync(sqlite3_file* file, int flags) { return real(file)->pMethods->xSync(real(file), flags); }

    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return real(file)->pMethods->xFileSize(real(file), size);
    }

    static int lock(sqlite3_file* file, int level) { return real(file)->pMethods->xLock(real(file), level); }

    static int unlock(sqlite3_file* file, int level) { return real(file)->pMethods->xUnlock(real(file), level); }

    static int checkReservedLock(sqlite3_file* file, int* reserved) {
        return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
    }

    static int fileControl(sqlite3_file* file, int operation, void* argument) {
        return real(file)->pMethods->xFileControl(real(file), operation, argument);
    }

    static int sectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }

    static int deviceCharacteristics(sqlite3_file* file) {
        return real(file)->pMethods->xDeviceCharacteristics(real(file));
    }

    static int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
        return real(file)->pMethods->xShmMap(real(file), region, size, extend, memory);
    }

    static int shmLock(sqlite3_file* file, int offset, int count, int flags) {
        return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
    }

    static void shmBarrier(sqlite3_file* file) { real(file)->pMethods->xShmBarrier(real(file)); }

    static int shmUnmap(sqlite3_file* file, int deleteFlag) {
        return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* own = new (file) File(name, flags);
        const int rc = s_real->xOpen(s_real, name, real(file), flags, outFlags);
        if (rc != SQLITE_OK || real(file)->pMethods == nullptr) {
            own->~File();
            file->pMethods = nullptr;
            return rc;
        }
        file->pMethods = s_methods;
        return SQLITE_OK;
    }

    static int remove(sqlite3_vfs*, const char* name, int syncFolder) {
        return s_real->xDelete(s_real, name, syncFolder);
    }

    static int access(sqlite3_vfs*, const char* name, int flags, int* result) {
        return s_real->xAccess(s_real, name, flags, result);
    }

    static int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
        return s_real->xFullPathname(s_real, name, size, out);
    }

    static int lastError(sqlite3_vfs*, int size, char* text) { return s_real->xGetLastError(s_real, size, text); }

    static inline sqlite3_vfs* s_real = nullptr;
    static inline const sqlite3_io_methods* s_methods = nullptr;
};
