/*
 * Runs the manager's catalogue queries against a small hand-written database and checks order,
 * filtering, column mapping, caching and failure. The fixture writes two packages, opens them as
 * databases and hands both to a new manager; the catalogue queries are answered from the second.
 * Rows in the SQL are deliberately out of order, and some refer to ids that do not exist, so that
 * sorting and skipping become visible. Cached results are recognised by getting the same pointer
 * twice. The last test needs no database and looks at row objects alone.
 */
#include <memory>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBAvatarItemParts.h"
#include "Classes/Database/DBBfTier.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBCategory.h"
#include "Classes/Database/DBCategoryColor.h"
#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBGachaItem.h"
#include "Classes/Database/DBItemColor.h"
#include "Classes/Database/DBLevelup.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/DBShop.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Database/Database.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/MessageBox.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/support/ExpectedMessages.h"

namespace {

// A few rows per table, enough to show ordering, binding and the joins.
constexpr const char* kSmallCatalogue = R"SQL(
CREATE TABLE category (cat_id INTEGER, cat_name TEXT, copy_by_color INTEGER, independent_color INTEGER,
                       can_undress INTEGER);
INSERT INTO category VALUES (3, 'eye_shadow', 0, 0, 1), (1, 'eye_shape', 0, 0, 0), (6, 'rouge', 1, 0, 1),
                            (9, 'top', 0, 1, 0);
CREATE TABLE avatar_item (item_id TEXT, cat_id INTEGER, sub_id INTEGER, shop_id INTEGER, level_unlock INTEGER,
                          coin INTEGER, gem INTEGER, sexy_index INTEGER, icon_path TEXT, rarity INTEGER,
                          "default" INTEGER, is_default INTEGER);
CREATE INDEX by_cat ON avatar_item (cat_id, level_unlock);
CREATE INDEX by_shop_cat ON avatar_item (shop_id, cat_id, level_unlock);
INSERT INTO avatar_item VALUES
  ('eye_shadow_1', 3, 0, 1, 5, 100, 0, 1, 'icon/a.png', 0, 0, 0),
  ('eye_shadow_2', 3, 0, 3, 2, 200, 0, 2, 'icon/b.png', 1, 0, 0),
  ('eye_shadow_3', 3, 0, 1, 5, 300, 4, 3, 'icon/c.png', 2, 0, 0),
  ('eye_shadow_4', 3, 0, 1, 1, 400, 0, 4, 'icon/d.png', 3, 1, 1),
  ('eye_shape_1', 1, 2, 3, 1, 0, 0, 0, 'icon/e.png', 0, 0, 0);
CREATE TABLE avatar_item_parts (item_id TEXT, part_name TEXT);
INSERT INTO avatar_item_parts VALUES ('eye_shape_1', 'eye_shape_1.png'), ('eye_shadow_1', 'eye_shadow_1.png'),
                                     ('eye_shape_1', 'eye_ball_1.png');
CREATE TABLE category_color (cat_id INTEGER, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO category_color VALUES (6, 16711680, 2), (6, 255, 1), (3, 65280, 2);
CREATE TABLE item_color (item_id TEXT, rgb_int_24 INTEGER, method INTEGER);
INSERT INTO item_color VALUES ('top_1', 1193046, 2);
CREATE TABLE shop (shop_id INTEGER, cat_ids TEXT);
INSERT INTO shop VALUES (1, '[6,99,3]'), (2, '[]'), (3, 'not json');
CREATE TABLE currency_item (item_id TEXT, quantity INTEGER, rarity INTEGER);
INSERT INTO currency_item VALUES ('coin_1', 500, 1), ('gem_1', 5, 1);
CREATE TABLE gacha (gacha_id INTEGER, item_type INTEGER, item_id TEXT);
INSERT INTO gacha VALUES (0, 1, 'eye_shadow_1'), (1, 0, 'coin_1'), (0, 0, 'gem_1');
CREATE TABLE gamejob (task_id INTEGER, name_key TEXT, require_level INTEGER, require_gem INTEGER,
                      reward_coin INTEGER, reward_exp INTEGER, duration INTEGER);
CREATE INDEX by_level ON gamejob (require_level);
INSERT INTO gamejob VALUES (1, 'job_b', 3, 6, 60, 7, 120), (2, 'job_a', 1, 5, 50, 6, 60), (3, 'job_c', 3, 8, 80, 9, 300);
CREATE TABLE bf_tier (tier_id INTEGER, coin_effect INTEGER, gem_effect INTEGER, coin_cost INTEGER, gem_cost INTEGER,
                      level INTEGER, reward_coin INTEGER);
INSERT INTO bf_tier VALUES (2, 4, 16, 1200, 8, 10, 2000), (1, 5, 20, 500, 5, 1, 800);
CREATE TABLE bf_data (bf_id INTEGER, tier_id INTEGER, name_key TEXT, item_1_id TEXT, item_3_id TEXT);
CREATE INDEX by_tier ON bf_data (tier_id);
INSERT INTO bf_data VALUES (5, 2, 'bf_e', 'x_1', 'x_3'), (7, 9, 'bf_lost', 'y_1', 'y_3'), (2, 1, 'bf_b', 'z_1', 'z_3'),
                           (4, 2, 'bf_d', 'w_1', 'w_3');
CREATE TABLE levelup (start_range INTEGER, end_range INTEGER, exp INTEGER, reward_coin INTEGER, reward_gem INTEGER);
INSERT INTO levelup VALUES (1, 1, 100, 300, 2), (2, 10, 500, 900, 5);
)SQL";

// Both packages have to be written before the databases are created from their names.
class CatalogueQueries : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        writePackage("dynamic_table", kMetadataSchema);
        writePackage("static_table", kSmallCatalogue);
        manager_ = std::make_unique<DBManager>(Database::create("dynamic_table", true),
                                               Database::create("static_table", false));
    }
    // The cast is unchecked, so Row must be the type the query really produces.
    template <typename Row>
    static std::vector<std::string> itemIDs(qe::Array* rows) {
        std::vector<std::string> ids;
        for (qe::Ref* row : *rows) ids.push_back(static_cast<Row*>(row)->getItemID());
        return ids;
    }
    // Keys come in the dictionary's iteration order, which the tests compare as well as the
    // contents.
    static std::vector<long> intKeys(qe::Dictionary* dictionary) {
        std::vector<long> keys;
        for (const auto& element : *dictionary) keys.push_back(element.intKey);
        return keys;
    }
    std::unique_ptr<DBManager> manager_;
};

