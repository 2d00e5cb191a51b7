// A stored profile text from the device's database -> urlDecode -> parseJsonToProfile. Any text
// must be read or refused without a crash, and a profile once read must write a text that reads
// back to the same text. A small catalogue of its own is built at start, so the target needs
// nothing from the build's resources.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Database/DatabaseSettings.h"
#include "Classes/Database/SqlCipherFile.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"

namespace {

// At start two encrypted databases are written into a scratch package, the file utilities are
// pointed at it and the avatar items are loaded. Each input then meets two checks: encoding its
// raw bytes and decoding them must give them back, and the profile read from its decoded text must
// write JSON that a second profile reads and writes unchanged. The catalogue and items are set up
// once and serve every input, while the message log and the pooled objects are cleared after each
// one.
constexpr const char* kCatalogue = R"SQL(
CREATE TABLE category (cat_id INTEGER, cat_name TEXT, copy_by_color INTEGER, independent_color INTEGER,
                       can_undress INTEGER);
INSERT INTO category VALUES (6, 'rouge', 1, 0, 1), (9, 'top', 0, 1, 0), (7, 'hair', 0, 0, 0);
CREATE TABLE avatar_item (item_id TEXT, cat_id INTEGER, sub_id INTEGER, shop_id INTEGER, level_unlock INTEGER,
                          coin INTEGER, gem INTEGER, sexy_index INTEGER, icon_path TEXT, rarity INTEGER,
                          "default" INTEGER, is_default INTEGER);
INSERT INTO avatar_item VALUES ('rouge_1', 6, 0, 0, 1, 0, 0, 0, '', 0, 1, 1), ('top_2', 9, 2, 1, 1, 10, 0, 0, '', 1, 0, 0),
                               ('hair_1', 7, 1, 0, 1, 0, 0, 0, '', 0, 1, 1);
CREATE TABLE avatar_item_parts (item_id TEXT, part_name TEXT);
INSERT INTO avatar_item_parts VALUES ('top_2', 'top_chest_1.png'), ('hair_1', 'hair_front_1.png');
CREATE TABLE category_color (cat_id INTEGER, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO category_color VALUES (6, 16711680, 2), (6, 255, 2);
CREATE TABLE item_color (item_id TEXT, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO item_color VALUES ('top_2', 1193046, 2);
CREATE TABLE shop (shop_id INTEGER, cat_ids TEXT);
CREATE TABLE currency_item (item_id TEXT, quantity INTEGER, rarity INTEGER);
CREATE TABLE gacha (gacha_id INTEGER, item_type INTEGER, item_id TEXT);
CREATE TABLE gamejob (task_id INTEGER, name_key TEXT, require_level INTEGER, require_gem INTEGER,
                      reward_coin INTEGER, reward_exp INTEGER, duration INTEGER);
INSERT INTO gamejob VALUES (1, 'job_a', 1, 3, 50, 6, 60), (2, 'job_b', 3, 6, 60, 7, 7200);
CREATE TABLE bf_tier (tier_id INTEGER, coin_effect INTEGER, gem_effect INTEGER, coin_cost INTEGER, gem_cost INTEGER,
                      level INTEGER, reward_coin INTEGER);
INSERT INTO bf_tier VALUES (1, 5, 20, 500, 5, 1, 800);
CREATE TABLE bf_data (bf_id INTEGER, tier_id INTEGER, name_key TEXT, item_1_id TEXT, item_3_id TEXT);
INSERT INTO bf_data VALUES (1, 1, 'bf_a', 'top_2', 'hair_1'), (2, 1, 'bf_b', 'top_2', 'hair_1');
CREATE TABLE levelup (start_range INTEGER, end_range INTEGER, exp INTEGER, reward_coin INTEGER, reward_gem INTEGER);
INSERT INTO levelup VALUES (1, 1, 100, 300, 2), (2, 200, 500, 900, 5);
)SQL";

// The table starts with no rows, so the profile text under test comes from the input alone.
constexpr const char* kMetadata =
    "CREATE TABLE metadata (key TEXT UNIQUE, value_int INTEGER, value_bool INTEGER, value_text TEXT,"
    " value_float REAL);";

// sqlite3_open creates the file when it is absent, but not its directory, which must exist by
// then. sqlite3_exec runs the statements of the script in order and stops at the first that fails.
void writeDatabase(const std::string& path, const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    // The key must be set before the first statement, because the pages are encrypted with it from
    // the first write on.
    SqlCipherFile::applyKey(connection, DatabaseSettings::getPassphrase());
    sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

std::string& scratchRoot() {
    static std::string root;
    return root;
}

void removeScratch() { std::filesystem::remove_all(scratchRoot()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A writable array, not a pointer to a literal: mkdtemp replaces the six X characters in
    // place.
    char pattern[] = "/tmp/quillora-fuzz-profile-XXXXXX";
    scratchRoot() = mkdtemp(pattern);
    std::filesystem::create_directories(scratchRoot() + "/package/database");
    std::filesystem::create_directories(scratchRoot() + "/files");
    writeDatabase(scratchRoot() + "/package/database/static_table.se", kCatalogue);
    writeDatabase(scratchRoot() + "/package/database/dynamic_table.se", kMetadata);
    // Registered after the first call of scratchRoot(), so at exit the handler runs before the
    // static string is destroyed and can still read the path.
    std::atexit(removeScratch);
    qe::FileUtils::getInstance().setResourceRoot(scratchRoot() + "/package");
    qe::FileUtils::getInstance().setWritablePath(scratchRoot() + "/files");
    qe::MessageBox::setPresenter([](const std::string&, const std::string&) {});
    // Comes last because the items are loaded from the catalogue, which is found through the
    // resource root set above.
    AvatarItem::loadAllAvatarItem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit size, so zero bytes inside the input are kept instead of ending the
    // text.
    std::string stored(reinterpret_cast<const char*>(data), size);
    // This holds for any bytes, not only for valid profiles, so it is tested before parsing has a
    // chance to refuse the input.
    if (PlayerProfile::urlDecode(PlayerProfile::urlEncode(stored)) != stored) std::abort();

    PlayerProfile* profile = PlayerProfile::createWithID("myProfile");
    if (profile->parseJsonToProfile(PlayerProfile::urlDecode(stored))) {
        // The comparison starts from the text the profile writes, not from the input: spacing or
        // key order in the input may differ from what the writer produces without being an error.
        std::string written = profile->parseProfileToJson();
        PlayerProfile* again = PlayerProfile::createWithID("myProfile");
        // No urlDecode here: the written text is plain JSON, not the encoded form kept in the
        // database, and decoding it could alter a percent sign inside a value.
        if (!again->parseJsonToProfile(written)) std::abort();
        if (again->parseProfileToJson() != written) std::abort();
    }
    qe::MessageBox::clearLog();
    // Many inputs run in one process, so pooled objects would pile up without this. Neither
    // profile may be used after it.
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
