/*
 * Copies the current row of a query into a new prize object; a null id leaves its field as create
 * made it.
 */
#include "Classes/Database/DBGachaItem.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBGachaItem* DBGachaItem::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBGachaItem* row = create();
    row->gachaID_ = resultSet->getInt("gacha_id");
    row->itemType_ = resultSet->getInt("item_type");
    if (qe::String* text = resultSet->getText("item_id")) row->itemID_ = text->getString();
    return row;
}
