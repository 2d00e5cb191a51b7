#pragma once
#include <string>

#include "engine/base/Ref.h"

class Item;

// One payout addressed to a profile: coins, gems, experience, energy and at most one item.
// Posted as the object of "REWARD_NOTIFICATION"; a payer fills in only what it pays.
class RewardObject : public qe::Ref {
public:
    // Null when init() fails.
    static RewardObject* createWithID(const std::string& targetProfileID);
    ~RewardObject() override;

    virtual std::string getTargetProfileID() const { return targetProfileID_; }
    virtual void setTargetProfileID(const std::string& id) { targetProfileID_ = id; }
    virtual int getCoin() const { return coin_; }
    virtual void setCoin(int coin) { coin_ = coin; }
    virtual int getGem() const { return gem_; }
    virtual void setGem(int gem) { gem_ = gem; }
    virtual int getExp() const { return exp_; }
    virtual void setExp(int exp) { exp_ = exp; }
    virtual int getEnergy() const { return energy_; }
    virtual void setEnergy(int energy) { energy_ = energy; }
    virtual Item* getItem() const { return item_; }
    // Retains the new item before releasing the old one.
    virtual void setItem(Item* item);
    virtual bool init();

private:
    RewardObject() = default;

    std::string targetProfileID_;
    int coin_ = 0;
    int gem_ = 0;
    int exp_ = 0;
    int energy_ = 0;
    Item* item_ = nullptr;
};
