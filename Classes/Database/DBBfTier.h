#pragma once
#include "Classes/Database/DBProperty.h"

// One club floor (table "bf_tier").
class DBBfTier : public qe::Ref {
public:
    static DBBfTier* create() { return createEmptyRow<DBBfTier>(); }
    // Filled by column name from the current row; null without a result set.
    static DBBfTier* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, tierID_, TierID)
    DB_PROPERTY(int, coinEffectiveness_, CoinEffectiveness)
    DB_PROPERTY(int, gemEffectiveness_, GemEffectiveness)
    DB_PROPERTY(int, coinCost_, CoinCost)
    DB_PROPERTY(int, gemCost_, GemCost)
    DB_PROPERTY(int, requireLevel_, RequireLevel)

private:
    friend DBBfTier* createEmptyRow<DBBfTier>();
    DBBfTier() = default;
};
