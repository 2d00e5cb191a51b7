// The player's encrypted database damaged on disk: a good file holding a profile, with the bytes
// the input names overwritten (or the file cut short), opened by the game's data layer, its
// profile read and parsed, the catalogue queries run and a value written back. SQLite and the
// cipher must report the damage, and the game must take it without a fault.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCatalogue = R"SQL(
CREATE TABLE category (cat_id INTEGER, cat_name TEXT, copy_by_color INTEGER, independent_color INTEGER,
                       can_undress INTEGER);
INSERT INTO category VALUES (6, 'rouge', 1, 0, 1), (9, 'top', 0, 1, 0);
CREATE TABLE gamejob (task_id INTEGER, name_key TEXT, require_level INTEGER, require_gem INTEGER,
                      reward_coin INTEGER, reward_exp INTEGER, duration INTEGER);
INSERT INTO gamejob VALUES (1, 'job_a', 1, 3, 50, 6, 60);
CREATE TABLE levelup (start_range INTEGER, end_range INTEGER, exp INTEGER, reward_coin INTEGER, reward_gem INTEGER);
INSERT INTO levelup VALUES (1, 1, 100, 300, 2);
)SQL";

// A profile long enough to spill into an overflow page, beside the keys a first launch writes.
std::string playerSql() {
    std::string profile = "{\"level\":3,\"coin\":15200,\"gem\":40,\"name\":\"" + std::string(1500, 'q') + "\"}";
    return "CREATE TABLE metadata (key TEXT UNIQUE, value_int INTEGER, value_bool INTEGER, value_text TEXT,"
           " value_float REAL);"
           "INSERT INTO metadata (key, value_text) VALUES ('myProfile', '" +
           PlayerProfile::urlEncode(profile) +
           "');"
           "INSERT INTO metadata (key, value_int) VALUES ('welcome_bonus_start', 1767225600);"
           "INSERT INTO metadata (key, value_bool) VALUES ('is_paid', 1);";
}

void writeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase());
    sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

std::string& scratchRoot() {
    static std::string root;
    return root;
}

std::vector<char>& goodFile() {
    static std::vector<char> bytes;
    return bytes;
}

void removeScratch() { fs::remove_all(scratchRoot()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/quillora-fuzz-database-XXXXXX";
    scratchRoot() = mkdtemp(pattern);
    std::atexit(removeScratch);
    fs::create_directories(scratchRoot() + "/package/database");
    fs::create_directories(scratchRoot() + "/files/database");
    writeDatabase(scratchRoot() + "/package/database/static_table.se", kCatalogue);
    const std::string good = scratchRoot() + "/good.se";
    writeDatabase(good, playerSql());
    std::ifstream in(good, std::ios::binary);
    goodFile().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    qe::FileUtils::getInstance().setResourceRoot(scratchRoot() + "/package");
    qe::FileUtils::getInstance().setWritablePath(scratchRoot() + "/files/");
    qe::MessageBox::setPresenter([](const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input: a first byte choosing to cut the file (odd) or not, then patches of three bytes,
    // a page-relative offset of two and the byte to write.
    std::vector<char> bytes = goodFile();
    size_t at = 0;
    if (size > 2 && (data[0] & 1)) {
        bytes.resize(((static_cast<size_t>(data[1]) << 8) | data[2]) % (bytes.size() + 1));
        at = 3;
    } else if (size > 0) {
        at = 1;
    }
    for (; at + 3 <= size && !bytes.empty(); at += 3) {
        const size_t offset = ((static_cast<size_t>(data[at]) << 8 | data[at + 1]) * 7) % bytes.size();
        bytes[offset] = static_cast<char>(data[at + 2]);
    }
    const std::string path = scratchRoot() + "/files/database/dynamic_table.se";
    fs::remove(path + "-journal");
    fs::remove(path + "-wal");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    {
        DBManager manager(Database::create("dynamic_table", true), Database::create("static_table", false));
        if (qe::String* stored = manager.getStringFromKey("myProfile")) {
            PlayerProfile* profile = PlayerProfile::createWithID("myProfile");
            if (profile->parseJsonToProfile(PlayerProfile::urlDecode(stored->getString())))
                profile->parseProfileToJson();
        }
        manager.getIntFromKey("welcome_bonus_start");
        manager.getBoolFromKey("is_paid");
        manager.loadCategory();
        manager.loadGameJob();
        // A damaged file may refuse the write; one that took it reads the value back.
        if (manager.setValueForKey(7, "fuzz_written")) manager.getIntFromKey("fuzz_written");
    }
    qe::MessageBox::clearLog();
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
