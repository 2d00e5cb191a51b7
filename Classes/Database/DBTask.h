#pragma once
#include "Classes/Database/DBProperty.h"

// One job of the job centre (table "gamejob").
class DBTask : public qe::Ref {
public:
    static DBTask* create() { return createEmptyRow<DBTask>(); }
    // Filled by column name from the current row; null without a result set.
    static DBTask* createWithSQL(ResultSet* resultSet);

    DB_PROPERTY(int, level_, Level)
    DB_PROPERTY(int, requireGem_, RequireGem)
    DB_PROPERTY(int, rewardCoin_, RewardCoin)
    DB_PROPERTY(int, rewardExp_, RewardExp)
    DB_PROPERTY(int, duration_, Duration)
    DB_PROPERTY(int, taskID_, TaskID)
    DB_TEXT_PROPERTY(nameKey_, NameKey)

private:
    friend DBTask* createEmptyRow<DBTask>();
    DBTask() = default;
};
