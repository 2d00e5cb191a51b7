/*
 * Copies the current row of a joined query into a new object. The names read here must match the
 * columns that DBManager::loadBoyfriend selects, so a change to one needs the other.
 */
#include "Classes/Database/DBBoyfriend.h"

#include "Classes/Database/ResultSet.h"
#include "engine/base/String.h"

DBBoyfriend* DBBoyfriend::createWithSQL(ResultSet* resultSet) {
    if (!resultSet) return nullptr;
    DBBoyfriend* row = create();
    row->tierID_ = resultSet->getInt("tier_id");
    row->coinEffectiveness_ = resultSet->getInt("coin_effect");
    row->gemEffectiveness_ = resultSet->getInt("gem_effect");
    row->rewardCoin_ = resultSet->getInt("reward_coin");
    row->bfID_ = resultSet->getInt("bf_id");
    // The level belongs to the tier, so boyfriends on one floor share it.
    row->level_ = resultSet->getInt("level");
    // A null text leaves the field as create made it.
    if (qe::String* text = resultSet->getText("name_key")) row->nameKey_ = text->getString();
    if (qe::String* text = resultSet->getText("item_1_id")) row->rewardItem1ID_ = text->getString();
    if (qe::String* text = resultSet->getText("item_3_id")) row->rewardItem3ID_ = text->getString();
    row->coinCost_ = resultSet->getInt("coin_cost");
    row->gemCost_ = resultSet->getInt("gem_cost");
    return row;
}
