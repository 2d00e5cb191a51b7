/*
 * Builds a throwaway avatar package on disk, with two encrypted databases and the skeletons,
 * atlases and pictures of the girl and two boyfriends, then points FileUtils at it. A global gtest
 * environment does this before the first test and deletes the files after the last. One table of
 * placements feeds the girl's skeleton, her item pictures and the lookup the tests use, so those
 * three agree. The part names in the catalogue repeat the last path component of that table and
 * have to be kept in step by hand.
 */
#include "tests/avatar/AvatarPackage.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "Classes/FemaleAvatarSlots.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EncryptedDatabase.h"
#include "tests/support/GLTest.h"
#include "tests/support/IndexedPng.h"

namespace avatarpackage {

namespace {

// Colours: 0xFF0000 = 16711680, 0x0000FF = 255, 0x00FF00 = 65280, 0xFFFF00 = 16776960,
// 0xFF00FF = 16711935.
constexpr const char* kCatalogue = R"SQL(
CREATE TABLE category (cat_id INTEGER, cat_name TEXT, copy_by_color INTEGER, independent_color INTEGER,
                       can_undress INTEGER);
INSERT INTO category VALUES (5, 'eye_shape', 1, 0, 0), (9, 'top', 1, 0, 1), (10, 'bottom', 1, 0, 1),
                            (11, 'one_piece', 1, 0, 1), (12, 'necklace', 0, 1, 1);
CREATE TABLE avatar_item (item_id TEXT, cat_id INTEGER, sub_id INTEGER, shop_id INTEGER, level_unlock INTEGER,
                          coin INTEGER, gem INTEGER, sexy_index INTEGER, icon_path TEXT, rarity INTEGER,
                          "default" INTEGER, is_default INTEGER);
INSERT INTO avatar_item VALUES
  ('eye_shape_1', 5, 1, 1, 1, 0, 0, 0, '', 0, 1, 1),
  ('top_1', 9, 1, 1, 1, 100, 0, 0, '', 0, 0, 0),
  ('top_2', 9, 2, 1, 1, 100, 0, 0, '', 0, 1, 1),
  ('bottom_1', 10, 1, 1, 1, 100, 0, 0, '', 0, 1, 1),
  ('bottom_2', 10, 2, 1, 1, 100, 0, 0, '', 0, 0, 0),
  ('one_piece_1', 11, 1, 1, 1, 100, 0, 0, '', 0, 0, 0),
  ('necklace_1', 12, 0, 1, 1, 100, 0, 0, '', 0, 0, 0);
CREATE TABLE avatar_item_parts (item_id TEXT, part_name TEXT);
INSERT INTO avatar_item_parts VALUES
  ('eye_shape_1', 'eye_shape_1.png'), ('top_1', 'top_chest_1.png'), ('top_2', 'top_chest_2.png'),
  ('top_2', 'top_l_arm_2.png'), ('bottom_1', 'bottom_hip_1.png'), ('bottom_2', 'bottom_hip_2.png'),
  ('bottom_2', 'bottom_back_2.png'), ('one_piece_1', 'one_piece_chest_1.png'),
  ('one_piece_1', 'one_piece_waist_1.png'), ('necklace_1', 'necklace_1.png');
CREATE TABLE category_color (cat_id INTEGER, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO category_color VALUES (5, 16711935, 2), (9, 16711680, 2), (9, 255, 2), (10, 65280, 2),
                                  (11, 16776960, 2);
CREATE TABLE item_color (item_id TEXT, rgb_int_24 INTEGER, method INTEGER);
CREATE TABLE currency_item (item_id TEXT, quantity INTEGER, rarity INTEGER);
CREATE TABLE shop (shop_id INTEGER, cat_ids TEXT);
CREATE TABLE gacha (gacha_id INTEGER, item_type INTEGER, item_id TEXT);
)SQL";

// A path is the category, the sub id and the part; the necklace has sub id 0 and no number folder.
// Positions are centres: the chest at x 32 with width 24 covers 20 to 44 and the left arm at x 10
// with width 8 covers 6 to 14, so a pixel in either tells which was drawn.
const Placement kPlacements[] = {
    {"face", 32, 56, 16, 8},
    {"eye_shape/1/eye_shape_1", 32, 61, 8, 2},
    {"top/1/top_chest_1", 32, 40, 24, 12},
    {"top/2/top_chest_2", 32, 40, 24, 12},
    {"top/2/top_l_arm_2", 10, 40, 8, 12},
    {"bottom/1/bottom_hip_1", 32, 24, 24, 12},
    {"bottom/2/bottom_hip_2", 32, 24, 24, 12},
    {"bottom/2/bottom_back_2", 54, 24, 8, 12},
    {"one_piece/1/one_piece_chest_1", 32, 40, 24, 12},
    {"one_piece/1/one_piece_waist_1", 32, 24, 24, 12},
    {"necklace/necklace_1", 32, 50, 8, 2},
};

// Finds the slot by dropping the folders and the trailing number: "top/2/top_l_arm_2" gives
// "top_l_arm_2", then "top_l_arm". The face has no number and is its own slot.
std::string slotOf(const std::string& attachment) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string leaf = attachment.substr(attachment.find_last_of('/') + 1);
    size_t underscore = leaf.find_last_of('_');
    return attachment == "face" ? "face" : leaf.substr(0, underscore);
}

// Nothing moves, as the angle is 0 at both keys; the second key is there to give the animation its
// length in seconds.
std::string animation(const char* name, float duration) {
    return std::string("\"") + name + "\": {\"bones\": {\"root\": {\"rotate\": [{\"time\": 0, \"angle\": 0}, " +
           "{\"time\": " + std::to_string(duration) + ", \"angle\": 0}]}}}";
}

// Lists the slots in the order of kFemaleAvatarSlots, which Spine takes as the draw order, and
// then gathers the attachments of each into the default skin.
std::string femaleSkeleton() {
    std::string json = "{\"bones\": [{\"name\": \"root\"}], \"slots\": [";
    for (size_t i = 0; i < std::size(kFemaleAvatarSlots); ++i) {
        std::string slot = kFemaleAvatarSlots[i];
        // Only the face is attached from the start; the other slots stay empty until something is
        // put on them.
        json += std::string(i ? ", " : "") + "{\"name\": \"" + slot + "\", \"bone\": \"root\"" +
                (slot == "face" ? ", \"attachment\": \"face\"" : "") + "}";
    }
    json += "], \"skins\": {\"default\": {";
    bool first = true;
    for (const char* slot : kFemaleAvatarSlots) {
        std::string entries;
        for (const Placement& p : kPlacements) {
            // A placement whose slot is not among kFemaleAvatarSlots matches no round of the outer
            // loop and never reaches the skeleton, without any error.
            if (slotOf(p.attachment) != slot) continue;
            entries += std::string(entries.empty() ? "" : ", ") + "\"" + p.attachment +
                       "\": {\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) +
                       ", \"width\": " + std::to_string(p.width) + ", \"height\": " + std::to_string(p.height) + "}";
        }
        // Slots without attachments are left out, so the comma below depends on whether one was
        // written before, not on the position in the list.
        if (entries.empty()) continue;
        json += std::string(first ? "" : ", ") + "\"" + slot + "\": {" + entries + "}";
        first = false;
    }
    // Flirt lasts 2 seconds and the others 1, so their ends can be told apart by time.
    json += "}}, \"animations\": {" + animation("pose_1", 1) + ", " + animation("pose_2-copy", 1) + ", " +
            animation("pose_3-copy", 1) + ", " + animation("lucky_draw", 1) + ", " + animation("flirt", 2) + ", " +
            animation("flirt_finish", 1) + "}}";
    return json;
}

// Both boyfriends share one head slot, and the skin decides the picture: the attachment "head"
// stands for region bf1_head in bf_1 and bf2_head in bf_2. Those names must match the regions of
// the atlases written in SetUp.
std::string maleSkeleton() {
    return std::string(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "head", "bone": "root", "attachment": "head"}],
      "skins": {"default": {},
                "bf_1": {"head": {"head": {"name": "bf1_head", "x": 32, "y": 32, "width": 16, "height": 16}}},
                "bf_2": {"head": {"head": {"name": "bf2_head", "x": 32, "y": 32, "width": 16, "height": 16}}}},
      "animations": {)") +
           animation("pose_1", 1) + ", " + animation("pose_2", 1) + ", " + animation("pose_3", 1) + ", " +
           animation("flirt_finish", 2) + ", " + animation("flirt_finish_2", 1) + "}}";
}

