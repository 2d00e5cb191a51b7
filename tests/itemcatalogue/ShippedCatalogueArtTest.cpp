// The shipped catalogue against the built Resources: every item loads with its parts, and every
// picture the item loader and the icons name exists in both resource sets, the recolourable ones
// as indexed PNGs with a grey palette and per-entry transparency.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/AvatarItemParts.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"

namespace {

// Folder names under the built Resources; a picture has to be present in both.
const char* const kResourceSets[] = {"sd", "hd"};

// The defaults describe a file that could not be read as a PNG; -1 is not a colour type the format
// uses.
struct PngFacts {
    bool readable = false;
    int colourType = -1;
    bool greyPalette = false;
    bool transparency = false;
};

// Walks the chunks of a PNG file: colour type from IHDR, whether PLTE is all grey, whether tRNS is there.
PngFacts inspect(const std::string& path) {
    PngFacts facts;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the signature (8) plus a whole IHDR chunk: length 4, type 4, data 13 and
    // checksum 4. A shorter file is reported as unreadable, and the fixed offset below stays
    // inside the buffer.
    if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin())) return facts;
    facts.readable = true;
    // Offset 25 follows from 8 for the signature, 8 for the chunk's length and type, 8 for width
    // and height, and 1 for the bit depth. The value 3 means indexed colour.
    facts.colourType = b[25];
    // 12 is the size of a chunk without data, so the length and type can be read whenever the
    // condition holds.
    for (size_t at = 8; at + 12 <= b.size();) {
        uint32_t length =
            (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
        std::string type(b.begin() + at + 4, b.begin() + at + 8);
        // The length comes from the file, so it is widened before adding, and a chunk that claims
        // to run past the end stops the walk. What was found up to then is kept.
        if (at + 12 + uint64_t(length) > b.size()) break;
        const uint8_t* data = b.data() + at + 8;
        if (type == "PLTE") {
            // A palette is a list of three-byte entries. An empty or uneven one counts as not
            // grey, and a single entry such as (20, 20, 21) is enough to clear the flag.
            facts.greyPalette = length % 3 == 0 && length > 0;
            for (uint32_t i = 0; i + 2 < length; i += 3)
                facts.greyPalette &= data[i] == data[i + 1] && data[i + 1] == data[i + 2];
        }
        if (type == "tRNS") facts.transparency = true;
        // Steps over length, type, data and checksum: from IHDR at 8 with 13 data bytes to the
        // next chunk at 33.
        at += 12 + length;
    }
    return facts;
}

class ShippedCatalogueArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/quillora-shipped-XXXXXX";
        scratch_ = mkdtemp(pattern);
        // Both paths must be set before the items are loaded, because loading queries the
        // catalogue and the database files are opened once per process.
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setWritablePath(scratch_);
        AvatarItem::loadAllAvatarItem();
    }
    static void TearDownTestSuite() {
        qe::AutoreleasePool::getInstance().drain();
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }
    // Releases the rows and copies made by one test. The prototypes loaded for the whole suite
    // survive this, as the later tests create items without loading again.
    void TearDown() override { qe::AutoreleasePool::getInstance().drain(); }

    // Builds the path directly instead of asking FileUtils, so each set is checked by name.
    static std::string resource(const char* set, const std::string& name) {
        return std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/" + set + "/" + name;
    }

    // Each picture in both sets: present, and indexed grey with tRNS when recolourable.
    static void expectPictures(const std::set<std::string>& names, bool recolourable) {
        for (const std::string& name : names) {
            for (const char* set : kResourceSets) {
                PngFacts facts = inspect(resource(set, name));
                // A failed ASSERT leaves just this helper: the remaining names are skipped, but
                // the calling test goes on to its next statement.
                ASSERT_TRUE(facts.readable) << set << "/" << name << " is missing or not a PNG";
                if (!recolourable) continue;
                EXPECT_EQ(facts.colourType, 3) << set << "/" << name << " is not indexed";
                EXPECT_TRUE(facts.greyPalette) << set << "/" << name << " has no grey palette";
                EXPECT_TRUE(facts.transparency) << set << "/" << name << " has no tRNS";
            }
        }
    }

    static std::string scratch_;
};

