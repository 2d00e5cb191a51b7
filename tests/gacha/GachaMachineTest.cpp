// The gacha's rules without the screen: the rarity roll, the prize among the contents, the pack
// that replaces an item the player owns, the check of the contents against the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBGachaItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Scene/GachaMachine.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "tests/support/GameData.h"

namespace {

// Sets gacha ID 0, the same ID the tests below load from the game data, so a hand-made row looks
// like one of that machine's rows.
DBGachaItem* row(int itemType, const std::string& itemID) {
    DBGachaItem* item = DBGachaItem::create();
    item->setGachaID(0);
    item->setItemType(itemType);
    item->setItemID(itemID);
    return item;
}

// Rows keep the order of the list, so an entry's place in a test's braces is the index that the
// machine's rows are checked against.
qe::Array* rows(const std::vector<std::pair<int, std::string>>& items) {
    qe::Array* array = qe::Array::create();
    for (const auto& [type, id] : items) array->addObject(row(type, id));
    return array;
}

// A null prize fails both casts and gives -1, as does an item of another class. Since -1 is not a
// key of kRarityShares, expectRarityShares reports it instead of losing it.
int rarityOf(const Item* prize) {
    if (auto* item = dynamic_cast<const AvatarItem*>(prize)) return item->getDBAvatarItem()->getRarity();
    if (auto* pack = dynamic_cast<const CurrencyItem*>(prize)) return pack->getDBCurrencyItem()->getRarity();
    return -1;
}

// Half the width of a band that a share observed over `draws` independent draws leaves with
// probability at most 1e-6 / `bands` (Hoeffding: P(|share - p| >= t) <= 2 exp(-2 draws t^2)), so a
// test checking `bands` shares fails a correct draw less than once in a million runs.
double bandHalfWidth(int draws, int bands) { return std::sqrt(std::log(2.0 * bands / 1e-6) / (2.0 * draws)); }

// The shares follow from a uniform roll of 0 to 99: ten values lie below 10, twenty from 10 to 29
// and seventy from 30 to 99. They must add up to 1 and change together with the thresholds in
// rarityForRoll.
const std::map<int, double> kRarityShares = {
    {GachaMachine::kRarest, 0.10}, {GachaMachine::kRare, 0.20}, {GachaMachine::kCommon, 0.70}};

class GachaMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useBuiltGameData();
        testsupport::clearMetadata();
        // The old instance goes after the stored data is cleared, so shareInstance() below cannot
        // hand back a profile from an earlier test.
        PlayerProfile::purgeInstance();
        PlayerProfile::shareInstance()->newProfile();
        // Cleared last, so that a message raised while setting up does not fail the check in
        // TearDown.
        qe::MessageBox::clearLog();
    }
    // A message box logged during the test body fails the test, with the first message's text as
    // the explanation.
    void TearDown() override {
        EXPECT_TRUE(qe::MessageBox::log().empty())
            << (qe::MessageBox::log().empty() ? "" : qe::MessageBox::log().front().text);
        PlayerProfile::purgeInstance();
        qe::AutoreleasePool::getInstance().drain();
    }
    static PlayerProfile* profile() { return PlayerProfile::shareInstance(); }

    // Draws `draws` prizes from a seeded generator, handing each to `look`.
    template <class Look>
    static void drawMany(const GachaMachine& machine, unsigned seed, int draws, Look look) {
        // Seeded once, ahead of the loop: seeding inside it would repeat the same draw.
        std::srand(seed);
        for (int i = 0; i < draws; ++i) {
            Item* prize = machine.drawPrize(profile());
            // ASSERT leaves drawMany, not the test that called it, so after a null prize the
            // caller still judges its counts, now too low for the number of draws.
            ASSERT_NE(prize, nullptr) << "draw " << i;
            look(prize);
            // Drains after draw 1000, 2000 and so on, to keep released prizes from piling up over
            // a long run. It comes after look, which must not keep the pointer for later.
            if (i % 1000 == 999) qe::AutoreleasePool::getInstance().drain();
        }
    }
    // Every rarity's share of the prizes lies within its band.
    static void expectRarityShares(const std::map<int, int>& counts, int draws) {
        // With 200000 draws and three bands this is sqrt(ln(6000000) / 400000), about 0.0062, so
        // the rarest prizes may number roughly 18750 to 21250 where 20000 are expected.
        const double band = bandHalfWidth(draws, static_cast<int>(kRarityShares.size()));
        for (const auto& [rarity, share] : kRarityShares) {
            // A rarity that was not drawn has no entry and counts as a share of 0, which fails
            // instead of being skipped.
            auto found = counts.find(rarity);
            const double observed = found == counts.end() ? 0 : static_cast<double>(found->second) / draws;
            EXPECT_NEAR(observed, share, band) << "rarity " << rarity;
        }
        // The loop above looks up the expected rarities alone, so a stray one, such as -1 from
        // rarityOf, has to be caught here.
        for (const auto& [rarity, count] : counts) EXPECT_TRUE(kRarityShares.count(rarity)) << "rarity " << rarity;
    }
};

