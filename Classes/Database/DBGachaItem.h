#pragma once
#include "Classes/Database/DBProperty.h"

// One prize of a gacha machine (table "gacha").
class DBGachaItem : public qe::Ref {
public:
    static DBGachaItem* create() { return createEmptyRow<DBGachaItem>(); }
    // Filled by column name from the current row; null without a result set.
    static DBGachaItem* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, gachaID_, GachaID)
    DB_PROPERTY(int, itemType_, ItemType)
    DB_TEXT_PROPERTY(itemID_, ItemID)

private:
    friend DBGachaItem* createEmptyRow<DBGachaItem>();
    DBGachaItem() = default;
};
