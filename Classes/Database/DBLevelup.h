#pragma once
#include "Classes/Database/DBProperty.h"

// One band of levels of the level table (table "levelup").
class DBLevelup : public qe::Ref {
public:
    static DBLevelup* create() { return createEmptyRow<DBLevelup>(); }
    // Filled by column name from the current row; null without a result set.
    static DBLevelup* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, startRange_, StartRange)
    DB_PROPERTY(int, endRange_, EndRange)
    DB_PROPERTY(int, rewardGem_, RewardGem)
    DB_PROPERTY(int, rewardCoin_, RewardCoin)
    DB_PROPERTY(int, requireExp_, RequireExp)

private:
    friend DBLevelup* createEmptyRow<DBLevelup>();
    DBLevelup() = default;
};