TEST_F(GachaMachineTest, RollsBelowTenAreRarestBelowThirtyRareTheRestCommon) {
    // The rolls sit on both sides of each threshold, 9 and 10, 29 and 30, and at the two ends of
    // the range. The rarities are written as plain numbers, which pins the values of the constants
    // too.
    struct Case {
        int roll, rarity;
    } cases[] = {{0, 3}, {9, 3}, {10, 2}, {29, 2}, {30, 1}, {99, 1}};
    for (const Case& c : cases) EXPECT_EQ(GachaMachine::rarityForRoll(c.roll), c.rarity) << "roll " << c.roll;
}

TEST_F(GachaMachineTest, EveryRarityIsDrawnAtItsShareOfTheSpins) {
    GachaMachine machine(DBManager::shareInstance()->loadGachaItemWithGachaID(0));
    ASSERT_TRUE(machine.isInOrder());
    constexpr int kDraws = 200000;
    std::map<int, int> counts;
    drawMany(machine, 20261225, kDraws, [&](Item* prize) { ++counts[rarityOf(prize)]; });
    expectRarityShares(counts, kDraws);
}

TEST_F(GachaMachineTest, AnOwnedItemAlwaysTurnsIntoTheCoinOrGemPackOfTheRolledRarity) {
    // The machine's single item is owned, so no roll can give it: its own rarity turns into a
    // pack, and the other two have no candidate at all.
    profile()->unlockAvatarItem(AvatarItem::createWithItemID("hair_38"));
    GachaMachine machine(rows({{GAME_ITEM_TYPE_AVATAR, "hair_38"}}));
    constexpr int kDraws = 100000;
    std::map<int, int> counts;
    int coins = 0;
    drawMany(machine, 7, kDraws, [&](Item* prize) {
        auto* pack = dynamic_cast<CurrencyItem*>(prize);
        // Leaves just the lambda and protects the calls on pack below. Drawing goes on, and the
        // missed prize lowers the counts.
        ASSERT_NE(pack, nullptr) << prize->getItemID();
        const int rarity = pack->getDBCurrencyItem()->getRarity();
        const bool isCoins = pack->getCurrencyType() == CURRENCY_TYPE_COIN;
        // Ties the pack's ID to its rarity: coins of rarity 2 must be "coin_2", gems of rarity 3
        // "gem_3".
        EXPECT_EQ(pack->getItemID(), (isCoins ? "coin_" : "gem_") + std::to_string(rarity));
        coins += isCoins;
        ++counts[rarity];
    });
    expectRarityShares(counts, kDraws);
    // One share is checked, so the band is sqrt(ln(2000000) / 200000), about 0.0085: between 49149
    // and 50851 coin packs pass.
    EXPECT_NEAR(static_cast<double>(coins) / kDraws, 0.5, bandHalfWidth(kDraws, 1)) << "coins and gems alike";
}

TEST_F(GachaMachineTest, AMachineWhoseItemsAreAllOwnedOnlyGivesPacks) {
    GachaMachine machine(DBManager::shareInstance()->loadGachaItemWithGachaID(0));
    for (qe::Ref* object : *machine.getGachaItems()) {
        auto* item = qe::as<DBGachaItem>(object);
        // Currency rows cannot be owned and need no unlocking; drawn as they are, they already
        // give a CurrencyItem.
        if (item->getItemType() == GAME_ITEM_TYPE_AVATAR)
            profile()->unlockAvatarItem(AvatarItem::createWithItemID(item->getItemID()));
    }
    drawMany(machine, 11, 5000,
             [](Item* prize) { EXPECT_NE(dynamic_cast<CurrencyItem*>(prize), nullptr) << prize->getItemID(); });
}

TEST_F(GachaMachineTest, AnItemNotOwnedIsThePrizeOfEveryRollOfItsRarity) {
    AvatarItem* wanted = AvatarItem::createWithItemID("hair_40");
    const int rarity = wanted->getDBAvatarItem()->getRarity();
    // The test rests on a new profile lacking this item; if it were owned, the draws would give
    // packs and the share below would be 0.
    ASSERT_FALSE(profile()->isOwnAvatarItem(wanted));
    GachaMachine machine(rows({{GAME_ITEM_TYPE_AVATAR, "hair_40"}}));
    constexpr int kDraws = 50000;
    int items = 0;
    drawMany(machine, 3, kDraws, [&](Item* prize) {
        if (dynamic_cast<AvatarItem*>(prize)) {
            EXPECT_EQ(prize->getItemID(), "hair_40");
            ++items;
        } else {
            // Other rarities have no candidate: the pack of the rolled rarity.
            EXPECT_NE(rarityOf(prize), rarity) << prize->getItemID();
        }
    });
    // The expected share follows the item's rarity in the catalogue. For a common item it would be
    // 0.70 with a band of about 0.012, so 35000 items give or take 602.
    EXPECT_NEAR(static_cast<double>(items) / kDraws, kRarityShares.at(rarity), bandHalfWidth(kDraws, 1));
}

