#include "Classes/Database/StorageFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace StorageFaults {

namespace {

// Set by the game or a test, read by every connection's file calls, the save worker's too.
std::atomic<Fault> currentFault{Fault::None};

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs layerVfs;

// Our file wraps the real one, which lives right behind it in the same allocation.
struct LayerFile {
    sqlite3_file base;
    sqlite3_file* real;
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

// Version 1 methods only: the shared-memory and memory-map entry points are then never used,
// which the game's rollback-journal files do not need.
const sqlite3_io_methods layerMethods = {1,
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
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* layer = reinterpret_cast<LayerFile*>(file);
    layer->base.pMethods = nullptr;
    layer->real = reinterpret_cast<sqlite3_file*>(layer + 1);
    layer->real->pMethods = nullptr;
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
