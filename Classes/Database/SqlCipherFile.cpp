#include "Classes/Database/SqlCipherFile.h"

#include <sqlite3.h>

namespace SqlCipherFile {

namespace {

bool readInt(sqlite3* connection, const char* sql, int& value) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(statement) == SQLITE_ROW;
    if (ok) value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

bool applyKey(sqlite3* connection, const std::string& passphrase) {
    if (!connection) return false;
    if (sqlite3_key(connection, passphrase.data(), static_cast<int>(passphrase.size())) != SQLITE_OK) return false;
    const std::string settings = "PRAGMA cipher_compatibility = 2; PRAGMA kdf_iter = " +
                                 std::to_string(kKdfIterations) +
                                 "; PRAGMA cipher_page_size = " + std::to_string(kPageSize) + ";";
    if (sqlite3_exec(connection, settings.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    int iterations = 0;
    int pageSize = 0;
    if (!readInt(connection, "PRAGMA kdf_iter;", iterations) || iterations != kKdfIterations) return false;
    if (!readInt(connection, "PRAGMA cipher_page_size;", pageSize) || pageSize != kPageSize) return false;
    // Only a real read proves the key: SQLCipher derives it lazily at the first page access.
    return sqlite3_exec(connection, "SELECT * FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace SqlCipherFile
