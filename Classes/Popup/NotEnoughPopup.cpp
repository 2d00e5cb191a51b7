/*
 * Shows a message chosen by currency and offers two answers. createWithType() stores the type,
 * loadPopup() turns it into a text and adds the buttons, and buttonPressed() acts on the tag of
 * the one tapped. The store is reached by name through PopupFactory, so this code does not depend
 * on its class.
 */
#include "Classes/Popup/NotEnoughPopup.h"

#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupLayout.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

NotEnoughPopup* NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE type) {
    NotEnoughPopup* popup = createInstance<NotEnoughPopup>();
    // The type is set after createInstance() returns, so it is loadPopup(), not init(), that can
    // rely on it.
    if (popup) popup->popupType_ = type;
    return popup;
}

NotEnoughPopup::~NotEnoughPopup() { qe::releaseAndNull(data_); }

bool NotEnoughPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_LEFT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    pressedTag_ = 0;
    return true;
}

namespace {
constexpr float kMessageWidth = 170;
}  // namespace

void NotEnoughPopup::loadPopup() {
    qe::Node* panel = PopupLayout::createPanel(PopupLayout::kSmallPanelSize);
    addChild(panel);
    // A type other than coin or gem leaves the key null, and the panel then appears with an empty
    // message.
    const char* key = popupType_ == NOT_ENOUGH_POPUP_TYPE_COIN  ? "no_coin_text"
                      : popupType_ == NOT_ENOUGH_POPUP_TYPE_GEM ? "no_gem_text"
                                                                : nullptr;
    // Wrapped like the confirmation's message, so that the longer translations stay on the panel.
    qe::LabelTTF* message =
        PopupLayout::createMessageLabel(key ? PopupLayout::text(key) : std::string(), 13, kMessageWidth);
    message->setPosition(PopupLayout::kMessagePosition);
    panel->addChild(message);

    TouchesMenu* menu = TouchesMenu::node();
    PopupLayout::addAnswerButtons(menu, PopupLayout::text("buy_text"), PopupLayout::text("later_text"),
                                  [this](qe::Ref* sender) { buttonPressed(sender); });
    panel->addChild(menu);
}

void NotEnoughPopup::buttonPressed(qe::Ref* sender) {
    // A second tap on "buy" arrives while the popup slides out: it must not open a second store.
    if (getIsAnimating()) return;
    auto* button = dynamic_cast<qe::MenuItem*>(sender);
    if (!button) return;
    pressedTag_ = button->getTag();
    if (pressedTag_ == 0) {
        // The factory answers null when no store is registered; this popup then still closes.
        if (BasePopup* store = PopupFactory::create(kStorePopupName)) store->show();
    }
    hide();
}
