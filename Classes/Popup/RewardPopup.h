#pragma once
#include "Classes/Popup/BasePopup.h"

class RewardObject;

// Tells the player what a reward gave: coins, gems (shown as cash) and experience side by side,
// or the rewarded item when there is nothing else. A tap anywhere closes it.
class RewardPopup : public BasePopup {
public:
    static RewardPopup* create() { return createInstance<RewardPopup>(); }
    ~RewardPopup() override;
    bool init() override;
    // Reads the reward: set it before the popup is shown.
    void loadPopup() override;

    virtual void buttonPressed(qe::Ref* sender);
    virtual RewardObject* getRewardObject() const { return rewardObject_; }
    virtual void setRewardObject(RewardObject* reward);

    std::string getDescription() const override { return "RewardPopup"; }

private:
    friend class BasePopup;
    RewardPopup() = default;

    RewardObject* rewardObject_ = nullptr;
};