using Ids = std::vector<std::string>;

// Category 3 is stored with levels 5, 2, 5, 1, which sorts to items 4, 2, 1, 3. Items 1 and 3
// share level 5 and stay in the order they were inserted.
TEST_F(CatalogueQueries, ItemListsAreSortedByLevelAndKeepCatalogueOrderAmongEqualLevels) {
    EXPECT_EQ(itemIDs<DBAvatarItem>(manager_->loadAvatarItemByCategoryID(3)),
              (Ids{"eye_shadow_4", "eye_shadow_2", "eye_shadow_1", "eye_shadow_3"}));
    EXPECT_EQ(itemIDs<DBAvatarItem>(manager_->loadAvatarItemByShopID(1)),
              (Ids{"eye_shadow_4", "eye_shadow_1", "eye_shadow_3"}));
    EXPECT_EQ(itemIDs<DBAvatarItem>(manager_->loadAvatarItemByDefault()), (Ids{"eye_shadow_4"}));
    EXPECT_EQ(manager_->loadAvatarItem()->count(), 5u);
    // The shop id is the first value of the statement, the category the second.
    EXPECT_EQ(itemIDs<DBAvatarItem>(manager_->loadAvatarItemByCategoryIDAndShopID(3, 1)),
              (Ids{"eye_shadow_4", "eye_shadow_1", "eye_shadow_3"}));
    // Swapped values would look up category 3 in shop 1 and return three items instead of this
    // one.
    EXPECT_EQ(itemIDs<DBAvatarItem>(manager_->loadAvatarItemByCategoryIDAndShopID(1, 3)), (Ids{"eye_shape_1"}));
    // Only eye_shadow_2 has both category 3 and shop 3; the shape in the same shop must not slip
    // in.
    EXPECT_TRUE(manager_->loadAvatarItemByCategoryIDAndShopID(3, 3)->count() == 1u);
}

