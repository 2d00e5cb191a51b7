#pragma once
#include <string>

// The data layer's own file writes outside SQLite (package copies, the copy of a damaged save,
// the purchase journal), each honouring StorageFaults as the database files do.
namespace StorageFile {

// Byte-for-byte copy through a temporary file and a rename, so `to` is either the whole copy or
// absent; false when anything failed.
[[nodiscard]] bool copyExactly(const std::string& from, const std::string& to);
// Creates `path` holding `size` zero bytes when it does not exist yet, so later writes inside
// it need no new room (they still work on a full disk); true when the file is there and at
// least that long.
[[nodiscard]] bool reserve(const std::string& path, size_t size);
// Overwrites the start of an existing file with `bytes` and the rest of it with zeros, then
// syncs it; never makes the file longer.
[[nodiscard]] bool writeInPlace(const std::string& path, const std::string& bytes);
// Removes a file; false when it is still there.
[[nodiscard]] bool remove(const std::string& path);
// Everything the file holds up to the first zero byte; empty when it cannot be read.
std::string readText(const std::string& path);

}  // namespace StorageFile
