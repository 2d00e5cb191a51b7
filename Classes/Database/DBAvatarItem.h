#pragma once
#include "Classes/Database/DBProperty.h"

// One wearable item of the catalogue (table "avatar_item").
class DBAvatarItem : public qe::Ref {
public:
    // Where each column sits in a statement's rows, looked up once per statement; -1 for a column
    // the statement lacks (its field stays 0 or "").
    struct Columns {
        explicit Columns(const ResultSet* resultSet);
        int categoryID, shopID, iconName, requireLevel, requireCoin, requireGem, itemID, subID, sexyIndex, rarity,
            isDefault;
    };

    static DBAvatarItem* create() { return createEmptyRow<DBAvatarItem>(); }
    // Filled by column name from the current row; null without a result set.
    static DBAvatarItem* createWithSQL(ResultSet* resultSet);
    // The same for a reader of many rows of one statement.
    static DBAvatarItem* createWithSQL(const ResultSet* resultSet, const Columns& columns);

    DB_PROPERTY(int, categoryID_, CategoryID)
    DB_PROPERTY(int, shopID_, ShopID)
    DB_TEXT_PROPERTY(iconName_, IconName)
    DB_PROPERTY(int, requireLevel_, RequireLevel)
    DB_PROPERTY(int, requireCoin_, RequireCoin)
    DB_PROPERTY(int, requireGem_, RequireGem)
    DB_TEXT_PROPERTY(itemID_, ItemID)
    DB_PROPERTY(int, subID_, SubID)
    DB_PROPERTY(int, sexyIndex_, SexyIndex)
    DB_PROPERTY(int, rarity_, Rarity)
    DB_PROPERTY(int, default_, Default)

private:
    friend DBAvatarItem* createEmptyRow<DBAvatarItem>();
    DBAvatarItem() = default;
};
