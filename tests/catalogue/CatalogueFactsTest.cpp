// The facts about the packaged catalogue that the closet, the avatar, the profile, the gacha, the
// job centre and the club rely on, checked on the files the build writes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBAvatarItemParts.h"
#include "Classes/Database/DBBfTier.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBCategory.h"
#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBGachaItem.h"
#include "Classes/Database/DBLevelup.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Database/Database.h"
#include "Classes/Database/DatabaseSettings.h"
#include "Classes/FemaleAvatarSlots.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Categories that must exist in the catalogue and whose items must carry a sub-ID above zero.
const std::set<std::string> kMultiPartNames = {"hair",      "eye_shape", "body",  "top",  "bottom",
                                               "one_piece", "leggings",  "shoes", "wings"};

// The girl's skeleton slots that items may fill, plus the wings slot behind her.
const std::set<std::string> kSlots = [] {
    std::set<std::string> slots(std::begin(kFemaleAvatarSlots), std::end(kFemaleAvatarSlots));
    slots.insert("wings");
    return slots;
}();

// The databases are opened once and shared by the tests of this suite through static members,
// while the autorelease pool is drained after each test. Lists loaded inside a test are therefore
// for that test alone; only items_ is retained across them.
class CatalogueFacts : public ::testing::Test {
protected:
    // The resource root and the writable path are set before the databases are created, since
    // create() is given only a name and a flag.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/quillora-catalogue-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        files_ = new std::string(pattern);
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setWritablePath(*files_);
        manager_ = new DBManager(Database::create("dynamic_table", true), Database::create("static_table", false));
        items_ = manager_->loadAvatarItem();
        // Our own reference keeps the list past the drain in TearDown(). byID_ holds plain
        // pointers to its items and depends on it.
        items_->retain();
        for (qe::Ref* object : *items_) {
            auto* item = static_cast<DBAvatarItem*>(object);
            // If two items had the same ID, the later one would replace the earlier one here.
            byID_[item->getItemID()] = item;
        }
    }
    // The order matters: the list is released and the pointers into it forgotten, then the manager
    // goes, then the pool is emptied, and only then are the files under the writable path removed.
    static void TearDownTestSuite() {
        items_->release();
        byID_.clear();
        delete manager_;
        qe::AutoreleasePool::getInstance().drain();
        fs::remove_all(*files_);
        delete files_;
    }
    void TearDown() override { qe::AutoreleasePool::getInstance().drain(); }

    // The cast to long selects the integer key; other dictionaries here are looked up by string.
    // An unknown ID gives null, which the first loop of the category test checks for.
    static DBCategory* category(int id) {
        return static_cast<DBCategory*>(manager_->loadCategory()->objectForKey(static_cast<long>(id)));
    }
    // Colours come from one of two lists, chosen by the category's flag: the item's own list when
    // the flag is set, otherwise the list shared by the whole category. The item's category must
    // exist, as the pointer is used unchecked.
    static size_t colourCount(DBAvatarItem* item) {
        DBCategory* c = category(item->getCategoryID());
        return c->getIsIndependentColor() ? manager_->loadItemColor(item->getItemID())->count()
                                          : manager_->loadCategoryColor(item->getCategoryID())->count();
    }

    static std::string* files_;
    static DBManager* manager_;
    static qe::Array* items_;
    // Borrowed pointers by item ID, valid while items_ is retained. Look an ID up with count()
    // first: operator[] on a missing ID would insert a null pointer.
    static std::map<std::string, DBAvatarItem*> byID_;
};

std::string* CatalogueFacts::files_ = nullptr;
DBManager* CatalogueFacts::manager_ = nullptr;
qe::Array* CatalogueFacts::items_ = nullptr;
std::map<std::string, DBAvatarItem*> CatalogueFacts::byID_;

