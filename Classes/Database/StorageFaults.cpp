#include "Classes/Database/StorageFaults.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

namespace StorageFaults {

namespace {

// Set by the game or a test, read by every connection's file calls, the save worker's too.
std::atomic<Fault> currentFault{Fault::None};

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs layerVfs;

// Our file wraps the real one, which lives right behind it in the same allocation. The name
// SQLite opened it by stays valid until the file is closed.
struct LayerFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<LayerFile*>(file)->real; }

int layerClose(sqlite3_file* file) {
    sqlite3_file* inner = real(file);
    return inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
}
int layerRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
int layerWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (currentFault == Fault::ReadOnly) return SQLITE_READONLY;
    if (currentFault == Fault::DiskFull) {
        sqlite3_int64 size = 0;
        int rc = real(file)->pMethods->xFileSize(real(file), &size);
        if (rc != SQLITE_OK) return rc;
        if (offset + amount > size) return SQLITE_FULL;
    }
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}
int layerTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (currentFault == Fault::ReadOnly) return SQLITE_READONLY;
    return real(file)->pMethods->xTruncate(real(file), size);
}
int layerSync(sqlite3_file* file, int flags) { return real(file)->pMethods->xSync(real(file), flags); }
int layerFileSize(sqlite3_file* file, sqlite3_int64* size) { return real(file)->pMethods->xFileSize(real(file), size); }
int layerLock(sqlite3_file* file, int lock) { return real(file)->pMethods->xLock(real(file), lock); }
int layerUnlock(sqlite3_file* file, int lock) { return real(file)->pMethods->xUnlock(real(file), lock); }
int layerCheckReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int layerFileControl(sqlite3_file* file, int op, void* arg) {
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}
int layerSectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
int layerDeviceCharacteristics(sqlite3_file* file) { return real(file)->pMethods->xDeviceCharacteristics(real(file)); }

// The write-ahead log's shared index ("-shm") is a file the real layer maps into memory and grows
// itself, so its faults are made here: a full disk cannot give it new room, a storage that cannot
// be written can neither make it nor grow it. What it already holds stays usable.
int layerShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** memory) {
    if (currentFault != Fault::None && extend) {
        const char* name = reinterpret_cast<LayerFile*>(file)->name;
        struct stat info {};
        bool exists = name && ::stat((std::string(name) + "-shm").c_str(), &info) == 0;
        if (currentFault == Fault::ReadOnly && !exists) return SQLITE_CANTOPEN;
        if (!exists || info.st_size < static_cast<off_t>(region + 1) * regionSize)
            return currentFault == Fault::DiskFull ? SQLITE_IOERR_SHMSIZE : SQLITE_READONLY;
    }
    return real(file)->pMethods->xShmMap(real(file), region, regionSize, extend, memory);
}
int layerShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}
void layerShmBarrier(sqlite3_file* file) { real(file)->pMethods->xShmBarrier(real(file)); }
int layerShmUnmap(sqlite3_file* file, int deleteFlag) {
    // Removing the index is a delete like any other.
    if (currentFault == Fault::ReadOnly) deleteFlag = 0;
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

// Version 2: the shared-memory methods the write-ahead log needs. The memory-mapped reads of
// version 3 stay off, so every page read and write passes through here.
const sqlite3_io_methods layerMethods = {2,
                                         layerClose,
                                         layerRead,
                                         layerWrite,
                                         layerTruncate,
                                         layerSync,
                                         layerFileSize,
                                         layerLock,
                                         layerUnlock,
                                         layerCheckReservedLock,
                                         layerFileControl,
                                         layerSectorSize,
                                         layerDeviceCharacteristics,
                                         layerShmMap,
                                         layerShmLock,
                                         layerShmBarrier,
                                         layerShmUnmap,
                                         nullptr,
                                         nullptr};

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* layer = reinterpret_cast<LayerFile*>(file);
    layer->base.pMethods = nullptr;
    layer->real = reinterpret_cast<sqlite3_file*>(layer + 1);
    layer->real->pMethods = nullptr;
    layer->name = name;
    if (currentFault == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // What a read-only mount does: a file that is not there cannot be made, one that is
        // there opens for reading only.
        if ((flags & SQLITE_OPEN_CREATE) && name) {
            int exists = 0;
            realVfs->xAccess(realVfs, name, SQLITE_ACCESS_EXISTS, &exists);
            if (!exists) return SQLITE_CANTOPEN;
        }
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = realVfs->xOpen(realVfs, name, layer->real, flags, outFlags);
    if (rc == SQLITE_OK && layer->real->pMethods) layer->base.pMethods = &layerMethods;
    return rc;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    if (currentFault == Fault::ReadOnly) return SQLITE_IOERR_DELETE;
    return realVfs->xDelete(realVfs, name, syncDirectory);
}

}  // namespace

void set(Fault fault) { currentFault = fault; }

Fault get() { return currentFault; }

void installDatabaseFileLayer() {
    if (realVfs) return;
    realVfs = sqlite3_vfs_find(nullptr);
    if (!realVfs) return;
    layerVfs = *realVfs;
    layerVfs.zName = "quillora-storage";
    layerVfs.szOsFile = static_cast<int>(sizeof(LayerFile)) + realVfs->szOsFile;
    layerVfs.pNext = nullptr;
    layerVfs.xOpen = layerOpen;
    layerVfs.xDelete = layerDelete;
    sqlite3_vfs_register(&layerVfs, 1);
}

}  // namespace StorageFaults
