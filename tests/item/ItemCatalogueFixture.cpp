/*
 * Builds a temporary package with two encrypted databases, points the engine's file lookup at it,
 * and removes it when the test run ends. A global test environment does this once, before the
 * first test starts, and both the environment and the path helper share the directory name held by
 * root(). The log helper stands apart and just counts assertion boxes.
 */
#include "tests/item/ItemCatalogueFixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EncryptedDatabase.h"

namespace itemfixture {

namespace {

// 0x123456 = 1193046, 0xFF8000 = 16744448, 0x00FF00 = 65280, 0xABCDEF = 11259375.
constexpr const char* kCatalogue = R"SQL(
CREATE TABLE category (cat_id INTEGER, cat_name TEXT, copy_by_color INTEGER, independent_color INTEGER,
                       can_undress INTEGER);
INSERT INTO category VALUES (9, 'top', 1, 0, 0), (12, 'necklace', 0, 1, 1), (14, 'bag', 0, 0, 1);
CREATE TABLE avatar_item (item_id TEXT, cat_id INTEGER, sub_id INTEGER, shop_id INTEGER, level_unlock INTEGER,
                          coin INTEGER, gem INTEGER, sexy_index INTEGER, icon_path TEXT, rarity INTEGER,
                          "default" INTEGER, is_default INTEGER);
INSERT INTO avatar_item VALUES
  ('top_1', 9, 3, 1, 1, 100, 0, 0, '', 2, 0, 0),
  ('necklace_1', 12, 5, 1, 1, 100, 0, 0, '', 0, 0, 0),
  ('necklace_2', 12, 0, 1, 1, 100, 0, 0, '', 1, 0, 0),
  ('bag_1', 14, 0, 2, 1, 100, 0, 0, '', 1, 0, 0),
  ('bag_1', 14, 7, 2, 1, 100, 0, 0, '', 3, 0, 0);
CREATE TABLE avatar_item_parts (item_id TEXT, part_name TEXT);
INSERT INTO avatar_item_parts VALUES ('top_1', 'top_chest_1.png'), ('top_1', 'top_l_arm_1.png'),
                                     ('necklace_1', 'necklace.png'), ('bag_1', 'bag_hand_1');
CREATE TABLE category_color (cat_id INTEGER, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO category_color VALUES (9, 1193046, 2), (9, 16744448, 1), (14, 65280, 2), (12, 11259375, 2);
CREATE TABLE item_color (item_id TEXT, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO item_color VALUES ('necklace_1', 11259375, 3), ('top_1', 65280, 2);
CREATE TABLE currency_item (item_id TEXT, quantity INTEGER, rarity INTEGER);
INSERT INTO currency_item VALUES ('coin_1', 500, 1), ('gem_3', 25, 3), ('gem_0', 1, 0), ('ticket_1', 1, 1);
CREATE TABLE shop (shop_id INTEGER, cat_ids TEXT);
CREATE TABLE gacha (gacha_id INTEGER, item_type INTEGER, item_id TEXT);
)SQL";

// A static inside the function exists from the first call on, whatever order the files' globals
// are built in. It is empty until the environment's SetUp fills it through the returned reference.
std::string& root() {
    static std::string path;
    return path;
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quillora-item-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root() = pattern;
        ASSERT_TRUE(testsupport::writeEncryptedDatabase(root() + "/package/database/static_table.se", kCatalogue));
        ASSERT_TRUE(testsupport::writeEncryptedDatabase(root() + "/package/database/dynamic_table.se",
                                                        testsupport::kMetadataSchema));
        std::filesystem::create_directories(root() + "/files");
        // The paths are switched after both databases have been written; a failed write leaves
        // SetUp before this point.
        qe::FileUtils::getInstance().setResourceRoot(root() + "/package");
        qe::FileUtils::getInstance().setWritablePath(root() + "/files");
    }
    void TearDown() override {
        qe::AutoreleasePool::getInstance().drain();
        // With an error code argument remove_all reports a failure there instead of throwing
        // during teardown.
        std::error_code ignored;
        std::filesystem::remove_all(root(), ignored);
    }
};

// Initialising this global registers the environment before the tests run. GoogleTest takes
// ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::string& packageRoot() {
    // The path is fixed by the first call, so that call must come after SetUp has filled root();
    // an earlier one would keep "/package/" for good.
    static const std::string path = root() + "/package/";
    return path;
}

int assertBoxesNaming(const std::string& function) {
    int count = 0;
    for (const auto& entry : qe::MessageBox::log()) {
        // The "function:" prefix and the trailing space make the name match as a whole, so
        // "createWithItem" would not count a box about "createWithItemID".
        if (entry.title == "Assert error" && entry.text.find("function:" + function + " ") != std::string::npos)
            ++count;
    }
    return count;
}

}  // namespace itemfixture
