#pragma once
#include "Classes/Popup/BasePopup.h"

// Explains the double bonus offer in a bubble line and four lines of text, with one OK button.
class DoubleBonusPopup : public BasePopup {
public:
    static DoubleBonusPopup* create() { return createInstance<DoubleBonusPopup>(); }
    bool init() override;
    void loadPopup() override;

    virtual void buttonPressed(qe::Ref* sender);

    std::string getDescription() const override { return "DoubleBonusPopup"; }

private:
    friend class BasePopup;
    DoubleBonusPopup() = default;
};
