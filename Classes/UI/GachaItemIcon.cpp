/*
 * Turns a gacha row into an icon node by looking its ID up in the catalogue that its item type
 * names.
 */
#include "Classes/UI/GachaItemIcon.h"

#include "Classes/Database/DBGachaItem.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"

namespace GachaItemIcon {

qe::Node* create(const DBGachaItem* row) {
    if (!row) return nullptr;
    const std::string& id = row->getItemID();
    Item* item = nullptr;
    // Type and ID must both match; otherwise item stays null and so does the result.
    if (row->getItemType() == GAME_ITEM_TYPE_AVATAR && AvatarItem::hasItemID(id))
        item = AvatarItem::createWithItemID(id);
    else if (row->getItemType() == GAME_ITEM_TYPE_CURRENCY && CurrencyItem::hasItemID(id))
        item = CurrencyItem::createWithItemID(id);
    return item ? item->getItemIconNode(true) : nullptr;
}

}  // namespace GachaItemIcon
