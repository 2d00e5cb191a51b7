/*
 * Checks currency packs made in two ways: looked up in the catalogue by id, or built from a
 * quantity, a rarity and a currency type.
 */
#include <gtest/gtest.h>

#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "tests/item/ItemCatalogueFixture.h"
#include "tests/support/ExpectedMessages.h"

TEST(CurrencyItem, CatalogueIdGivesThePackAndItsPrefixTheCurrency) {
    // There is no fixture here, so the log is emptied by hand; boxes left by an earlier test would
    // spoil the count at the end.
    qe::MessageBox::clearLog();
    CurrencyItem* coins = CurrencyItem::createWithItemID("coin_1");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getItemType(), GAME_ITEM_TYPE_CURRENCY);
    EXPECT_EQ(coins->getCurrencyType(), CURRENCY_TYPE_COIN);
    EXPECT_EQ(coins->getItemID(), "coin_1");
    EXPECT_EQ(coins->getDBCurrencyItem()->getQuantity(), 500);

    CurrencyItem* gems = CurrencyItem::createWithItemID("gem_3");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->getCurrencyType(), CURRENCY_TYPE_GEM);
    EXPECT_EQ(gems->getDBCurrencyItem()->getRarity(), 3);

    // Both failures raise the same box: "ticket_1" has a row but no known currency prefix, while
    // "coin_99" has no row.
    qtest::ExpectMessageBox reported("Assert error", "function:createWithItemID ", 2);
    EXPECT_EQ(CurrencyItem::createWithItemID("ticket_1"), nullptr) << "a pack of neither currency";
    EXPECT_EQ(CurrencyItem::createWithItemID("coin_99"), nullptr);
    EXPECT_EQ(itemfixture::assertBoxesNaming("createWithItemID"), 2);
    qe::AutoreleasePool::getInstance().drain();
}

TEST(CurrencyItem, MadeUpPackHasAnEmptyIdAndItsOwnRow) {
    // The pack still gets a database row object, filled from the arguments, so callers can read
    // quantity and rarity as they do for a catalogue pack.
    CurrencyItem* reward = CurrencyItem::createWithValue(120, 2, CURRENCY_TYPE_COIN);
    EXPECT_EQ(reward->getItemID(), "");
    EXPECT_EQ(reward->getDBCurrencyItem()->getItemID(), "");
    EXPECT_EQ(reward->getDBCurrencyItem()->getQuantity(), 120);
    EXPECT_EQ(reward->getDBCurrencyItem()->getRarity(), 2);
    EXPECT_EQ(reward->getCurrencyType(), CURRENCY_TYPE_COIN);
    qe::AutoreleasePool::getInstance().drain();
}
