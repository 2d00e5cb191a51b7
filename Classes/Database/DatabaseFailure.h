#pragma once
#include <string>

struct sqlite3;

// Why a database call failed, as the library said it: the game's boxes keep their own texts, and
// this reason goes to the log beside them so a report from a player's phone says what happened.
// Messages come from the library and statement texts only (values are always bound), so the
// passphrase can never be part of one.
struct DatabaseFailure {
    std::string operation;
    int code = 0;          // primary result code (SQLITE_CORRUPT, SQLITE_FULL, ...); 0: no failure
    int extendedCode = 0;  // extended result code (SQLITE_IOERR_WRITE, ...)
    std::string message;

    bool happened() const { return code != 0; }
    // The file is there but what it holds cannot be read: damaged, cut short, not encrypted with
    // our key, or unreadable from the storage.
    bool isUnreadableFile() const;
    // The storage could not make or grow the write-ahead log's shared index ("-shm"): it is full
    // or cannot be written; the file itself may be sound.
    bool isSharedIndexFailure() const;

    // From the connection's last error.
    static DatabaseFailure fromConnection(sqlite3* connection, const std::string& operation, int code);
    // Writes "database <name>: <operation> failed: <message> (code C, extended code E)" to the log.
    void log(const std::string& databaseName) const;
};
