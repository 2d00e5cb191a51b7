#pragma once
#include "Classes/Popup/BasePopup.h"

enum NOT_ENOUGH_POPUP_TYPE : int {
    NOT_ENOUGH_POPUP_TYPE_COIN = 0,
    NOT_ENOUGH_POPUP_TYPE_GEM = 1,
};

// Tells the player that coins or gems are short. "Buy" (tag 0) queues the currency store, which
// opens once this popup has gone; "later" is tag 1.
class NotEnoughPopup : public BasePopup {
public:
    static constexpr const char* kStorePopupName = "IapPopup";

    static NotEnoughPopup* createWithType(NOT_ENOUGH_POPUP_TYPE type);
    ~NotEnoughPopup() override;
    bool init() override;
    void loadPopup() override;

    virtual void buttonPressed(qe::Ref* sender);

    void setData(qe::Ref* data) { qe::assignRetained(data_, data); }
    qe::Ref* getData() const { return data_; }
    NOT_ENOUGH_POPUP_TYPE getPopupType() const { return popupType_; }
    int getPressedTag() const { return pressedTag_; }

    std::string getDescription() const override { return "NotEnoughPopup"; }

private:
    friend class BasePopup;
    NotEnoughPopup() = default;

    NOT_ENOUGH_POPUP_TYPE popupType_ = NOT_ENOUGH_POPUP_TYPE_COIN;
    qe::Ref* data_ = nullptr;
    int pressedTag_ = 0;
};