TEST_F(CatalogueQueries, RowsCarryEveryColumn) {
    qe::Array* items = manager_->loadAvatarItemByCategoryID(3);
    // Index 3 is the last after sorting, eye_shadow_3. It is the one row with a gem price other
    // than 0, so a column that was not read would show.
    auto* item = static_cast<DBAvatarItem*>(items->objectAtIndex(3));
    EXPECT_EQ(item->getItemID(), "eye_shadow_3");
    EXPECT_EQ(item->getCategoryID(), 3);
    EXPECT_EQ(item->getShopID(), 1);
    EXPECT_EQ(item->getRequireLevel(), 5);
    EXPECT_EQ(item->getRequireCoin(), 300);
    EXPECT_EQ(item->getRequireGem(), 4);
    EXPECT_EQ(item->getSexyIndex(), 3);
    EXPECT_EQ(item->getIconName(), "icon/c.png");
    EXPECT_EQ(item->getRarity(), 2);
    EXPECT_EQ(item->getDefault(), 0);
    // The other rows have a sub id of 0, the same as an unread field, so this column is checked on
    // the shape.
    auto* shape = static_cast<DBAvatarItem*>(manager_->loadAvatarItemByCategoryID(1)->objectAtIndex(0));
    EXPECT_EQ(shape->getSubID(), 2);

    qe::Array* parts = manager_->loadAvatarItemParts("eye_shape_1");
    ASSERT_EQ(parts->count(), 2u);
    EXPECT_EQ(static_cast<DBAvatarItemParts*>(parts->objectAtIndex(1))->getPartName(), "eye_ball_1.png");
    // The text is compared as one id, quotes included, and no row has it. Had it become part of
    // the statement, its OR condition would have matched all the rows.
    EXPECT_EQ(manager_->loadAvatarItemParts("eye_shape_1\" OR \"1\"=\"1")->count(), 0u);

    // Two colours belong to category 6 and come in stored order, 16711680 (0xFF0000) and then 255;
    // the green of category 3 is left out.
    qe::Array* colors = manager_->loadCategoryColor(6);
    ASSERT_EQ(colors->count(), 2u);
    auto* red = static_cast<DBCategoryColor*>(colors->objectAtIndex(0));
    EXPECT_EQ(red->getColor(), 0xFF0000);
    EXPECT_EQ(red->getMethod(), 2);
    EXPECT_EQ(red->getCategoryID(), 6);
    EXPECT_EQ(static_cast<DBCategoryColor*>(colors->objectAtIndex(1))->getMethod(), 1);
    qe::Array* own = manager_->loadItemColor("top_1");
    ASSERT_EQ(own->count(), 1u);
    // The stored 1193046 is 0x123456, so the three colour bytes differ and a swap of them would be
    // noticed.
    EXPECT_EQ(static_cast<DBItemColor*>(own->objectAtIndex(0))->getColor(), 0x123456);
    EXPECT_EQ(static_cast<DBItemColor*>(own->objectAtIndex(0))->getItemID(), "top_1");

    // A row of another gacha lies between the two prizes of gacha 0, so index 1 is gem_1 only if
    // the filter works.
    qe::Array* prizes = manager_->loadGachaItemWithGachaID(0);
    ASSERT_EQ(prizes->count(), 2u);
    auto* gem = static_cast<DBGachaItem*>(prizes->objectAtIndex(1));
    EXPECT_EQ(gem->getGachaID(), 0);
    EXPECT_EQ(gem->getItemType(), 0);
    EXPECT_EQ(gem->getItemID(), "gem_1");

    // Currency rows are keyed by their text id, unlike categories, shops and tiers, which use
    // numbers.
    auto* coin = static_cast<DBCurrencyItem*>(manager_->loadCurrency()->objectForKey("coin_1"));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getQuantity(), 500);
    EXPECT_EQ(coin->getRarity(), 1);
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

