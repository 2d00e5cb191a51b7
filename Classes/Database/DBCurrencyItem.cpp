/*
 * Copies the current row of a query into a new currency object; a null id leaves its field as
 * create made it.
 */
#include "Classes/Database/DBCurrencyItem.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBCurrencyItem* DBCurrencyItem::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBCurrencyItem* row = create();
    row->quantity_ = resultSet->getInt("quantity");
    if (qe::String* text = resultSet->getText("item_id")) row->itemID_ = text->getString();
    row->rarity_ = resultSet->getInt("rarity");
    return row;
}
