#include "Classes/Database/MetadataWriter.h"

#include <sqlite3.h>

#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"

namespace {

// The game's own connection holds the file only for single statements and its own short
// transactions: waiting this long for it means something is wrong.
constexpr int kBusyTimeoutMs = 2000;

std::string describe(sqlite3* connection, const char* operation, int code) {
    return std::string(operation) + ": " + (connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code));
}

}  // namespace

MetadataWriter::~MetadataWriter() { close(); }

void MetadataWriter::close() {
    sqlite3_close(connection_);
    connection_ = nullptr;
    path_.clear();
}

bool MetadataWriter::open(const std::string& path, std::string& failure) {
    if (connection_ && path == path_) return true;
    close();
    sqlite3* connection = nullptr;
    // Never created here: the file is the player's progress, made and checked by the game's store.
    int code = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK) code = SqlCipherFile::keyConnection(connection, DatabaseSettings::getPassphrase());
    if (code != SQLITE_OK) {
        failure = describe(connection, "open", code);
        sqlite3_close(connection);
        return false;
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    connection_ = connection;
    path_ = path;
    // A save is told done once committed: the commit must have reached the disk, whatever
    // journal the file keeps.
    if (run("PRAGMA synchronous = FULL", failure)) return true;
    close();
    return false;
}

bool MetadataWriter::run(const char* sql, std::string& failure) {
    int code = sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    failure = describe(connection_, sql, code);
    return false;
}

bool MetadataWriter::insert(const Row& row, std::string& failure) {
    static const char* const kStatements[] = {
        "INSERT OR REPLACE INTO metadata (key,value_int) VALUES (?,?)",
        "INSERT OR REPLACE INTO metadata (key,value_bool) VALUES (?,?)",
        "INSERT OR REPLACE INTO metadata (key,value_text) VALUES (?,?)",
    };
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection_, kStatements[row.value.index()], -1, &statement, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_bind_text(statement, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
    if (code == SQLITE_OK) {
        if (auto* number = std::get_if<long long>(&row.value))
            code = sqlite3_bind_int64(statement, 2, *number);
        else if (auto* flag = std::get_if<bool>(&row.value))
            code = sqlite3_bind_int(statement, 2, *flag ? 1 : 0);
        else {
            const std::string& text = std::get<std::string>(row.value);
            code = sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    if (code == SQLITE_OK) code = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(connection_);
    if (code != SQLITE_OK) failure = describe(connection_, "INSERT OR REPLACE INTO metadata", code);
    sqlite3_finalize(statement);
    return code == SQLITE_OK;
}

bool MetadataWriter::writeTogether(const std::string& path, const std::vector<Row>& rows, std::string& failure) {
    if (!open(path, failure)) return false;
    // The write lock first, so the rows never wait for it halfway.
    bool stored = run("BEGIN IMMEDIATE", failure);
    for (size_t i = 0; stored && i < rows.size(); ++i) stored = insert(rows[i], failure);
    if (stored && run("COMMIT", failure)) return true;
    // Whatever failed, the next group starts on a fresh connection (closing rolls back what is
    // open), so a storage that has come back, or a file the store has since replaced, is used.
    close();
    return false;
}
