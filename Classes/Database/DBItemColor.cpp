/*
 * Builds an item's colour row: the base class reads the colour columns, this class adds the item's
 * text id.
 */
#include "Classes/Database/DBItemColor.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBItemColor* DBItemColor::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBItemColor* row = create();
    row->fillColorFromSQL(resultSet);
    if (qe::String* text = resultSet->getText("item_id")) row->itemID_ = text->getString();
    return row;
}