TEST_F(GachaMachineTest, RowsNamingNothingTheCatalogueHasAreLeftOutAndStopTheMachine) {
    struct Case {
        std::vector<std::pair<int, std::string>> contents;
        std::vector<std::string> unknown;
        size_t drawable;
    } cases[] = {
        {{}, {}, 0},
        {{{GAME_ITEM_TYPE_AVATAR, "hair_38"}, {GAME_ITEM_TYPE_CURRENCY, "gem_2"}}, {}, 2},
        {{{GAME_ITEM_TYPE_AVATAR, "hair_38"}, {GAME_ITEM_TYPE_AVATAR, "no_such_item"}}, {"no_such_item"}, 1},
        {{{GAME_ITEM_TYPE_CURRENCY, "coin_9"}, {GAME_ITEM_TYPE_CURRENCY, "coin_1"}}, {"coin_9"}, 1},
        // An avatar item's id under the currency type, and an item type the game does not know.
        {{{GAME_ITEM_TYPE_CURRENCY, "hair_38"}, {7, "coin_1"}}, {"hair_38", "coin_1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - &cases[0]);
        GachaMachine machine(rows(c.contents));
        EXPECT_EQ(machine.getUnknownItemIDs(), c.unknown);
        EXPECT_EQ(machine.getGachaItems()->count(), c.drawable);
        // Both conditions matter: the empty machine has no unknown row yet cannot spin, and the
        // one with "no_such_item" still has a drawable row but is stopped by the unknown one.
        EXPECT_EQ(machine.isInOrder(), c.drawable > 0 && c.unknown.empty());
    }
}

TEST_F(GachaMachineTest, APackTheCatalogueLacksIsNoPrize) {
    std::srand(1);
    // A single call would try one kind of pack, coins or gems; twenty make it very likely that
    // both are tried.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GachaMachine::packOfRarity(4), nullptr);
    for (int i = 0; i < 20; ++i) EXPECT_NE(GachaMachine::packOfRarity(2), nullptr);
}

TEST_F(GachaMachineTest, ThePrizeIsFoundAtTheFirstRowOfItsOwnKind) {
    GachaMachine machine(rows({{GAME_ITEM_TYPE_AVATAR, "top_58"},
                               {GAME_ITEM_TYPE_CURRENCY, "coin_1"},
                               {GAME_ITEM_TYPE_AVATAR, "hair_38"},
                               {GAME_ITEM_TYPE_AVATAR, "hair_38"}}));
    // The prize is a new object, so the match goes by kind and ID, not by pointer. Rows 2 and 3
    // both hold hair_38 and the lower index is the answer.
    EXPECT_EQ(machine.indexOfPrize(AvatarItem::createWithItemID("hair_38")), 2);
    EXPECT_EQ(machine.indexOfPrize(CurrencyItem::createWithItemID("coin_1")), 1);
    EXPECT_EQ(machine.indexOfPrize(CurrencyItem::createWithItemID("gem_1")), -1);
    EXPECT_EQ(machine.indexOfPrize(AvatarItem::createWithItemID("top_59")), -1);
    EXPECT_EQ(machine.indexOfPrize(nullptr), -1);
}

TEST_F(GachaMachineTest, TheShuffleIsAPermutationFixedByItsSeed) {
    qe::Array* contents = DBManager::shareInstance()->loadGachaItemWithGachaID(0);
    // Builds a new machine for each seed, so that a shuffle starts from the loaded order and not
    // from the result of the one before.
    auto orderAfter = [contents](long seed) {
        GachaMachine machine(contents);
        machine.shuffle(seed);
        // The machine ends with this call, so the order is copied out. The pointers are compared
        // later but not followed.
        std::vector<qe::Ref*> order(machine.getGachaItems()->begin(), machine.getGachaItems()->end());
        return order;
    };
    const std::vector<qe::Ref*> first = orderAfter(1767225600), again = orderAfter(1767225600),
                                other = orderAfter(1767225601);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    std::vector<qe::Ref*> sorted = first, original(contents->begin(), contents->end());
    // Sorting both lists by address removes the order from the comparison, so a row lost, doubled
    // or copied by the shuffle shows as a difference.
    std::sort(sorted.begin(), sorted.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(sorted, original);
}

}  // namespace
