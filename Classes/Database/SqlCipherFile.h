#pragma once
#include <string>

struct sqlite3;

// The file format the players' databases already have: SQLCipher 2 settings (AES-256-CBC,
// PBKDF2-HMAC-SHA1 with 4000 iterations, 1024-byte pages, HMAC). SQLCipher 4 knows them as
// compatibility 2; SQLCipher 3.4 ignores that pragma silently and needs the settings one by one.
// A pragma sent before the key is ignored as silently, so the order matters.
namespace SqlCipherFile {

constexpr int kKdfIterations = 4000;
constexpr int kPageSize = 1024;

// Keys a freshly opened connection, applies the settings and checks that they took and that the
// file can be read with them (a wrong key or a damaged file fails here).
bool applyKey(sqlite3* connection, const std::string& passphrase);
// The same, answering SQLITE_OK or the result code of the step that failed (SQLITE_NOTADB for a
// wrong key or a file that is not ours, SQLITE_MISUSE when the library ignored the settings).
[[nodiscard]] int keyConnection(sqlite3* connection, const std::string& passphrase);

}  // namespace SqlCipherFile
