#pragma once
#include "Classes/Popup/BasePopup.h"

// The gacha machine's greeting card: what the machine gives, its price, "start" (which only closes
// the card: the player then pulls the handle) and the way to the list of prizes.
class GachaStartPopup : public BasePopup {
public:
    static constexpr int kStartTag = 0;
    static constexpr int kRewardsTag = 1;

    static GachaStartPopup* create() { return createInstance<GachaStartPopup>(); }
    bool init() override;
    void loadPopup() override;
    virtual void buttonPressed(qe::Ref* sender);

    std::string getDescription() const override { return "GachaStartPopup"; }

private:
    friend class BasePopup;
    GachaStartPopup() = default;
};
