/*
 * Creates payout objects and manages the reference to the item they carry.
 */
#include "Classes/Object/RewardObject.h"

#include "Classes/Item/Item.h"

RewardObject* RewardObject::createWithID(const std::string& targetProfileID) {
    auto* reward = new RewardObject();
    if (!reward->init()) {
        reward->release();
        return nullptr;
    }
    // The id is set after init(), which clears it.
    reward->setTargetProfileID(targetProfileID);
    reward->autorelease();
    return reward;
}

RewardObject::~RewardObject() { qe::releaseAndNull(item_); }

void RewardObject::setItem(Item* item) { qe::assignRetained(item_, item); }

bool RewardObject::init() {
    targetProfileID_.clear();
    coin_ = gem_ = exp_ = energy_ = 0;
    // On a reward already in use this drops the held item's reference.
    qe::releaseAndNull(item_);
    return true;
}