std::string ShippedCatalogueArtTest::scratch_;

}  // namespace

TEST_F(ShippedCatalogueArtTest, EveryCatalogueItemLoadsWithItsParts) {
    DBManager* db = DBManager::shareInstance();
    std::set<std::string> ids;
    // The set folds repeated ids into one, so the size check below counts different items and not
    // rows.
    for (qe::Ref* row : *db->loadAvatarItem()) ids.insert(qe::as<DBAvatarItem>(row)->getItemID());
    ASSERT_GT(ids.size(), 100u) << "a real game's worth of items";
    for (const std::string& id : ids) {
        AvatarItem* item = AvatarItem::createWithItemID(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_GT(item->getParts()->count(), 0u) << id << " draws nothing";
        // An item without colour may have an empty list, and front() must not be called on that.
        if (item->gethasColor()) {
            EXPECT_EQ(item->getCurrentColor(), item->colorList.front()) << id;
        }
    }
    // The loop above sees just the ids the catalogue contains, so these two are named outright to
    // notice if they vanish from it.
    for (const char* id : {"top_2", "bottom_1"}) EXPECT_NE(AvatarItem::createWithItemID(id), nullptr) << id;
}

TEST_F(ShippedCatalogueArtTest, EveryPartPictureIsAnIndexedGreyPngInBothSets) {
    std::set<std::string> parts;
    for (qe::Ref* row : *DBManager::shareInstance()->loadAvatarItem()) {
        // Going through the item gives the attachment name the game derives: "top/3/top_chest_1"
        // would become "avatar/female/spine/top/3/top_chest_1.png". Part pictures are held to the
        // palette rules whether or not the item has a colour.
        AvatarItem* item = AvatarItem::createWithItemID(qe::as<DBAvatarItem>(row)->getItemID());
        for (qe::Ref* part : *item->getParts())
            parts.insert("avatar/female/spine/" + qe::as<AvatarItemParts>(part)->getAttachmentName() + ".png");
    }
    expectPictures(parts, true);
}

TEST_F(ShippedCatalogueArtTest, EveryIconAndItsFrameExistsInBothSets) {
    DBManager* db = DBManager::shareInstance();
    // The plain set starts with the star picture and the empty frame, which belong to no single
    // catalogue row.
    std::set<std::string> recolourable, plain = {"minigame/gacha/items_rarity.png", "closet/item_icon_empty.png"};
    for (qe::Ref* object : *db->loadAvatarItem()) {
        auto* row = qe::as<DBAvatarItem>(object);
        // The category name serves twice, as folder and as frame name: "top" gives
        // "avatar/female/items_icon/top/icon_top.png".
        const std::string category = db->getCategoryNameByID(row->getCategoryID());
        const std::string folder = "avatar/female/items_icon/" + category + "/";
        plain.insert(folder + "icon_" + category + ".png");
        // The item is needed to learn whether it has a colour, which decides if its icon must pass
        // the palette checks or just exist.
        AvatarItem* item = AvatarItem::createWithItemID(row->getItemID());
        (item->gethasColor() ? recolourable : plain).insert(folder + "icon_" + row->getItemID() + ".png");
    }
    for (const auto& element : *db->loadCurrency()) {
        auto* pack = qe::as<DBCurrencyItem>(element.object);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test on the key. A key without the prefix is taken to use the "iap_money_lv" pictures.
        const bool coins = element.strKey.rfind("coin", 0) == 0;
        plain.insert((coins ? "iap/iap_coin_lv" : "iap/iap_money_lv") + std::to_string(pack->getRarity()) + ".png");
    }
    expectPictures(recolourable, true);
    expectPictures(plain, false);
}
