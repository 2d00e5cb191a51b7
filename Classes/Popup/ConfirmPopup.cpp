/*
 * Builds a small panel with a message and one or two buttons, and keeps the tag of the button
 * pressed. Type and message are read once, in loadPopup, so both must be set before it runs. A
 * press stores its tag before hiding, so the answer is there when the popup has gone.
 */
#include "Classes/Popup/ConfirmPopup.h"

#include "Classes/Popup/PopupLayout.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

ConfirmPopup* ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE type) {
    ConfirmPopup* popup = createInstance<ConfirmPopup>();
    if (popup) popup->popupType_ = type;
    return popup;
}

ConfirmPopup::~ConfirmPopup() { qe::releaseAndNull(data_); }

bool ConfirmPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_LEFT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    // pressedTag_ starts at 0, which also means yes, so closing without a button would read as
    // consent.
    setClosableByBackKey(false);
    pressedTag_ = 0;
    return true;
}

void ConfirmPopup::loadPopup() {
    qe::Node* panel = PopupLayout::createPanel(PopupLayout::kSmallPanelSize);
    addChild(panel);
    qe::LabelTTF* message = PopupLayout::createMessageLabel(message_, 13, 150);
    message->setPosition(PopupLayout::kMessagePosition);
    panel->addChild(message);

    auto pressed = [this](qe::Ref* sender) { buttonPressed(sender); };
    TouchesMenu* menu = TouchesMenu::node();
    if (popupType_ == CONFIRM_POPUP_TYPE_YES_NO) {
        PopupLayout::addAnswerButtons(menu, PopupLayout::text("yes_text"), PopupLayout::text("no_text"), pressed);
    } else {
        PopupLayout::addSingleButton(menu, PopupLayout::text("ok_text"), pressed);
    }
    panel->addChild(menu);
}

void ConfirmPopup::buttonPressed(qe::Ref* sender) {
    // A second tap while the popup slides out must not change the answer already given.
    if (getIsAnimating()) return;
    // A sender of another type leaves the tag unchanged, yet the popup still closes.
    if (auto* button = dynamic_cast<qe::MenuItemSprite*>(sender)) pressedTag_ = button->getTag();
    hide();
}
