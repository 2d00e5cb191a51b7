// The items read in one transaction (AvatarItemCatalogue) against the loader as it was, one
// statement per item: the same prototypes in the same order, field by field, on the shipped
// catalogue, on one ten times its size and on catalogues made of edge cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/AvatarItemParts.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "tests/item/ItemCatalogueFixture.h"
#include "tests/support/AvatarItemReference.h"
#include "tests/support/EncryptedDatabase.h"

namespace fs = std::filesystem;

namespace {

// Without constraints or indexes, so that NULL ids and repeated ids can be there; each item's
// parts are listed in name order, the order the tool-built catalogue's unique index gives them
// (an unindexed table answers the per-item statement in row order).
// 0x102030 = 1056816, 0x405060 = 4214880, 0x708090 = 7373968, 0x0A0B0C = 658188.
constexpr const char* kEdgeCases = R"SQL(
CREATE TABLE category (cat_id INTEGER, cat_name TEXT, copy_by_color INTEGER, independent_color INTEGER,
                       can_undress INTEGER);
INSERT INTO category VALUES (9, 'top', 1, 0, 0), (12, 'necklace', 0, 1, 1), (14, 'bag', 0, 0, 1),
                            (7, 'hair', 0, 1, 0);
CREATE TABLE avatar_item (item_id TEXT, cat_id INTEGER, sub_id INTEGER, shop_id INTEGER, level_unlock INTEGER,
                          coin INTEGER, gem INTEGER, sexy_index INTEGER, icon_path TEXT, rarity INTEGER,
                          "default" INTEGER, is_default INTEGER);
INSERT INTO avatar_item VALUES
  ('top_10', 9, 2, 1, 4, 100, 1, 2, 'i/t10.png', 2, 0, 0),
  ('top_1', 9, 3, 1, 1, 200, 0, 3, 'i/t1.png', 1, 1, 1),
  ('top_1_', 9, 4, 1, 1, 200, 0, 3, NULL, 1, 0, 0),
  ('Necklace_9', 12, 5, 2, 6, 0, 5, 0, 'i/N9.png', 3, 0, 0),
  ('necklace_1', 12, 5, 2, 2, 50, 0, 1, 'i/n1.png', 0, 0, 0),
  ('necklace_bare', 12, 0, 2, 2, 50, 0, 1, '', 0, 0, 0),
  ('hair_1', 7, 8, 3, 3, 10, 0, 0, 'i/h1.png', 1, 0, 0),
  ('ghost_77', 77, 1, 0, 0, 0, 0, 0, 'i/g.png', 0, 0, 0),
  ('ghost_78', 78, 1, 0, 0, 0, 0, 0, 'i/g.png', 0, 0, 0),
  ('zero_cat', 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0),
  ('', 14, 0, 0, 0, 0, 0, 0, '', 0, 0, 0),
  (NULL, 14, 1, 0, 0, 0, 0, 0, '', 0, 0, 0),
  ('bag_1', 14, 0, 2, 1, 100, 0, 0, '', 1, 0, 0),
  ('bag_1', 12, 7, 2, 1, 100, 0, 0, '', 3, 0, 0),
  ('zz_last', 14, 0, 0, 0, 0, 0, 0, '', 0, 0, 0);
CREATE TABLE avatar_item_parts (item_id TEXT, part_name TEXT);
INSERT INTO avatar_item_parts VALUES
  ('aaa_orphan', 'top_chest_1.png'),
  ('top_1', 'top_chest_1.png'), ('top_10', 'top_chest_10.png'), ('top_1', 'top_l_arm_1.png'),
  ('top_1_', 'top_r_arm_1.png'), ('top_1', 'top_neck'), ('Necklace_9', 'necklace_9.png'),
  ('necklace_1', 'necklace.png'), ('hair_1', 'hair_back_1.png'), ('hair_1', 'hair_front_1.png'),
  ('ghost_77', 'ghost_1.png'), ('ghost_78', 'ghost.x.png'), ('', 'bag_hand_0.png'), (NULL, 'bag_hand_n.png'),
  ('bag_1', 'bag_hand_1.png'), ('bag_1', 'bag_strap_1.png'), ('m_orphan', 'x_1.png'), ('zzz_orphan', 'y_1.png');
CREATE TABLE category_color (cat_id INTEGER, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO category_color VALUES (9, 7373968, 2), (14, 65280, 2), (9, 1056816, 1), (77, 4214880, 3),
                                  (12, 658188, 2), (NULL, 1, 1), (55, 2, 2);
CREATE TABLE item_color (item_id TEXT, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO item_color VALUES
  ('necklace_1', 7373968, 3), ('hair_1', 4214880, 1), ('necklace_1', 1056816, 2), ('Necklace_9', 658188, 4),
  ('top_1', 65280, 2), ('bag_1', 16, 5), ('', 17, 1), (NULL, 18, 1), ('necklace_10', 19, 1), ('aa', 20, 1),
  ('hair_1', 21, 2), ('zzzz', 22, 1);
)SQL";

// The first difference between two item dictionaries, or "" when they are the same.
std::string firstDifference(const qe::Dictionary* expected, const qe::Dictionary* actual) {
    std::ostringstream out;
    // Equal counts are settled first because the loop below tests only `got` against its end;
    // `want` moves along with it and would otherwise run past its own.
    if (expected->count() != actual->count()) {
        out << "counts " << expected->count() << " and " << actual->count();
        return out.str();
    }
    auto want = expected->begin();
    // Both dictionaries are walked side by side, so order counts as well as content. If top_1 came
    // first where top_10 was expected, the result would be: key "top_1" where "top_10" was.
    for (auto got = actual->begin(); got != actual->end(); ++got, ++want) {
        const std::string& key = want->strKey;
        if (got->strKey != key) return "key \"" + got->strKey + "\" where \"" + key + "\" was";
        auto* a = qe::as<AvatarItem>(want->object);
        auto* b = qe::as<AvatarItem>(got->object);
        if (!a || !b) return key + ": not an item";
        const DBAvatarItem* ra = a->getDBAvatarItem();
        const DBAvatarItem* rb = b->getDBAvatarItem();
        if (!ra || !rb) return key + ": no catalogue row";
        // Flattens an item and its catalogue row into one line of text, so that a single string
        // comparison covers them and a failure prints both sides in full. A field that is not
        // written here is not compared. The id is taken from the item and from the row, so a
        // prototype holding another item's row shows up too.
        const auto fields = [](const AvatarItem* item, const DBAvatarItem* row) {
            std::ostringstream text;
            text << item->getItemID() << " type " << item->getItemType() << " | " << row->getItemID() << " cat "
                 << row->getCategoryID() << " shop " << row->getShopID() << " icon " << row->getIconName() << " level "
                 << row->getRequireLevel() << " coin " << row->getRequireCoin() << " gem " << row->getRequireGem()
                 << " sub " << row->getSubID() << " sexy " << row->getSexyIndex() << " rarity " << row->getRarity()
                 << " default " << row->getDefault() << " | colour " << item->gethasColor() << " "
                 << color3BToint444(item->getCurrentColor()) << " method " << item->getColorMethod() << " list";
            // Colours and parts are written in list order, so the same entries in another order
            // count as a difference.
            for (const qe::Color3B& colour : item->colorList) text << " " << color3BToint444(colour);
            text << " | parts";
            for (qe::Ref* object : *item->getParts()) {
                auto* part = qe::as<AvatarItemParts>(object);
                text << " " << (part ? part->getSlotName() + "=" + part->getAttachmentName() : "(not a part)");
            }
            return text.str();
        };
        const std::string wanted = fields(a, ra), found = fields(b, rb);
        if (wanted != found) return key + ":\n  per item: " + wanted + "\n  at once:  " + found;
    }
    return {};
}

// Opens catalogues from the package folder, runs both loaders on them and keeps the databases open
// for the length of a test.
class AvatarItemCatalogueTest : public ::testing::Test {
protected:
    // Boxes logged by earlier tests must not count against the empty-log check in
    // expectSameAsPerItem. The log is not cleared between two loads of one test, so a box from the
    // first fails the second as well.
    void SetUp() override { qe::MessageBox::clearLog(); }
    void TearDown() override {
        managers_.clear();
        qe::AutoreleasePool::getInstance().drain();
    }

    // A DBManager over the package's "database/<name>.se" (the scratch player store beside it).
    DBManager* open(const std::string& name) {
        managers_.push_back(
            std::make_unique<DBManager>(Database::create("dynamic_table", true), Database::create(name, false)));
        // A failed open is recorded but does not stop the test here, since a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(managers_.back()->getStaticDatabase()->isOpen()) << name;
        return managers_.back().get();
    }
    static std::string packaged(const std::string& name) {
        // The tests write their catalogues to this path so that Database::create finds them by
        // bare name.
        return itemfixture::packageRoot() + "database/" + name + ".se";
    }
    static void copyShipped(const std::string& name) {
        std::error_code ignored;
        // copy_file refuses an existing target, so a copy left by an earlier run has to go first.
        // Errors of the removal are ignored, but a failed copy still throws and ends the test.
        fs::remove(packaged(name), ignored);
        fs::copy_file(std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/database/static_table.se", packaged(name));
    }

    // Both loaders on one catalogue: answers the new dictionary after checking it against the old.
    qe::Dictionary* expectSameAsPerItem(DBManager* catalogue) {
        // The per-item loader is the reference and runs on the same open catalogue, so a
        // difference can only come from the way of loading. The new loader's dictionary is
        // returned, which means that later expectations in a test examine the new code.
        qe::Dictionary* perItem = testsupport::createItemDictionaryPerItem(catalogue);
        qe::Dictionary* atOnce = AvatarItem::createItemDictionary(catalogue);
        EXPECT_EQ(firstDifference(perItem, atOnce), "");
        EXPECT_TRUE(qe::MessageBox::log().empty()) << "no box while loading";
        return atOnce;
    }

    // Owned through pointers, so the DBManager handed out by open() stays where it is when a
    // second one is added.
    std::vector<std::unique_ptr<DBManager>> managers_;
};

// Null when the id is absent or the entry is not an AvatarItem.
AvatarItem* itemIn(qe::Dictionary* items, const std::string& id) { return qe::as<AvatarItem>(items->objectForKey(id)); }

// Attachment names in part order, which the expectations rely on.
std::vector<std::string> attachments(const AvatarItem* item) {
    std::vector<std::string> names;
    for (qe::Ref* object : *item->getParts())
        names.push_back(static_cast<AvatarItemParts*>(object)->getAttachmentName());
    return names;
}

}  // namespace

TEST_F(AvatarItemCatalogueTest, ShippedAndTenfoldCataloguesGiveThePrototypesOfThePerItemLoader) {
    copyShipped("shipped_items");
    copyShipped("tenfold_items");
    // Enlarges the file in place, so the shipped catalogue must have been copied there just
    // before.
    ASSERT_TRUE(testsupport::makeTenfoldCatalogue(packaged("tenfold_items")));
    qe::Dictionary* shipped = expectSameAsPerItem(open("shipped_items"));
    qe::Dictionary* tenfold = expectSameAsPerItem(open("tenfold_items"));
    ASSERT_GT(shipped->count(), 100u);
    // The dictionary is keyed by id, so a copy whose id clashed with another would replace it and
    // bring the total below ten times.
    EXPECT_EQ(tenfold->count(), 10 * shipped->count());
    // A copy is its original under another id, in the original's colours and parts.
    const std::string first = shipped->begin()->strKey;
    AvatarItem* original = itemIn(shipped, first);
    AvatarItem* copy = itemIn(tenfold, first + "_copy9");
    ASSERT_TRUE(original && copy);
    EXPECT_EQ(copy->colorList, original->colorList);
    EXPECT_EQ(attachments(copy), attachments(original));
    // Without this, two empty part lists would satisfy the comparison above.
    EXPECT_FALSE(attachments(copy).empty());
}

TEST_F(AvatarItemCatalogueTest, EdgeCasesGiveThePrototypesOfThePerItemLoader) {
    ASSERT_TRUE(testsupport::writeEncryptedDatabase(packaged("edge_items"), kEdgeCases));
    qe::Dictionary* items = expectSameAsPerItem(open("edge_items"));

    // Catalogue order, a repeated id kept in its first place with its last row.
    std::vector<std::string> keys;
    for (const auto& element : *items) keys.push_back(element.strKey);
    // Fifteen rows give thirteen keys: the NULL id is read as "" and falls on the row before it,
    // and the second bag_1 falls on the first.
    EXPECT_EQ(keys, (std::vector<std::string>{"top_10", "top_1", "top_1_", "Necklace_9", "necklace_1", "necklace_bare",
                                              "hair_1", "ghost_77", "ghost_78", "zero_cat", "", "bag_1", "zz_last"}));
    AvatarItem* bag = itemIn(items, "bag_1");
    ASSERT_NE(bag, nullptr);
    // The first bag_1 row has category 14 and rarity 1, the second category 12 and rarity 3.
    // Category 12 has independent colours, so the item takes 16 from item_color instead of
    // category 14's 65280, and its parts go under "necklace".
    EXPECT_EQ(bag->getDBAvatarItem()->getRarity(), 3);
    EXPECT_EQ(bag->colorList, std::vector<qe::Color3B>{int444ToColor3B(16)}) << "its last row's own colour";
    EXPECT_EQ(attachments(bag), (std::vector<std::string>{"necklace/bag_hand_1", "necklace/bag_strap_1"}));

    // Ids that are prefixes of each other, or differ in case, keep their own rows.
    AvatarItem* top = itemIn(items, "top_1");
    ASSERT_NE(top, nullptr);
    // The path is category name, sub id, then part name without ".png"; top_neck has no extension
    // and stays whole. Of the categories here only top has copy_by_color set, and its parts carry
    // the sub id folder, while bag_1 with sub id 7 has none.
    EXPECT_EQ(attachments(top), (std::vector<std::string>{"top/3/top_chest_1", "top/3/top_l_arm_1", "top/3/top_neck"}));
    EXPECT_EQ(top->colorList, (std::vector<qe::Color3B>{int444ToColor3B(7373968), int444ToColor3B(1056816)}))
        << "the category's colours in catalogue order, not its own row";
    // The method is that of the last colour row. Category 9 lists method 2 and then method 1, so 1
    // remains.
    EXPECT_EQ(top->getColorMethod(), 1);
    // The underscore counts as a plain character. Were the id used as a LIKE pattern, top_1_ would
    // also match top_10 and pick up its chest part.
    EXPECT_EQ(attachments(itemIn(items, "top_1_")), std::vector<std::string>{"top/4/top_r_arm_1"});
    EXPECT_EQ(itemIn(items, "Necklace_9")->colorList, std::vector<qe::Color3B>{int444ToColor3B(658188)});
    AvatarItem* necklace = itemIn(items, "necklace_1");
    // The two rows of necklace_1 are separated by one of hair_1 in item_color, yet both are found
    // and keep their table order. The row of necklace_10, colour 19, stays out although its id
    // begins the same way.
    EXPECT_EQ(necklace->colorList, (std::vector<qe::Color3B>{int444ToColor3B(7373968), int444ToColor3B(1056816)}));
    EXPECT_EQ(necklace->getColorMethod(), 2);

    // No colours of its own in an independent-colour category, no parts.
    AvatarItem* bare = itemIn(items, "necklace_bare");
    // Category 12 does have a colour row, 658188, but an item in an independent-colour category
    // does not fall back on it.
    EXPECT_FALSE(bare->gethasColor());
    EXPECT_TRUE(bare->colorList.empty());
    EXPECT_EQ(bare->getParts()->count(), 0u);
    // A category id the category table lacks: its colours all the same, no name, no sub id folder.
    AvatarItem* ghost = itemIn(items, "ghost_77");
    EXPECT_EQ(ghost->colorList, std::vector<qe::Color3B>{int444ToColor3B(4214880)});
    EXPECT_EQ(ghost->getColorMethod(), 3);
    // The category name is empty here, which leaves the leading slash.
    EXPECT_EQ(attachments(ghost), std::vector<std::string>{"/ghost_1"});
    // Category 78 is missing from the category table as well, but it has no colour rows either, so
    // nothing is found.
    EXPECT_FALSE(itemIn(items, "ghost_78")->gethasColor());
    // Rows without an id belong to no item, not to the empty id or category 0.
    EXPECT_FALSE(itemIn(items, "zero_cat")->gethasColor());
    AvatarItem* unnamed = itemIn(items, "");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->getDBAvatarItem()->getSubID(), 1) << "the NULL id row, read as \"\", came later";
    // Although the NULL item row replaced the one with the empty id, the part listed under NULL,
    // bag_hand_n, is not taken over.
    EXPECT_EQ(attachments(unnamed), std::vector<std::string>{"bag/bag_hand_0"});
    // The last item in the catalogue has no parts of its own, and those of zzz_orphan, an id
    // without an item row, must not land on it.
    EXPECT_EQ(attachments(itemIn(items, "zz_last")), std::vector<std::string>{});
}

TEST_F(AvatarItemCatalogueTest, TheGamesCatalogueAndAnEmptyOneGiveThePrototypesOfThePerItemLoader) {
    // The game's shared manager is used as it stands and is not kept in managers_, so TearDown
    // leaves it open.
    expectSameAsPerItem(DBManager::shareInstance());
    ASSERT_TRUE(testsupport::writeEncryptedDatabase(
        packaged("empty_items"),
        "CREATE TABLE category (cat_id INTEGER, cat_name TEXT, copy_by_color INTEGER, independent_color INTEGER,"
        " can_undress INTEGER);"
        "CREATE TABLE avatar_item (item_id TEXT, cat_id INTEGER, sub_id INTEGER);"
        "CREATE TABLE avatar_item_parts (item_id TEXT, part_name TEXT);"
        "CREATE TABLE category_color (cat_id INTEGER, rgb_int_24 INTEGER, method INTEGER);"
        "CREATE TABLE item_color (item_id TEXT, rgb_int_24 INTEGER, method INTEGER);"));
    // With no item rows the loader still returns a dictionary, an empty one, and raises no message
    // box.
    EXPECT_EQ(expectSameAsPerItem(open("empty_items"))->count(), 0u);
}
