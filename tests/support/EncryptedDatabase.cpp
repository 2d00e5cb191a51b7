/*
 * Builds keyed database files for tests. The old file is removed, a new one opened and keyed, then
 * the SQL run, each step from the open onwards only if the one before it succeeded.
 */
#include "tests/support/EncryptedDatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"

namespace testsupport {

bool writeEncryptedDatabase(const std::string& path, const std::string& sql, const std::string& passphrase) {
    std::error_code ignored;
    // The error code keeps these calls from throwing; a folder that could not be made shows up as
    // a failed open below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::filesystem::remove(path, ignored);
    sqlite3* connection = nullptr;
    bool ok =
        sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        SqlCipherFile::applyKey(connection, passphrase);
    char* message = nullptr;
    if (ok && sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "writeEncryptedDatabase: %s\n", message ? message : "failed");
        ok = false;
    }
    // Both calls accept null, so this cleanup serves every outcome, including a failed open.
    sqlite3_free(message);
    sqlite3_close(connection);
    return ok;
}

bool writeEncryptedDatabase(const std::string& path, const std::string& sql) {
    return writeEncryptedDatabase(path, sql, DatabaseSettings::getPassphrase());
}

}  // namespace testsupport
