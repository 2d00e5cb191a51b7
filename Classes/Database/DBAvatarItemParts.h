#pragma once
#include "Classes/Database/DBProperty.h"

// One skeleton part drawn by an item (table "avatar_item_parts").
class DBAvatarItemParts : public qe::Ref {
public:
    static DBAvatarItemParts* create() { return createEmptyRow<DBAvatarItemParts>(); }
    // Filled by column name from the current row; null without a result set.
    static DBAvatarItemParts* createWithSQL(ResultSet* resultSet);

    DB_TEXT_PROPERTY(partName_, PartName)
    DB_TEXT_PROPERTY(itemID_, ItemID)

private:
    friend DBAvatarItemParts* createEmptyRow<DBAvatarItemParts>();
    DBAvatarItemParts() = default;
};
