#include "Classes/Popup/ServiceWait.h"

#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Popup/PopupManager.h"
#include "engine/scene/Node.h"

namespace {
constexpr const char* kTimeoutKey = "ServiceWait.timeout";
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
    owner_->scheduleCallback(kTimeoutKey, [this](float) { fail(); }, 0, 0, kTimeoutSeconds);
    showOnTop(ConnectingPopup::create());
}

void ServiceWait::end() {
    waiting_ = false;
    owner_->unscheduleCallback(kTimeoutKey);
    if (auto* connecting = dynamic_cast<ConnectingPopup*>(PopupManager::getFrontIDLE())) connecting->hide();
}

void ServiceWait::fail() {
    end();
    ConfirmPopup* message = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
    if (!message) return;
    message->setTag(kConnectFailTag);
    message->setString(PopupLayout::text("connect_fail_text"));
    showOnTop(message);
}
