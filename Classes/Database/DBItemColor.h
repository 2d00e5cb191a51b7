#pragma once
#include "Classes/Database/DBColor.h"

// A colour of one item of an independent-colour category (table "item_color").
class DBItemColor : public DBColor {
public:
    static DBItemColor* create() { return createEmptyRow<DBItemColor>(); }
    // Filled by column name from the current row; null without a result set.
    static DBItemColor* createWithSQL(ResultSet* resultSet);

    DB_TEXT_PROPERTY(itemID_, ItemID)

private:
    friend DBItemColor* createEmptyRow<DBItemColor>();
    DBItemColor() = default;
};
