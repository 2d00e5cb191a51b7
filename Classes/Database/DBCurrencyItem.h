#pragma once
#include "Classes/Database/DBProperty.h"

// One currency pack a gacha can give (table "currency_item"); ids begin with "coin" or "gem".
class DBCurrencyItem : public qe::Ref {
public:
    static DBCurrencyItem* create() { return createEmptyRow<DBCurrencyItem>(); }
    // Filled by column name from the current row; null without a result set.
    static DBCurrencyItem* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, quantity_, Quantity)
    DB_TEXT_PROPERTY(itemID_, ItemID)
    DB_PROPERTY(int, rarity_, Rarity)

private:
    friend DBCurrencyItem* createEmptyRow<DBCurrencyItem>();
    DBCurrencyItem() = default;
};
