#pragma once
#include <string>

namespace testsupport {

// The player store's one table, as the game's packaged dynamic_table.se carries it.
inline constexpr const char* kMetadataSchema =
    "CREATE TABLE metadata (key TEXT UNIQUE, value_int INTEGER, value_bool INTEGER, value_text TEXT,"
    " value_float REAL);";

// Writes a fresh database file (any old one removed, its folders made) keyed with `passphrase`
// and set up as the game's files are (the SQLCipher 2 settings), and runs `sql` in it; false,
// with the reason on stderr, on any failure.
bool writeEncryptedDatabase(const std::string& path, const std::string& sql, const std::string& passphrase);
// The same with the passphrase the game currently opens its files with.
bool writeEncryptedDatabase(const std::string& path, const std::string& sql);

}  // namespace testsupport