// Categories are stored as 3, 1, 6, 9 but iterate as 1, 3, 6, 9.
TEST_F(CatalogueQueries, CategoriesAreKeyedByIdAndLookedUpInTheGivenOrder) {
    qe::Dictionary* categories = manager_->loadCategory();
    EXPECT_EQ(intKeys(categories), (std::vector<long>{1, 3, 6, 9}));
    auto* rouge = static_cast<DBCategory*>(categories->objectForKey(6L));
    EXPECT_EQ(rouge->getCategoryName(), "rouge");
    EXPECT_TRUE(rouge->getIsCopyByColor());
    EXPECT_FALSE(rouge->getIsIndependentColor());
    EXPECT_TRUE(rouge->getCanUndress());
    EXPECT_TRUE(static_cast<DBCategory*>(categories->objectForKey(9L))->getIsIndependentColor());
    // The same pointer comes back, so the second call reuses the first result.
    EXPECT_EQ(manager_->loadCategory(), categories);

    EXPECT_EQ(manager_->getCategoryNameByID(3), "eye_shadow");
    // An unknown id gives an empty name instead of a failure.
    EXPECT_EQ(manager_->getCategoryNameByID(42), "");
    // The result follows the order of the request, not of the ids, and 42, which has no category,
    // is skipped.
    EXPECT_EQ(intKeys(manager_->loadCategoryByArray(std::vector<int>{9, 42, 1})), (std::vector<long>{9, 1}));
    qe::Array* boxed = qe::Array::create();
    // The list may mix both kinds of boxed integer; each must be unpacked to its id.
    boxed->addObject(Number<int>::numberWithValue(6));
    boxed->addObject(qe::Integer::create(3));
    EXPECT_EQ(intKeys(manager_->loadCategoryByArray(boxed)), (std::vector<long>{6, 3}));
}

// Shop 1 lists 6, 99 and 3: the unknown 99 is skipped and the rest keep their order. An empty
// list, text that is not JSON and a shop without a row (99) all give an empty dictionary.
TEST_F(CatalogueQueries, AShopsCategoriesFollowItsJsonList) {
    struct Case {
        int shopID;
        std::vector<long> expected;
    } cases[] = {{1, {6, 3}}, {2, {}}, {3, {}}, {99, {}}};
    for (const auto& c : cases) EXPECT_EQ(intKeys(manager_->loadCategoryByShopID(c.shopID)), c.expected) << c.shopID;
    // The shop row itself keeps the stored text as it is, with the unknown 99 still in it.
    EXPECT_EQ(static_cast<DBShop*>(manager_->loadShop()->objectForKey(1L))->getCategoryIDs(), "[6,99,3]");
}

TEST_F(CatalogueQueries, JobsFloorsBoyfriendsAndLevelsAreReadOnce) {
    // Stored levels are 3, 1, 3, so job_a with level 1 comes first, and job_b and job_c keep their
    // stored order.
    qe::Array* jobs = manager_->loadGameJob();
    ASSERT_EQ(jobs->count(), 3u);
    std::vector<std::string> keys;
    for (qe::Ref* row : *jobs) keys.push_back(static_cast<DBTask*>(row)->getNameKey());
    EXPECT_EQ(keys, (Ids{"job_a", "job_b", "job_c"}));
    auto* job = static_cast<DBTask*>(jobs->objectAtIndex(2));
    EXPECT_EQ(job->getTaskID(), 3);
    EXPECT_EQ(job->getLevel(), 3);
    EXPECT_EQ(job->getRequireGem(), 8);
    EXPECT_EQ(job->getRewardCoin(), 80);
    EXPECT_EQ(job->getRewardExp(), 9);
    EXPECT_EQ(job->getDuration(), 300);
    // A repeated call must hand back the very same array; the tiers, boyfriends and levels below
    // are held to the same rule.
    EXPECT_EQ(manager_->loadGameJob(), jobs);

    qe::Dictionary* tiers = manager_->loadBfTier();
    auto* tier = static_cast<DBBfTier*>(tiers->objectForKey(2L));
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->getCoinEffectiveness(), 4);
    EXPECT_EQ(tier->getGemEffectiveness(), 16);
    EXPECT_EQ(tier->getCoinCost(), 1200);
    EXPECT_EQ(tier->getGemCost(), 8);
    EXPECT_EQ(tier->getRequireLevel(), 10);
    EXPECT_EQ(manager_->loadBfTier(), tiers);

    // The boyfriend whose floor has no row is left out; those of one floor keep catalogue order.
    qe::Array* boyfriends = manager_->loadBoyfriend();
    std::vector<int> ids;
    for (qe::Ref* row : *boyfriends) ids.push_back(static_cast<DBBoyfriend*>(row)->getBfID());
    // Boyfriend 2 is on tier 1, which requires level 1; 5 and 4 are on tier 2, which requires
    // level 10. Number 7 names tier 9, which has no row, and drops out.
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 4}));
    // The row joins two tables: the name and item ids come from the boyfriend's record, while
    // level, effectiveness, costs and reward coins come from tier 2.
    auto* bf = static_cast<DBBoyfriend*>(boyfriends->objectAtIndex(1));
    EXPECT_EQ(bf->getTierID(), 2);
    EXPECT_EQ(bf->getLevel(), 10);
    EXPECT_EQ(bf->getNameKey(), "bf_e");
    EXPECT_EQ(bf->getRewardItem_1_ID(), "x_1");
    EXPECT_EQ(bf->getRewardItem_3_ID(), "x_3");
    EXPECT_EQ(bf->getCoinEffectiveness(), 4);
    EXPECT_EQ(bf->getGemEffectiveness(), 16);
    EXPECT_EQ(bf->getCoinCost(), 1200);
    EXPECT_EQ(bf->getGemCost(), 8);
    EXPECT_EQ(bf->getRewardCoin(), 2000);
    EXPECT_EQ(manager_->loadBoyfriend(), boyfriends);

    qe::Array* levels = manager_->loadLevelup();
    ASSERT_EQ(levels->count(), 2u);
    // The second band covers levels 2 to 10 with a single row, so one requirement and one reward
    // hold for the whole range.
    auto* band = static_cast<DBLevelup*>(levels->objectAtIndex(1));
    EXPECT_EQ(band->getStartRange(), 2);
    EXPECT_EQ(band->getEndRange(), 10);
    EXPECT_EQ(band->getRequireExp(), 500);
    EXPECT_EQ(band->getRewardCoin(), 900);
    EXPECT_EQ(band->getRewardGem(), 5);
    EXPECT_EQ(manager_->loadLevelup(), levels);
}

