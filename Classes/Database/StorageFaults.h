#pragma once

// A seam for the two storage failures a player's phone really has, a full disk and a storage
// that cannot be written, made deterministic for tests and the host (file permissions do not
// stop root, and a full or read-only mount is not available everywhere). Every byte the data
// layer writes goes through it: the database files through a thin SQLite file layer installed
// as the default one, and the layer's own file copies through StorageFile.
//
// With a full disk no write may make a file longer (writing inside what a file already holds
// still works, as on a real full disk); a read-only storage opens every file for reading only
// and refuses creating, writing and deleting. Both hold for a store's write-ahead log ("-wal") and
// its shared index ("-shm") as for the database file itself.
namespace StorageFaults {

enum class Fault { None, DiskFull, ReadOnly };

void set(Fault fault);
Fault get();

// Installs the file layer as SQLite's default (once; later calls do nothing). Database calls it
// before opening a file.
void installDatabaseFileLayer();

}  // namespace StorageFaults