// Describes one page filled by a single region. The 16 by 16 is fixed here, so the page's PNG has
// to be written at that size.
std::string atlas(const std::string& page, const std::string& region) {
    return "\n" + page + "\nsize: 16,16\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n" + region +
           "\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
}

void writeText(const std::string& path, const std::string& text) {
    ASSERT_TRUE(testsupport::writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()))) << path;
}

// A local static is built on first use, so it does not depend on the order in which globals are
// initialised.
std::string& root() {
    static std::string path;
    return path;
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/quillora-avatar-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root() = pattern;
        const std::string package = root() + "/package/";
        ASSERT_TRUE(testsupport::writeEncryptedDatabase(package + "database/static_table.se", kCatalogue));
        ASSERT_TRUE(
            testsupport::writeEncryptedDatabase(package + "database/dynamic_table.se", testsupport::kMetadataSchema));
        writeText(package + "avatar/female/skeleton.json", femaleSkeleton());
        writeText(package + "avatar/female/body.txt", atlas("body.png", "face"));
        qtest::writeSolidPNG(package + "avatar/female/body.png", 16, 16, qe::Color4B(255, 255, 255, 255));
        // Every item picture a grey palette, as the game's art is.
        testsupport::IndexedPng grey;
        // All 16 indices of the 4 by 4 picture point at entry 0, the palette's only colour.
        grey.width = grey.height = 4;
        grey.palette = {qe::Color3B(128, 128, 128)};
        grey.indices.assign(16, 0);
        for (const Placement& p : kPlacements) {
            SCOPED_TRACE(p.attachment);
            // The face comes from the body atlas above and needs no picture of its own.
            if (std::string(p.attachment) == "face") continue;
            ASSERT_TRUE(testsupport::writeBytes(package + "avatar/female/spine/" + p.attachment + ".png",
                                                testsupport::encodeIndexedPng(grey)));
        }
        writeText(package + "avatar/male/skeleton.json", maleSkeleton());
        // For n = 1 this writes bf_1.txt, naming page bf_1.png and region bf1_head, next to that
        // PNG.
        for (int n = 1; n <= 2; ++n) {
            std::string page = "bf_" + std::to_string(n) + ".png";
            writeText(package + "avatar/male/bf_" + std::to_string(n) + ".txt",
                      atlas(page, "bf" + std::to_string(n) + "_head"));
            // Both heads are the same opaque blue, so colour alone does not tell the boyfriends
            // apart.
            qtest::writeSolidPNG(package + "avatar/male/" + page, 16, 16, qe::Color4B(0, 0, 255, 255));
        }
        std::filesystem::create_directories(root() + "/files");
        // Done only once the files exist, because the databases are opened once and from these
        // paths.
        qe::FileUtils::getInstance().setResourceRoot(package);
        qe::FileUtils::getInstance().setWritablePath(root() + "/files");
    }
    void TearDown() override {
        // Objects still in the pool go first, while any files they use are still there.
        qe::AutoreleasePool::getInstance().drain();
        // The overload with an error code does not throw, so a failed cleanup does not fail the
        // run.
        std::error_code ignored;
        std::filesystem::remove_all(root(), ignored);
    }
};

// The initialiser registers the environment before main runs the tests; the variable is not read
// afterwards. gtest owns the object and deletes it, so nothing else may.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const Placement& placementOf(const std::string& attachment) {
    for (const Placement& p : kPlacements)
        if (attachment == p.attachment) return p;
    // An unknown name gets a rectangle without area at the origin instead of an error. It is
    // static so that the returned reference stays valid.
    static const Placement none{"", 0, 0, 0, 0};
    return none;
}

int assertBoxes() {
    int count = 0;
    // The comparison adds 1 for an exact title match and 0 otherwise, so boxes with other titles
    // do not count.
    for (const auto& entry : qe::MessageBox::log()) count += entry.title == "Assert error";
    return count;
}

}  // namespace avatarpackage
