#include "Classes/Database/DatabaseFailure.h"

#include <sqlite3.h>

#include <cstdio>

bool DatabaseFailure::isSharedIndexFailure() const {
    switch (extendedCode) {
        case SQLITE_IOERR_SHMOPEN:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMLOCK:
        case SQLITE_IOERR_SHMMAP: return true;
        default: return false;
    }
}

bool DatabaseFailure::isUnreadableFile() const {
    // Room the storage must give, not a damaged file.
    if (isSharedIndexFailure()) return false;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_IOERR || code == SQLITE_FORMAT;
}

DatabaseFailure DatabaseFailure::fromConnection(sqlite3* connection, const std::string& operation, int code) {
    DatabaseFailure failure;
    failure.operation = operation;
    failure.extendedCode = connection ? sqlite3_extended_errcode(connection) : code;
    // The connection's extended code belongs to its last call; when it says something else the
    // answer we were given wins.
    if ((failure.extendedCode & 0xff) != (code & 0xff)) failure.extendedCode = code;
    failure.code = code & 0xff;
    const char* message =
        connection && sqlite3_errcode(connection) != SQLITE_OK ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
    failure.message = message ? message : "";
    return failure;
}

void DatabaseFailure::log(const std::string& databaseName) const {
    std::fprintf(stderr, "database %s: %s failed: %s (code %d, extended code %d)\n", databaseName.c_str(),
                 operation.c_str(), message.c_str(), code, extendedCode);
}
