#pragma once
#include "Classes/Database/DBProperty.h"

// One shop of the main street (table "shop"); its categories as a JSON array text.
class DBShop : public qe::Ref {
public:
    static DBShop* create() { return createEmptyRow<DBShop>(); }
    // Filled by column name from the current row; null without a result set.
    static DBShop* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, shopID_, ShopID)
    DB_TEXT_PROPERTY(categoryIDs_, CategoryIDs)

private:
    friend DBShop* createEmptyRow<DBShop>();
    DBShop() = default;
};
