/*
 * Shows a picture of a full energy bar with a price button and a refusal button, and remembers
 * which was pressed. Both buttons share one handler and differ by their tag. The handler stores
 * the tag and then hides, so the answer can be read once the popup is gone.
 */
#include "Classes/Popup/EnergyRefillPopup.h"

#include "Classes/Popup/PopupLayout.h"
#include "Classes/SpriteHelper.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
// The energy strip as the status bar shows it when full.
const qe::Color3B kEnergyTextColor(199, 114, 0);
// Fixed text: it does not follow a change of the energy limit.
constexpr const char* kFullEnergyText = "5/5";
}  // namespace

bool EnergyRefillPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_LEFT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    // The stored tag starts at 0, the value of the refill button, so a close by the back key would
    // look like a purchase.
    setClosableByBackKey(false);
    pressedTag_ = 0;
    return true;
}

void EnergyRefillPopup::loadPopup() {
    qe::Node* panel = PopupLayout::createPanel(PopupLayout::kSmallPanelSize);
    addChild(panel);
    // What the refill gives, drawn full whatever the player's energy is now.
    for (const char* image : {"topbar/data_bar.png", "topbar/ep_bar.png"}) {
        // Both images share one centre, and the later one is drawn over the earlier, so their
        // order matters.
        qe::Sprite* strip = SpriteHelper::create(image);
        strip->setPosition(PopupLayout::kMessagePosition);
        panel->addChild(strip);
    }
    qe::Sprite* icon = SpriteHelper::create("general/energy_icon.png");
    icon->setPosition(qe::Vec2(70, 76));
    panel->addChild(icon);
    qe::LabelTTF* amount = qe::LabelTTF::create(kFullEnergyText, "fonts/Verdana.ttf", 10);
    amount->setColor(kEnergyTextColor);
    amount->setPosition(PopupLayout::kMessagePosition);
    panel->addChild(amount);

    auto pressed = [this](qe::Ref* sender) { buttonPressed(sender); };
    // Inside the face builder `pressed` is the state of the face being drawn; the outer `pressed`,
    // passed last, is the tap handler.
    qe::MenuItemSprite* refill = PopupLayout::createButtonWith(
        PopupLayout::kConfirmButtonImage, 0,
        [](qe::Node* face, bool pressed) {
            qe::Sprite* gem = SpriteHelper::create("general/gem_icon.png");
            gem->setPosition(qe::Vec2(16, 10));
            gem->setScale(0.8f);
            face->addChild(gem);
            // The label is made from kRefillPriceGems, so the price shown follows the constant.
            qe::LabelTTF* price = PopupLayout::createLabel(
                std::to_string(kRefillPriceGems), PopupLayout::kButtonFontSize, PopupLayout::buttonTextColor(pressed));
            price->setPosition(qe::Vec2(36, 10));
            face->addChild(price);
        },
        pressed);
    refill->setPosition(PopupLayout::kConfirmButtonPosition);
    qe::MenuItemSprite* no =
        PopupLayout::createButton(PopupLayout::kRefuseButtonImage, PopupLayout::text("no_text"), 1, pressed);
    no->setPosition(PopupLayout::kRefuseButtonPosition);
    TouchesMenu* menu = TouchesMenu::create(refill, no);
    menu->setPosition(qe::Vec2());
    panel->addChild(menu);
}

void EnergyRefillPopup::buttonPressed(qe::Ref* sender) {
    // Without this, a tap on "no" during the slide-out could turn a stored 0 into 1.
    if (getIsAnimating()) return;
    if (auto* button = dynamic_cast<qe::MenuItemSprite*>(sender)) pressedTag_ = button->getTag();
    hide();
}
