#pragma once
#include "Classes/Database/DBProperty.h"

// One boyfriend together with the values of his club floor ("bf_data" joined with "bf_tier").
class DBBoyfriend : public qe::Ref {
public:
    static DBBoyfriend* create() { return createEmptyRow<DBBoyfriend>(); }
    // Filled by column name from the current row; null without a result set.
    static DBBoyfriend* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, tierID_, TierID)
    DB_PROPERTY(int, coinEffectiveness_, CoinEffectiveness)
    DB_PROPERTY(int, gemEffectiveness_, GemEffectiveness)
    DB_PROPERTY(int, rewardCoin_, RewardCoin)
    DB_PROPERTY(int, bfID_, BfID)
    DB_PROPERTY(int, level_, Level)
    DB_TEXT_PROPERTY(nameKey_, NameKey)
    DB_TEXT_PROPERTY(rewardItem1ID_, RewardItem_1_ID)
    DB_TEXT_PROPERTY(rewardItem3ID_, RewardItem_3_ID)
    DB_PROPERTY(int, coinCost_, CoinCost)
    DB_PROPERTY(int, gemCost_, GemCost)

private:
    friend DBBoyfriend* createEmptyRow<DBBoyfriend>();
    DBBoyfriend() = default;
};
