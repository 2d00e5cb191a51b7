#pragma once
#include "Classes/Popup/BasePopup.h"

// Offers a full energy bar for gems. The popup only asks: the top status bar makes the refill when
// it sees the popup disappear with the refill button (tag 0) pressed; tag 1 is "no".
class EnergyRefillPopup : public BasePopup {
public:
    static constexpr int kRefillPriceGems = 40;

    static EnergyRefillPopup* create() { return createInstance<EnergyRefillPopup>(); }
    bool init() override;
    void loadPopup() override;

    virtual void buttonPressed(qe::Ref* sender);
    int getPressedTag() const { return pressedTag_; }

    std::string getDescription() const override { return "EnergyRefillPopup"; }

private:
    friend class BasePopup;
    EnergyRefillPopup() = default;

    int pressedTag_ = 0;
};
