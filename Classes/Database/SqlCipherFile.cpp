/*
 * Makes a freshly opened connection able to read the encrypted file: key first, then the settings,
 * then their check, and last a query that touches the file. The first step that fails ends the
 * sequence with its code, so SQLITE_OK means every step held.
 */
#include "Classes/Database/SqlCipherFile.h"

#include <sqlite3.h>

namespace SqlCipherFile {

namespace {

// Leaves the value untouched when the query gives no row.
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
    return keyConnection(connection, passphrase) == SQLITE_OK;
}

int keyConnection(sqlite3* connection, const std::string& passphrase) {
    if (!connection) return SQLITE_MISUSE;
    int code = sqlite3_key(connection, passphrase.data(), static_cast<int>(passphrase.size()));
    if (code != SQLITE_OK) return code;
    const std::string settings =
        "PRAGMA cipher_compatibility = 2; PRAGMA kdf_iter = " + std::to_string(kKdfIterations) +
        "; PRAGMA cipher_page_size = " + std::to_string(kPageSize) + ";";
    code = sqlite3_exec(connection, settings.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    int iterations = 0;
    int pageSize = 0;
    if (!readInt(connection, "PRAGMA kdf_iter;", iterations) || iterations != kKdfIterations) return SQLITE_MISUSE;
    if (!readInt(connection, "PRAGMA cipher_page_size;", pageSize) || pageSize != kPageSize) return SQLITE_MISUSE;
    // Only a real read proves the key: SQLCipher derives it lazily at the first page access.
    return sqlite3_exec(connection, "SELECT * FROM sqlite_master;", nullptr, nullptr, nullptr);
}

}  // namespace SqlCipherFile
