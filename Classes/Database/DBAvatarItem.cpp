/*
 * Builds item objects from rows of a query. Columns turns names into positions once, and the
 * second createWithSQL reads by those positions, which spares a name lookup per field when many
 * rows are read.
 */
#include "Classes/Database/DBAvatarItem.h"

#include "Classes/Database/ResultSet.h"

DBAvatarItem::Columns::Columns(const ResultSet* resultSet)
    : categoryID(resultSet->getColumnIndex("cat_id")),
      shopID(resultSet->getColumnIndex("shop_id")),
      iconName(resultSet->getColumnIndex("icon_path")),
      requireLevel(resultSet->getColumnIndex("level_unlock")),
      requireCoin(resultSet->getColumnIndex("coin")),
      requireGem(resultSet->getColumnIndex("gem")),
      itemID(resultSet->getColumnIndex("item_id")),
      subID(resultSet->getColumnIndex("sub_id")),
      sexyIndex(resultSet->getColumnIndex("sexy_index")),
      rarity(resultSet->getColumnIndex("rarity")),
      isDefault(resultSet->getColumnIndex("default")) {}

DBAvatarItem* DBAvatarItem::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    // Looks up the columns anew on each call; a loop over many rows can build Columns once and use
    // the other overload.
    return createWithSQL(resultSet, Columns(resultSet));
}

// The columns must come from this same statement, since positions mean nothing in another one.
// Unlike the overload above, this one does not check for a null result set.
DBAvatarItem* DBAvatarItem::createWithSQL(const ResultSet* resultSet, const Columns& columns) {
    DBAvatarItem* row = create();
    row->categoryID_ = resultSet->getInt(columns.categoryID);
    row->shopID_ = resultSet->getInt(columns.shopID);
    row->iconName_ = resultSet->getTextView(columns.iconName);
    row->requireLevel_ = resultSet->getInt(columns.requireLevel);
    row->requireCoin_ = resultSet->getInt(columns.requireCoin);
    row->requireGem_ = resultSet->getInt(columns.requireGem);
    row->itemID_ = resultSet->getTextView(columns.itemID);
    row->subID_ = resultSet->getInt(columns.subID);
    row->sexyIndex_ = resultSet->getInt(columns.sexyIndex);
    row->rarity_ = resultSet->getInt(columns.rarity);
    row->default_ = resultSet->getInt(columns.isDefault);
    return row;
}
