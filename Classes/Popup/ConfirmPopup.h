#pragma once
#include <string>

#include "Classes/Popup/BasePopup.h"

enum CONFIRM_POPUP_TYPE : int {
    CONFIRM_POPUP_TYPE_OK = 0,
    CONFIRM_POPUP_TYPE_YES_NO = 1,
};

// A message with one OK button or yes/no buttons. The caller tags the popup with the question it
// asks and reads the answer (getPressedTag: 0 OK / yes, 1 no) when "POPUP_DID_DISAPPEAR" arrives.
class ConfirmPopup : public BasePopup {
public:
    static constexpr int kYesTag = 0;
    static constexpr int kNoTag = 1;

    static ConfirmPopup* createWithType(CONFIRM_POPUP_TYPE type);
    ~ConfirmPopup() override;
    bool init() override;
    void loadPopup() override;

    virtual void buttonPressed(qe::Ref* sender);

    void setString(const std::string& message) { message_ = message; }
    const std::string& getString() const { return message_; }
    // Anything the caller wants back with the answer; retained.
    void setData(qe::Ref* data) { qe::assignRetained(data_, data); }
    qe::Ref* getData() const { return data_; }
    CONFIRM_POPUP_TYPE getPopupType() const { return popupType_; }
    int getPressedTag() const { return pressedTag_; }

    std::string getDescription() const override { return "ConfirmPopup"; }

private:
    friend class BasePopup;
    ConfirmPopup() = default;

    CONFIRM_POPUP_TYPE popupType_ = CONFIRM_POPUP_TYPE_OK;
    qe::Ref* data_ = nullptr;
    std::string message_;
    int pressedTag_ = 0;
};
