/*
 * Turns the current query row into an autoreleased job, without stepping the result set itself.
 */
#include "Classes/Database/DBTask.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBTask* DBTask::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    // Already autoreleased here, so a caller that keeps the row must retain it.
    DBTask* row = create();
    row->level_ = resultSet->getInt("require_level");
    row->requireGem_ = resultSet->getInt("require_gem");
    row->rewardCoin_ = resultSet->getInt("reward_coin");
    row->rewardExp_ = resultSet->getInt("reward_exp");
    row->duration_ = resultSet->getInt("duration");
    row->taskID_ = resultSet->getInt("task_id");
    // A null text leaves the key as the empty string.
    if (qe::String* text = resultSet->getText("name_key")) row->nameKey_ = text->getString();
    return row;
}