TEST_F(CatalogueFacts, BothPackagedFilesOpen) {
    EXPECT_TRUE(manager_->getStaticDatabase()->isOpen());
    EXPECT_TRUE(manager_->getDynamicDatabase()->isOpen());
    // Opening alone does not show that the dynamic database can be written, so a value is stored
    // as well.
    EXPECT_TRUE(manager_->setValueForKey(1, "catalogue_test"));
    // A message box raised while the databases were opened would have left an entry in this log.
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

TEST_F(CatalogueFacts, CategoriesServeTheClosetAndTheAvatar) {
    // ASSERT rather than EXPECT, because the lines below dereference categories 9, 10 and 11
    // without a check.
    for (int id = 1; id <= 14; ++id) ASSERT_NE(category(id), nullptr) << id;
    // There must be further categories besides the fourteen just looked up.
    EXPECT_GT(manager_->loadCategory()->count(), 14u);
    EXPECT_EQ(category(9)->getCategoryName(), "top");
    EXPECT_EQ(category(10)->getCategoryName(), "bottom");
    EXPECT_EQ(category(11)->getCategoryName(), "one_piece");
    std::set<std::string> names;
    int copyByColour = 0, independent = 0, undressable = 0;
    for (const auto& element : *manager_->loadCategory()) {
        auto* c = static_cast<DBCategory*>(element.object);
        names.insert(c->getCategoryName());
        // Each flag that is set adds one, so the three sums count categories. The checks after the
        // loop need at least one category of each kind, not a particular number.
        copyByColour += c->getIsCopyByColor();
        independent += c->getIsIndependentColor();
        undressable += c->getCanUndress();
        // A category without items fails here, whichever shop its items belong to.
        EXPECT_FALSE(manager_->loadAvatarItemByCategoryID(c->getCategoryID())->empty()) << c->getCategoryName();
    }
    for (const auto& name : kMultiPartNames) EXPECT_TRUE(names.count(name)) << name;
    EXPECT_GT(copyByColour, 0);
    EXPECT_GT(independent, 0);
    EXPECT_GT(undressable, 0);
    // The tops and bottoms that replace a one-piece must never be taken off on their own.
    EXPECT_FALSE(category(9)->getCanUndress());
    EXPECT_FALSE(category(10)->getCanUndress());
}

TEST_F(CatalogueFacts, EveryNamedStartingItemExistsWhereTheGameExpectsIt) {
    struct Case {
        const char* id;
        const char* categoryName;
    } cases[] = {{"body_1", "body"},     {"rouge_1", "rouge"}, {"hair_1", "hair"}, {"eye_shape_12", "eye_shape"},
                 {"bottom_1", "bottom"}, {"shoes_1", "shoes"}, {"top_2", "top"},   {"lip_1", "lip"}};
    std::set<std::string> defaults;
    // The default items are gathered first, so that each case below can be checked for membership;
    // the list may hold more items than the cases name.
    for (qe::Ref* object : *manager_->loadAvatarItemByDefault())
        defaults.insert(static_cast<DBAvatarItem*>(object)->getItemID());
    for (const auto& c : cases) {
        // Stops the test before byID_[c.id] is used, which would otherwise yield a null pointer
        // for a missing item.
        ASSERT_TRUE(byID_.count(c.id)) << c.id;
        EXPECT_EQ(manager_->getCategoryNameByID(byID_[c.id]->getCategoryID()), c.categoryName) << c.id;
        EXPECT_TRUE(defaults.count(c.id)) << c.id;
    }
    // The loop compared names; these two lines pin the category numbers as well.
    EXPECT_EQ(byID_["top_2"]->getCategoryID(), 9);
    EXPECT_EQ(byID_["bottom_1"]->getCategoryID(), 10);
    // A new player owns every colour of these two: they are told apart by colour and have several.
    for (const char* id : {"body_1", "rouge_1"}) {
        EXPECT_TRUE(category(byID_[id]->getCategoryID())->getIsCopyByColor()) << id;
        // colourCount() follows the category's flag, so this holds whether the colours are listed
        // for the item or for its category.
        EXPECT_GE(colourCount(byID_[id]), 2u) << id;
    }
}

// Walks the whole catalogue once, checking each item against its category, its parts and the
// allowed ranges, and counts the items of shops 1 and 2 on the way.
TEST_F(CatalogueFacts, ItemsHavePartsInKnownSlotsPricesAndLevels) {
    EXPECT_GE(items_->count(), 300u);
    std::map<int, int> perShop;
    for (qe::Ref* object : *items_) {
        auto* item = static_cast<DBAvatarItem*>(object);
        const std::string& id = item->getItemID();
        std::string categoryName = manager_->getCategoryNameByID(item->getCategoryID());
        ASSERT_FALSE(categoryName.empty()) << id;
        // rfind with position 0 can match only at the start, so this is a prefix test: top_2 in
        // category top begins with top_ and gives 0, while an item filed under another category
        // gives npos.
        EXPECT_EQ(id.rfind(categoryName + "_", 0), 0u) << id;
        qe::Array* parts = manager_->loadAvatarItemParts(id);
        EXPECT_FALSE(parts->empty()) << id;
        for (qe::Ref* part : *parts) {
            const std::string& name = static_cast<DBAvatarItemParts*>(part)->getPartName();
            // The slot is what stands before the last underscore, so a part called
            // eye_shape_12.png would give eye_shape and not eye. A name without an underscore is
            // looked up whole.
            EXPECT_TRUE(kSlots.count(name.substr(0, name.rfind('_')))) << id << " " << name;
        }
        // Only the listed categories need a sub-ID; items of other categories are not checked for
        // one.
        if (kMultiPartNames.count(categoryName)) {
            EXPECT_GT(item->getSubID(), 0) << id;
        }
        EXPECT_GE(item->getRarity(), 0) << id;
        EXPECT_LE(item->getRarity(), 3) << id;
        EXPECT_GE(item->getRequireLevel(), 1) << id;
        EXPECT_LE(item->getRequireLevel(), 200) << id;
        // A price in either currency is enough. Items with another shop ID may have no price at
        // all.
        if (item->getShopID() == 1 || item->getShopID() == 2) {
            EXPECT_TRUE(item->getRequireCoin() > 0 || item->getRequireGem() > 0) << id << " is sold for nothing";
            ++perShop[item->getShopID()];
        }
        // Independent-colour categories: the item's own list; the others: the category's list.
        if (category(item->getCategoryID())->getIsIndependentColor()) {
            // Keeps the two colour sources apart: a category whose items have their own colours
            // must not have a shared list too, since colourCount() would ignore it.
            EXPECT_TRUE(manager_->loadCategoryColor(item->getCategoryID())->empty()) << id;
        }
    }
    EXPECT_GT(perShop[1], 50);
    EXPECT_GT(perShop[2], 50);
}

// Lists must be sorted by required level, and items of the same level must stay in the order of
// the full item list. The full list supplies the reference positions, and every filtered list is
// compared with them.
TEST_F(CatalogueFacts, ItemListsKeepCatalogueOrderAmongEqualLevels) {
    std::map<std::string, size_t> position;
    for (size_t i = 0; i < items_->count(); ++i)
        position[static_cast<DBAvatarItem*>(items_->objectAtIndex(i))->getItemID()] = i;
    size_t ties = 0;
    auto checkOrder = [&](qe::Array* list, const std::string& what) {
        // Comparing neighbours is enough, since an order that holds for each adjacent pair holds
        // for the whole list. Starting at 1 lets lists of zero or one item pass.
        for (size_t i = 1; i < list->count(); ++i) {
            auto* a = static_cast<DBAvatarItem*>(list->objectAtIndex(i - 1));
            auto* b = static_cast<DBAvatarItem*>(list->objectAtIndex(i));
            // A failed ASSERT leaves only the lambda, so the remaining lists are still checked.
            ASSERT_LE(a->getRequireLevel(), b->getRequireLevel()) << what << " " << b->getItemID();
            if (a->getRequireLevel() == b->getRequireLevel()) {
                ++ties;
                // Strictly less, so the same item listed twice in a row fails too. With items at
                // positions 4 and 7 sharing a level, 4 must come first.
                EXPECT_LT(position[a->getItemID()], position[b->getItemID()]) << what << " " << b->getItemID();
            }
        }
    };
    for (int shop : {1, 2}) {
        checkOrder(manager_->loadAvatarItemByShopID(shop), "shop " + std::to_string(shop));
        // The dictionary's integer key is the category ID, which is passed on to load that
        // category's items in this shop.
        for (const auto& element : *manager_->loadCategoryByShopID(shop))
            checkOrder(manager_->loadAvatarItemByCategoryIDAndShopID(static_cast<int>(element.intKey), shop),
                       "shop " + std::to_string(shop) + " category " + std::to_string(element.intKey));
    }
    for (const auto& element : *manager_->loadCategory())
        checkOrder(manager_->loadAvatarItemByCategoryID(static_cast<int>(element.intKey)),
                   "category " + std::to_string(element.intKey));
    // With no equal levels anywhere, the position check above would never have run and the test
    // would prove nothing about ties.
    EXPECT_GT(ties, 0u) << "the catalogue has equal levels to keep in order";
}

TEST_F(CatalogueFacts, ShopsOneAndTwoSellTheirCategories) {
    for (int shop : {1, 2}) {
        qe::Dictionary* categories = manager_->loadCategoryByShopID(shop);
        EXPECT_GE(categories->count(), 5u) << shop;
        // Every category a shop lists must have something to sell there, not just items in some
        // other shop.
        for (const auto& element : *categories)
            EXPECT_FALSE(manager_->loadAvatarItemByCategoryIDAndShopID(static_cast<int>(element.intKey), shop)->empty())
                << "shop " << shop << " category " << element.intKey;
    }
}

TEST_F(CatalogueFacts, TheGachaCanPayEveryRarity) {
    qe::Dictionary* packs = manager_->loadCurrency();
    for (const char* kind : {"coin", "gem"}) {
        // Pack IDs are built from kind and rarity, so coin_2 must exist and must itself report
        // rarity 2.
        for (int rarity = 1; rarity <= 3; ++rarity) {
            std::string id = std::string(kind) + "_" + std::to_string(rarity);
            auto* pack = static_cast<DBCurrencyItem*>(packs->objectForKey(id));
            ASSERT_NE(pack, nullptr) << id;
            EXPECT_EQ(pack->getRarity(), rarity) << id;
            EXPECT_GT(pack->getQuantity(), 0) << id;
        }
    }
    for (const auto& element : *packs)
        EXPECT_TRUE(element.strKey.rfind("coin", 0) == 0 || element.strKey.rfind("gem", 0) == 0) << element.strKey;

    // Only the prizes of gacha 0 are examined.
    qe::Array* prizes = manager_->loadGachaItemWithGachaID(0);
    EXPECT_GE(prizes->count(), 17u);
    std::set<int> rarities;
    for (qe::Ref* object : *prizes) {
        auto* prize = static_cast<DBGachaItem*>(object);
        // The item type decides where the prize ID is looked up: 1 means an avatar item, 0 a
        // currency pack. Any other type ends the test at the ASSERT below.
        if (prize->getItemType() == 1) {
            ASSERT_TRUE(byID_.count(prize->getItemID())) << prize->getItemID();
            rarities.insert(byID_[prize->getItemID()]->getRarity());
        } else {
            ASSERT_EQ(prize->getItemType(), 0);
            auto* pack = static_cast<DBCurrencyItem*>(packs->objectForKey(prize->getItemID()));
            ASSERT_NE(pack, nullptr) << prize->getItemID();
            rarities.insert(pack->getRarity());
        }
    }
    // Items and packs count together, so a rarity is covered if either kind of prize has it.
    for (int rarity = 1; rarity <= 3; ++rarity) EXPECT_TRUE(rarities.count(rarity)) << rarity;
}

TEST_F(CatalogueFacts, JobsAreLongEnoughAndKeyedUniquely) {
    qe::Array* jobs = manager_->loadGameJob();
    EXPECT_GE(jobs->count(), 10u);
    std::set<std::string> keys;
    std::set<int> ids;
    // Starts below the first level expected, then follows the list: levels may repeat from one job
    // to the next but must not fall.
    int previousLevel = 0;
    for (qe::Ref* object : *jobs) {
        auto* job = static_cast<DBTask*>(object);
        EXPECT_GE(job->getDuration(), 60) << job->getNameKey();
        EXPECT_GT(job->getRewardCoin(), 0) << job->getNameKey();
        EXPECT_GT(job->getRequireGem(), 0) << job->getNameKey();
        EXPECT_GE(job->getLevel(), previousLevel) << job->getNameKey();
        previousLevel = job->getLevel();
        // insert() reports false in second when the value is already in the set, which is how a
        // repeated name key or, below, a repeated task ID shows up.
        EXPECT_TRUE(keys.insert(job->getNameKey()).second) << job->getNameKey();
        EXPECT_TRUE(ids.insert(job->getTaskID()).second) << job->getTaskID();
    }
}

TEST_F(CatalogueFacts, FourClubFloorsWithBoyfriendsAndTheirPresents) {
    qe::Dictionary* tiers = manager_->loadBfTier();
    // The tiers are asserted first because the loop below reads a boyfriend's tier without
    // checking for null.
    for (int floor = 1; floor <= 4; ++floor) ASSERT_NE(tiers->objectForKey(static_cast<long>(floor)), nullptr) << floor;
    std::map<int, int> perFloor;
    std::set<int> ids;
    for (qe::Ref* object : *manager_->loadBoyfriend()) {
        auto* bf = static_cast<DBBoyfriend*>(object);
        SCOPED_TRACE("boyfriend " + std::to_string(bf->getBfID()));
        ++perFloor[bf->getTierID()];
        EXPECT_TRUE(ids.insert(bf->getBfID()).second);
        auto* tier = static_cast<DBBfTier*>(tiers->objectForKey(static_cast<long>(bf->getTierID())));
        // The level is stored both with the boyfriend and with his tier, and the two must agree.
        EXPECT_EQ(bf->getLevel(), tier->getRequireLevel());
        EXPECT_TRUE(byID_.count(bf->getRewardItem_1_ID())) << bf->getRewardItem_1_ID();
        EXPECT_TRUE(byID_.count(bf->getRewardItem_3_ID())) << bf->getRewardItem_3_ID();
        EXPECT_GT(bf->getRewardCoin(), 0);
        EXPECT_FALSE(bf->getNameKey().empty());
    }
    // operator[] gives 0 for a floor that no boyfriend was counted on, so an empty floor fails
    // here.
    for (int floor = 1; floor <= 4; ++floor) EXPECT_GE(perFloor[floor], 1) << floor;
}

// Both ends of a band are inclusive. A gap leaves a level with 0 matches and an overlap gives it
// 2: bands 1 to 5 and 5 to 9 would both claim level 5. Bands outside 1 to 200 are not looked at.
TEST_F(CatalogueFacts, EveryLevelFromOneTo200HasExactlyOneBand) {
    qe::Array* bands = manager_->loadLevelup();
    for (int level = 1; level <= 200; ++level) {
        int matches = 0;
        for (qe::Ref* object : *bands) {
            auto* band = static_cast<DBLevelup*>(object);
            if (band->getStartRange() <= level && level <= band->getEndRange()) {
                ++matches;
                EXPECT_GT(band->getRequireExp(), 0) << level;
            }
        }
        EXPECT_EQ(matches, 1) << level;
    }
}

TEST_F(CatalogueFacts, ThePackagedFilesOpenInTheSqlcipherShell) {
    // Without the shell on the path the test is skipped, not failed, as it is an outside tool.
    if (system("command -v sqlcipher >/dev/null 2>&1") != 0) GTEST_SKIP() << "the sqlcipher shell is not installed";
    for (const char* name : {"static_table", "dynamic_table"}) {
        SCOPED_TRACE(name);
        // A copy: the shell must not touch the packaged file.
        std::string copy = *files_ + "/shell_" + name + ".se";
        fs::copy_file(std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/database/" + name + ".se", copy,
                      fs::copy_options::overwrite_existing);
        std::string script = *files_ + "/shell.sql";
        FILE* out = std::fopen(script.c_str(), "w");
        ASSERT_NE(out, nullptr);
        // The key and the cipher settings must come before the first query. Setting the key does
        // not read the file; the count does, so a wrong key or page size shows up only there.
        std::fprintf(out,
                     "PRAGMA key='%s';\nPRAGMA kdf_iter=4000;\nPRAGMA cipher_page_size=1024;\n"
                     "SELECT count(*) FROM sqlite_master;\n",
                     DatabaseSettings::kDefaultPassphrase);
        std::fclose(out);
        // With -bail the shell stops at the first error and exits with a non-zero status, which
        // the pclose check below catches.
        std::string command = "sqlcipher -bail '" + copy + "' < '" + script + "' 2>&1";
        FILE* shell = popen(command.c_str(), "r");
        ASSERT_NE(shell, nullptr);
        char buffer[256] = {0};
        std::string output;
        while (std::fgets(buffer, sizeof buffer, shell)) output += buffer;
        EXPECT_EQ(pclose(shell), 0) << output;
        // atoi gives 0 for output that starts with anything but a number, so the query's count has
        // to come first and be above zero, meaning the file holds at least one table or other
        // schema entry.
        EXPECT_GT(std::atoi(output.c_str()), 0) << name << ": " << output;
    }
}

}  // namespace
