/*
 * Copies the current row of a query into a new part object; a null text leaves its field as create
 * made it.
 */
#include "Classes/Database/DBAvatarItemParts.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBAvatarItemParts* DBAvatarItemParts::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBAvatarItemParts* row = create();
    if (qe::String* text = resultSet->getText("part_name")) row->partName_ = text->getString();
    if (qe::String* text = resultSet->getText("item_id")) row->itemID_ = text->getString();
    return row;
}
