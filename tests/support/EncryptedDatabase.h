#pragma once
#include <string>

namespace testsupport {

// Writes a fresh database file keyed and set up as the game's files are (the passphrase of
// DatabaseSettings, the SQLCipher 2 settings) and runs `sql` in it; false on any failure.
bool writeEncryptedDatabase(const std::string& path, const std::string& sql);

}  // namespace testsupport
