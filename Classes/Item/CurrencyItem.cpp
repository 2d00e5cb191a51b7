/*
 * Builds coin and gem items around a database row and draws their icons. Both public factories end
 * in createWithRow: one looks the row up in the currency table by id, the other fills a new row
 * from the given numbers. The icon later reads its rarity and quantity back from that row, while
 * currencyType_ picks the artwork and the text colour.
 */
#include "Classes/Item/CurrencyItem.h"

#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/SpriteHelper.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

bool hasPrefix(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

CurrencyItem::~CurrencyItem() { qe::releaseAndNull(dbCurrencyItem_); }

void CurrencyItem::setDBCurrencyItem(DBCurrencyItem* row) { qe::assignRetained(dbCurrencyItem_, row); }

CurrencyItem* CurrencyItem::createWithRow(DBCurrencyItem* row, CURRENCY_TYPE type) {
    auto* item = new CurrencyItem();
    item->autorelease();
    // The item takes its own reference to the row here and gives it back in the destructor, so a
    // row made on the spot lives as long as the item uses it.
    item->setDBCurrencyItem(row);
    item->currencyType_ = type;
    return item;
}

CurrencyItem* CurrencyItem::createWithItemID(const std::string& itemID) {
    auto* row = qe::as<DBCurrencyItem>(DBManager::shareInstance()->loadCurrency()->objectForKey(itemID));
    if (!QE_SOFT_ASSERT(row)) return nullptr;
    // A pack of an unknown currency could be credited as neither, so it is refused outright.
    bool coins = hasPrefix(itemID, "coin");
    if (!QE_SOFT_ASSERT(coins || hasPrefix(itemID, "gem"))) return nullptr;
    CurrencyItem* item = createWithRow(row, coins ? CURRENCY_TYPE_COIN : CURRENCY_TYPE_GEM);
    item->setItemID(itemID);
    return item;
}

bool CurrencyItem::hasItemID(const std::string& itemID) {
    // The prefixes are tested first, so an id with neither is answered without touching the
    // currency table.
    return (hasPrefix(itemID, "coin") || hasPrefix(itemID, "gem")) &&
           qe::as<DBCurrencyItem>(DBManager::shareInstance()->loadCurrency()->objectForKey(itemID));
}

CurrencyItem* CurrencyItem::createWithValue(int quantity, int rarity, CURRENCY_TYPE type) {
    DBCurrencyItem* row = DBCurrencyItem::create();
    row->setQuantity(quantity);
    row->setRarity(rarity);
    return createWithRow(row, type);
}

qe::Node* CurrencyItem::getItemIconNode(bool showRarity) {
    qe::Sprite* base = SpriteHelper::create("closet/item_icon_empty.png");
    const qe::Size size = base->getContentSize();
    // An item without a row still draws, as rarity 0 with quantity 0.
    const int rarity = dbCurrencyItem_ ? dbCurrencyItem_->getRarity() : 0;
    const bool coins = currencyType_ == CURRENCY_TYPE_COIN;

    // The rarity doubles as the picture number: coins of rarity 2 use "iap/iap_coin_lv2.png", gems
    // of rarity 2 "iap/iap_money_lv2.png".
    qe::Sprite* picture =
        SpriteHelper::create(qe::stringWithFormat(coins ? "iap/iap_coin_lv%d.png" : "iap/iap_money_lv%d.png", rarity));
    picture->setPosition(size.width / 2, size.height / 2);
    base->addChild(picture);

    qe::LabelTTF* quantity = qe::LabelTTF::create(
        qe::stringWithFormat("%d", dbCurrencyItem_ ? dbCurrencyItem_->getQuantity() : 0), "fonts/Futura.ttf", 12);
    quantity->setPosition(size.width / 2, 10);
    quantity->setColor(coins ? qe::Color3B(176, 112, 48) : qe::Color3B(0, 128, 33));
    base->addChild(quantity);

    if (showRarity) addRarityStars(base, rarity);
    return base;
}
