#pragma once
#include "engine/scene/Layer.h"

// The strip at the top of every town screen: coins, gems and energy with the countdown to the
// next point, level and experience, and the buttons to the store, the energy refill and the
// settings. Three game rules live here: energy recovers one point per 360 s below the maximum,
// a confirmed refill costs 40 gems and fills energy, and every reward or level-up that reaches
// the profile is shown in its popup.
class TopStatusBar : public qe::Layer {
public:
    // The children that change, by tag.
    enum Tag {
        TAG_ENERGY_BAR = 1,
        TAG_EXP_BAR = 2,
        TAG_GEM_LABEL = 3,
        TAG_ENERGY_COUNTDOWN = 4,
        TAG_ENERGY_LABEL = 5,
        TAG_COIN_LABEL = 6,
        TAG_LEVEL_LABEL = 7,
    };
    static constexpr float kHeight = 51;
    static constexpr int kMaxEnergy = 5;
    static constexpr int kRecoverySeconds = 360;
    static constexpr int kRefillPriceGems = 40;
    static constexpr int kRefillEnergy = 5;
    static constexpr const char* kStorePopupName = "IapPopup";
    static constexpr const char* kSettingPopupName = "SettingPopup";

    static TopStatusBar* create();
    ~TopStatusBar() override;
    bool init() override;

    virtual bool getEnable() const { return enable_; }
    virtual void setEnable(bool enable) { enable_ = enable; }

    void coinAddPressed();
    void gemAddPressed();
    void energyAddPressed();
    void settingBtnPressed();

    void profileUpdate(qe::Ref* object);
    void onLevelup(qe::Ref* object);
    void onRewardReceive(qe::Ref* object);
    void popupDidDisappear(qe::Ref* object);

    void onEnter() override;
    void onExit() override;
    // Energy recovery, checked every frame.
    void update(float dt) override;

    std::string getDescription() const override { return "TopStatusBar"; }

private:
    TopStatusBar() = default;
    void buildChildren();
    void openStore();
    void grantEnergy(int points);

    bool enable_ = false;
};
