#pragma once
// The metadata store as it committed before the write-ahead log, for benchmarks that time the
// store beside it in one run: an encrypted file with the game's settings and schema in rollback
// journal mode (each commit flushes the journal and the file), written by the old statement
// sequence, which prepared and finalised every statement, BEGIN and END included. Given "WAL" as
// its journal it runs the same statements over the write-ahead log synced at every commit, which
// tells the journal's share from the statements'.
#include <sqlite3.h>

#include <string>

#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"

namespace bench {

class OldMetadataStore {
public:
    explicit OldMetadataStore(const std::string& path, const std::string& journal = "DELETE") {
        sqlite3_open(path.c_str(), &connection_);
        SqlCipherFile::applyKey(connection_, DatabaseSettings::getPassphrase());
        const std::string setup = "PRAGMA journal_mode = " + journal +
                                  "; PRAGMA synchronous = FULL; CREATE TABLE IF NOT EXISTS metadata (key TEXT UNIQUE,"
                                  " value_int INTEGER, value_bool INTEGER, value_text TEXT, value_float REAL);";
        sqlite3_exec(connection_, setup.c_str(), nullptr, nullptr, nullptr);
    }
    ~OldMetadataStore() { sqlite3_close(connection_); }
    OldMetadataStore(const OldMetadataStore&) = delete;
    OldMetadataStore& operator=(const OldMetadataStore&) = delete;

    // One committed text value, as the old setValueForKey ran it.
    bool write(const std::string& key, const std::string& value) {
        bool ok = sqlite3_exec(connection_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* statement = nullptr;
        ok = ok && sqlite3_prepare_v2(connection_, "INSERT OR REPLACE INTO metadata (key,value_text) VALUES (?,?)", -1,
                                      &statement, nullptr) == SQLITE_OK;
        ok = ok &&
             sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        ok = ok && sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) ==
                       SQLITE_OK;
        ok = ok && sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        return sqlite3_exec(connection_, "END TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
    // One value read back, as the old getStringFromKey ran it.
    bool read(const std::string& key, std::string& value) {
        sqlite3_stmt* statement = nullptr;
        bool ok =
            sqlite3_prepare_v2(connection_, "SELECT * FROM metadata WHERE key = ?", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW;
        if (ok) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
        sqlite3_finalize(statement);
        return ok;
    }

private:
    sqlite3* connection_ = nullptr;
};

}  // namespace bench
