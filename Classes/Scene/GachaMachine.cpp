/*
 * Holds the contents of a gacha machine and draws prizes from them. The constructor sorts the
 * catalogue's rows into drawable contents and unknown ids, and notes each drawable row's rarity so
 * that later draws need no further catalogue lookup for it. A draw turns a roll into a rarity,
 * picks among the rows of that rarity, and falls back to a currency pack when there is no such row
 * or the player owns the item. Paying is left to the caller, which then looks up the prize's index
 * and records the spin.
 */
#include "Classes/Scene/GachaMachine.h"

#include <cstdlib>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBGachaItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/SaveKeeper.h"
#include "Classes/Services/TessaraCaller.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/Number.h"

namespace {

const char* const kSpinTotalKey = "gacha_start_total";

// The catalogue rarity of the item a row names; 0 when the catalogue has no such item.
int catalogueRarity(const DBGachaItem* row) {
    const std::string& id = row->getItemID();
    switch (row->getItemType()) {
        case GAME_ITEM_TYPE_AVATAR: {
            AvatarItem* item = AvatarItem::hasItemID(id) ? AvatarItem::createWithItemID(id) : nullptr;
            return item && item->getDBAvatarItem() ? item->getDBAvatarItem()->getRarity() : 0;
        }
        case GAME_ITEM_TYPE_CURRENCY: {
            if (!CurrencyItem::hasItemID(id)) return 0;
            auto* pack = qe::as<DBCurrencyItem>(DBManager::shareInstance()->loadCurrency()->objectForKey(id));
            return pack->getRarity();
        }
        default: return 0;
    }
}

}  // namespace

GachaMachine::GachaMachine(qe::Array* rows) : gachaItems_(qe::Array::create()) {
    gachaItems_->retain();
    // Without rows the contents stay empty, and isInOrder then refuses every spin.
    if (!rows) return;
    for (qe::Ref* object : *rows) {
        auto* row = qe::as<DBGachaItem>(object);
        // An object of another class is skipped without being listed, so unlike an unknown item it
        // does not put the machine out of order.
        if (!row) continue;
        const bool known = (row->getItemType() == GAME_ITEM_TYPE_AVATAR && AvatarItem::hasItemID(row->getItemID())) ||
                           (row->getItemType() == GAME_ITEM_TYPE_CURRENCY && CurrencyItem::hasItemID(row->getItemID()));
        if (!known) {
            unknownItemIDs_.push_back(row->getItemID());
            continue;
        }
        gachaItems_->addObject(row);
        // The key is the row's address. It stays valid because the contents keep the row for as
        // long as the machine lives.
        rarities_[row] = catalogueRarity(row);
    }
}

GachaMachine::~GachaMachine() { qe::releaseAndNull(gachaItems_); }

bool GachaMachine::isInOrder() const { return gachaItems_->count() > 0 && unknownItemIDs_.empty(); }

// Out of 100 equally likely rolls, 0 to 9 give the rarest (10), 10 to 29 rare (20) and 30 to 99
// common (70).
int GachaMachine::rarityForRoll(int roll) {
    if (roll < 10) return kRarest;
    if (roll > 29) return kCommon;
    return kRare;
}

int GachaMachine::rarityOf(DBGachaItem* row) const {
    auto found = rarities_.find(row);
    return found == rarities_.end() ? 0 : found->second;
}

// A Fisher-Yates pass from the front: the element at i trades places with one at 0 to i, itself
// included. It starts from the present order, so the result depends on earlier shuffles as well as
// on the seed.
void GachaMachine::shuffle(long seed) {
    srand48(seed);
    for (size_t i = 1; i < gachaItems_->count(); ++i)
        gachaItems_->exchangeObjectAtIndex(i, static_cast<size_t>(lrand48()) % (i + 1));
}

CurrencyItem* GachaMachine::packOfRarity(int rarity) {
    // The id is built from kind and rarity: an even number with rarity 3 asks for "coin_3", an odd
    // one for "gem_3".
    const std::string id = qe::stringWithFormat("%s_%d", std::rand() % 2 == 0 ? "coin" : "gem", rarity);
    return CurrencyItem::hasItemID(id) ? CurrencyItem::createWithItemID(id) : nullptr;
}

Item* GachaMachine::drawPrize(const PlayerProfile* profile) const {
    const int rarity = rarityForRoll(std::rand() % 100);
    std::vector<DBGachaItem*> candidates;
    for (qe::Ref* object : *gachaItems_) {
        auto* row = static_cast<DBGachaItem*>(object);
        if (rarityOf(row) == rarity) candidates.push_back(row);
    }
    // This pack need not be among the contents, so indexOfPrize may answer -1 for a prize that is
    // perfectly valid.
    if (candidates.empty()) return packOfRarity(rarity);

    // With three candidates a random number of 7 picks index 7 % 3 = 1, the second. The empty case
    // has returned above, so the modulo never divides by zero.
    DBGachaItem* chosen = candidates[static_cast<size_t>(std::rand()) % candidates.size()];
    if (chosen->getItemType() == GAME_ITEM_TYPE_CURRENCY) return CurrencyItem::createWithItemID(chosen->getItemID());
    AvatarItem* item = AvatarItem::createWithItemID(chosen->getItemID());
    // Every row of the contents is a known pack or item, so this is an avatar item.
    if (profile && profile->isOwnAvatarItem(item)) return packOfRarity(rarity);
    return item;
}

int GachaMachine::indexOfPrize(const Item* prize) const {
    if (!prize) return -1;
    // A prize that is not an avatar item is treated as a currency pack. An equal id alone is not
    // enough: a row of the other type is passed over and the search goes on.
    auto* avatarPrize = dynamic_cast<const AvatarItem*>(prize);
    for (size_t i = 0; i < gachaItems_->count(); ++i) {
        auto* row = static_cast<DBGachaItem*>(gachaItems_->objectAtIndex(i));
        if (row->getItemID() != prize->getItemID()) continue;
        if (!avatarPrize) {
            if (row->getItemType() == GAME_ITEM_TYPE_CURRENCY) return static_cast<int>(i);
            continue;
        }
        if (row->getItemType() == GAME_ITEM_TYPE_AVATAR &&
            AvatarItem::isItemIdentical(AvatarItem::createWithItemID(row->getItemID()), avatarPrize))
            return static_cast<int>(i);
    }
    return -1;
}

void GachaMachine::recordSpin(const Item* prize) {
    DBManager* store = DBManager::shareInstance();
    Number<int>* stored = store->getIntFromKey(kSpinTotalKey);
    // The first spin finds no stored count and becomes 1; a stored 41 becomes 42.
    const int total = stored ? stored->getValue() + 1 : 1;
    // A count the store did not take is kept and stored by the next write that succeeds.
    SaveKeeper::storeSetting(static_cast<long long>(total), kSpinTotalKey);
    qe::Dictionary* started = qe::Dictionary::create();
    started->setObject(qe::String::create(std::to_string(total)), "total");
    TessaraCaller::reportTessaraAppEvent("gacha_start", started);
    qe::Dictionary* result = qe::Dictionary::create();
    result->setObject(qe::String::create(prize ? prize->getItemID() : std::string()), "item");
    TessaraCaller::reportTessaraAppEvent("gacha_result", result);
}
