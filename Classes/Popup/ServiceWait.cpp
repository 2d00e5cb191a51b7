/*
 * Guards a wait with a connecting popup and a timer on the owner. begin() starts both, and an
 * answer, a failure or the time-out all pass through end(), which may be called repeatedly.
 */
#include "Classes/Popup/ServiceWait.h"

#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Popup/PopupManager.h"
#include "engine/scene/Node.h"

namespace {
constexpr const char* kTimeoutKey = "ServiceWait.timeout";
}

ServiceWait::~ServiceWait() {
    if (!connecting_) return;
    connecting_->dismiss();
    qe::releaseAndNull(connecting_);
}

void ServiceWait::showOnTop(BasePopup* popup) {
    if (!popup) return;
    if (BasePopup* front = PopupManager::getFrontIDLE())
        front->showInternalPopup(popup);
    else
        popup->show();
}

void ServiceWait::begin() {
    waiting_ = true;
    owner_->scheduleCallback(
        kTimeoutKey, [this](float) { giveUp(); }, 0, 0, kTimeoutSeconds);
    // The timer is already scheduled here, so a wait whose connecting popup cannot be created
    // still times out.
    if (connecting_) return;  // still up from a wait that was begun again
    connecting_ = ConnectingPopup::create();
    if (!connecting_) return;
    connecting_->retain();
    showOnTop(connecting_);
}

void ServiceWait::end() {
    waiting_ = false;
    owner_->unscheduleCallback(kTimeoutKey);
    if (!connecting_) return;
    connecting_->dismiss();
    qe::releaseAndNull(connecting_);
}

void ServiceWait::showMessage(const char* textKey, int tag) {
    // The connecting popup is dismissed first, so that the message is not opened on top of a wait
    // that is over.
    end();
    ConfirmPopup* message = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
    if (!message) return;
    message->setTag(tag);
    message->setString(PopupLayout::text(textKey));
    showOnTop(message);
}

void ServiceWait::fail() { showMessage("connect_fail_text", kConnectFailTag); }

void ServiceWait::giveUp() { showMessage(timeoutTextKey_, kTimedOutTag); }
