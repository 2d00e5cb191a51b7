#include "Classes/Database/DBAvatarItem.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBAvatarItem* DBAvatarItem::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBAvatarItem* row = create();
    row->categoryID_ = resultSet->getInt("cat_id");
    row->shopID_ = resultSet->getInt("shop_id");
    if (qe::String* text = resultSet->getText("icon_path")) row->iconName_ = text->getString();
    row->requireLevel_ = resultSet->getInt("level_unlock");
    row->requireCoin_ = resultSet->getInt("coin");
    row->requireGem_ = resultSet->getInt("gem");
    if (qe::String* text = resultSet->getText("item_id")) row->itemID_ = text->getString();
    row->subID_ = resultSet->getInt("sub_id");
    row->sexyIndex_ = resultSet->getInt("sexy_index");
    row->rarity_ = resultSet->getInt("rarity");
    row->default_ = resultSet->getInt("default");
    return row;
}