// The replaced catalogue has none of the queried tables, so the queries fail. Each load must still
// return an empty container, and the failed job query must keep its own as a cached answer.
TEST_F(CatalogueQueries, AFailedCachedQueryKeepsItsEmptyAnswer) {
    writePackage("static_table", "CREATE TABLE nothing (a);");
    // A new manager is needed because the fixture's one was built on the previous catalogue and
    // may not see the replacement.
    manager_ =
        std::make_unique<DBManager>(Database::create("dynamic_table", true), Database::create("static_table", false));
    qe::MessageBox::clearLog();
    // Three loads fail: jobs, categories and items. The repeated job load is answered from the
    // cache, so it adds no fourth report.
    qtest::ExpectMessageBox failedQueries("Assert error", "function:executeQuery ", 3);
    qtest::ExpectMessageBox unfinishedSets("Assert error", "function:~ResultSet ", 3);
    qe::Array* jobs = manager_->loadGameJob();
    EXPECT_EQ(jobs->count(), 0u);
    EXPECT_EQ(manager_->loadGameJob(), jobs);
    EXPECT_EQ(manager_->loadCategory()->count(), 0u);
    EXPECT_EQ(manager_->loadAvatarItem()->count(), 0u);
    EXPECT_EQ(assertBoxesNaming("executeQuery"), 3);
    // Result sets still in the pool are destroyed here, while the expectation for their reports is
    // in scope. The log is then emptied so the expected reports do not linger.
    qe::AutoreleasePool::getInstance().drain();
    qe::MessageBox::clearLog();
}

// Rows can be built without a database: texts start empty, numbers at 0 and flags at false, and
// setters work on them. Without a result to read from, createWithSQL() gives null.
TEST(CatalogueRows, CreateGivesEmptyRows) {
    DBAvatarItem* item = DBAvatarItem::create();
    EXPECT_EQ(item->getItemID(), "");
    EXPECT_EQ(item->getRequireLevel(), 0);
    item->setRequireLevel(7);
    EXPECT_EQ(item->getRequireLevel(), 7);
    EXPECT_FALSE(DBCategory::create()->getCanUndress());
    EXPECT_EQ(DBItemColor::createWithSQL(nullptr), nullptr);
    // This test has no fixture, so it releases its autoreleased rows itself.
    qe::AutoreleasePool::getInstance().drain();
}

}  // namespace
