#pragma once
#include "Classes/Popup/BasePopup.h"

class RewardObject;
namespace qe {
class MenuItemSprite;
}  // namespace qe

// Announces the level just reached with its bonus; only OK (or the back key) closes it.
class LevelupPopup : public BasePopup {
public:
    static LevelupPopup* create() { return createInstance<LevelupPopup>(); }
    ~LevelupPopup() override;
    bool init() override;
    // Reads the reward and the profile's level: set the reward before the popup is shown.
    void loadPopup() override;

    virtual void buttonPressed(qe::Ref* sender);
    virtual RewardObject* getRewardObject() const { return rewardObject_; }
    virtual void setRewardObject(RewardObject* reward);

    qe::MenuItemSprite* getOkButton() const { return okButton_; }
    qe::Node* getBackground() const { return background_; }

    std::string getDescription() const override { return "LevelupPopup"; }

private:
    friend class BasePopup;
    LevelupPopup() = default;
    // The one bonus shown: gems before coins before experience before an item.
    qe::Node* createBonusIcon() const;

    qe::MenuItemSprite* okButton_ = nullptr;  // in the panel's menu
    qe::Node* background_ = nullptr;          // the panel, a child
    RewardObject* rewardObject_ = nullptr;
};
