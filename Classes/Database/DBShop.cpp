/*
 * Turns one query row into an autoreleased shop object.
 */
#include "Classes/Database/DBShop.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBShop* DBShop::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBShop* row = create();
    row->shopID_ = resultSet->getInt("shop_id");
    // Without a text the field stays empty, which is not a valid JSON array.
    if (qe::String* text = resultSet->getText("cat_ids")) row->categoryIDs_ = text->getString();
    return row;
}
