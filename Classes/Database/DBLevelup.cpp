/*
 * Copies the current row of a query into a new object for a band of levels, its bounds, its
 * rewards and the experience it asks for.
 */
#include "Classes/Database/DBLevelup.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBLevelup* DBLevelup::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBLevelup* row = create();
    row->startRange_ = resultSet->getInt("start_range");
    row->endRange_ = resultSet->getInt("end_range");
    row->rewardGem_ = resultSet->getInt("reward_gem");
    row->rewardCoin_ = resultSet->getInt("reward_coin");
    row->requireExp_ = resultSet->getInt("exp");
    return row;
}
