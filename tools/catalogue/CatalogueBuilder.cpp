// Writes the game's two packaged databases from the content tables:
//   catalogue_builder <content/catalogue> <Resources/database>
// Each file is written beside its final name and renamed into place only when complete, so an
// interrupted build never leaves a half-written database for the game to copy.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"
#include "tools/catalogue/Catalogue.h"

namespace fs = std::filesystem;

namespace {

// Puts the first 60 characters of the statement into the error, enough to recognise it. SQLite
// allocates the message, so it is released with sqlite3_free, which accepts null.
bool execute(sqlite3* connection, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = sql.substr(0, 60) + ": " + (message ? message : "failed");
    sqlite3_free(message);
    return false;
}

// Prepares one INSERT and reuses it for each row, so the table must already exist. The values line
// up with the placeholders because both follow the column order of the spec.
bool insertRows(sqlite3* connection, const CatalogueTable& table, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    std::string sql = table.spec->insertStatement();
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = sql + ": " + sqlite3_errmsg(connection);
        return false;
    }
    bool ok = true;
    for (const CatalogueRow& row : table.rows) {
        for (size_t i = 0; i < row.values.size(); ++i) {
            // SQLite numbers parameters from 1, not 0.
            int position = static_cast<int>(i) + 1;
            if (table.spec->columns[i].type == ColumnType::Integer)
                sqlite3_bind_int64(statement, position, row.values[i].number);
            else
                sqlite3_bind_text(statement, position, row.values[i].text.data(),
                                  static_cast<int>(row.values[i].text.size()), SQLITE_TRANSIENT);
        }
        // An INSERT that succeeds returns SQLITE_DONE. A broken constraint ends up here, and
        // where() points the message at the content line that caused it.
        if (sqlite3_step(statement) != SQLITE_DONE) {
            error = where(table, row) + sqlite3_errmsg(connection);
            ok = false;
            break;
        }
        // A stepped statement refuses new bindings until it is reset. Old bindings survive the
        // reset, but the next row overwrites each of them.
        sqlite3_reset(statement);
    }
    // Runs after a failed row too: with a statement still open, sqlite3_close would report busy
    // and writeDatabase would count that as a failure.
    sqlite3_finalize(statement);
    return ok;
}

// Creates the encrypted file at `path` (through a temporary name) and fills it with `fill`.
template <typename Fill>
bool writeDatabase(const std::string& path, Fill fill, std::string& error) {
    std::string temporary = path + ".tmp";
    std::error_code ignored;
    // A leftover from an interrupted run could already contain the tables and make CREATE TABLE
    // fail. A missing file is not an error here.
    fs::remove(temporary, ignored);
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        !SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase())) {
        error = temporary + ": cannot be created with the game's cipher settings";
        sqlite3_close(connection);
        return false;
    }
    // One transaction around the whole fill. The chain stops at the first failure and keeps its
    // message; no ROLLBACK is needed, since closing the connection abandons the transaction and
    // the file is deleted below.
    bool ok = execute(connection, "BEGIN;", error) && fill(connection, error) && execute(connection, "COMMIT;", error);
    // The close stands first in the expression so that it runs even when filling failed, and it
    // comes before the rename so that a finished file is moved.
    ok = sqlite3_close(connection) == SQLITE_OK && ok;
    if (ok) {
        // Despite its name, the error code is examined here: a failed rename fails the build step.
        fs::rename(temporary, path, ignored);
        ok = !ignored;
        if (!ok) error = path + ": " + ignored.message();
    }
    if (!ok) fs::remove(temporary, ignored);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <content/catalogue directory> <output database directory>\n", argv[0]);
        return 2;
    }
    std::string contentDirectory = argv[1];
    std::string outputDirectory = argv[2];

    Catalogue catalogue;
    std::vector<std::string> errors;
    // check() needs the tables that read() filled, so it is skipped when reading failed. Exit code
    // 1 means bad content or a failed write, 2 a wrong command line.
    if (!catalogue.read(contentDirectory, errors) || !catalogue.check(errors)) {
        for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "catalogue: %zu error(s), nothing written\n", errors.size());
        return 1;
    }

    std::error_code ignored;
    // A failure here is not reported on its own; it shows when SQLite cannot create a file in the
    // directory.
    fs::create_directories(outputDirectory, ignored);
    std::string error;
    // Tables are written in schema order, each with its indexes before its rows. This file is
    // already in place under its final name when the second one is started.
    bool ok = writeDatabase(
        outputDirectory + "/static_table.se",
        [&](sqlite3* connection, std::string& failure) {
            for (const CatalogueTable& table : catalogue.tables()) {
                if (!execute(connection, table.spec->createStatement(), failure)) return false;
                for (const auto& index : table.spec->indexStatements())
                    if (!execute(connection, index, failure)) return false;
                if (!insertRows(connection, table, failure)) return false;
            }
            return true;
        },
        error);
    ok = ok &&
         writeDatabase(
             outputDirectory + "/dynamic_table.se",
             [](sqlite3* connection, std::string& failure) { return execute(connection, kMetadataSchema, failure); },
             error);
    if (!ok) {
        std::fprintf(stderr, "catalogue: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
