/*
 * Copies the current row of a query into a new tier object, whose required level comes from the
 * column named just "level".
 */
#include "Classes/Database/DBBfTier.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBBfTier* DBBfTier::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBBfTier* row = create();
    row->tierID_ = resultSet->getInt("tier_id");
    row->coinEffectiveness_ = resultSet->getInt("coin_effect");
    row->gemEffectiveness_ = resultSet->getInt("gem_effect");
    row->coinCost_ = resultSet->getInt("coin_cost");
    row->gemCost_ = resultSet->getInt("gem_cost");
    row->requireLevel_ = resultSet->getInt("level");
    return row;
}
