/*
 * Shows the start card of the gacha, with a greeting, a start button carrying the price, and a
 * button that leads to the prize list. Both buttons report to buttonPressed, which tells them
 * apart by tag. Start only hides this popup, with no draw or payment made here; the other button
 * opens a GachaDetailPopup on top.
 */
#include "Classes/Popup/GachaStartPopup.h"

#include "Classes/Popup/GachaDetailPopup.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Scene/GachaMachine.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const qe::Color3B kGrey(100, 100, 100);
// Deep purple, to read on the light lavender band at the top of the card.
const qe::Color3B kTitleColour(106, 63, 168);
const qe::Color3B kPriceColour(242, 199, 154);
// The greeting is wrapped inside the card's white middle.
constexpr float kGreetingWidth = 230;
}  // namespace

bool GachaStartPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_LEFT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    return true;
}

void GachaStartPopup::loadPopup() {
    // The card is the parent of what follows, so later positions count from its lower left corner,
    // not from the screen's.
    qe::Sprite* card = SpriteHelper::create("minigame/gacha/fashion_fotune_start_page.png");
    card->setPosition(ScreenPosition::visibleCenter());
    addChild(card);

    qe::LabelTTF* title = PopupLayout::createLabel(PopupLayout::text("gacha_title_text"), 20, kTitleColour);
    title->setPosition(qe::Vec2(145, 374));
    card->addChild(title);

    qe::LabelTTF* greeting = PopupLayout::createMessageLabel(PopupLayout::text("draw_item_text"), 13, kGreetingWidth);
    // Replaces the colour createMessageLabel gave the label.
    greeting->setColor(kGrey);
    greeting->setPosition(qe::Vec2(140, 134));
    card->addChild(greeting);

    auto pressed = [this](qe::Ref* sender) { buttonPressed(sender); };
    const std::string caption = PopupLayout::text("start_text");
    // The face builder holds `caption` by reference, so it must run before loadPopup returns. Its
    // flag picks the caption colour, while price and gem look the same in both states.
    qe::MenuItemSprite* start = PopupLayout::createButtonWith(
        "minigame/gacha/fashion_fotune_start.png", kStartTag,
        [&caption](qe::Node* face, bool isPressed) {
            qe::LabelTTF* text = PopupLayout::createLabel(
                caption, 17, isPressed ? PopupLayout::kPressedTextColor : qe::Color3B(255, 255, 255));
            text->setPosition(qe::Vec2(49, 16));
            face->addChild(text);
            // Taken from GachaMachine::kPrice, so the card follows a change of the price. It
            // stands 34 - 16 = 18 points above the caption.
            qe::LabelTTF* price = qe::LabelTTF::create(std::to_string(GachaMachine::kPrice), "fonts/Futura.ttf", 14);
            price->setColor(kPriceColour);
            price->setPosition(qe::Vec2(56, 34));
            face->addChild(price);
            qe::Sprite* gem = SpriteHelper::create("general/gem_icon.png");
            gem->setPosition(qe::Vec2(20, 34));
            face->addChild(gem);
        },
        pressed);
    start->setPosition(qe::Vec2(142, 53));

    qe::MenuItemSprite* rewards =
        qe::MenuItemSprite::create(SpriteHelper::create("minigame/gacha/fashion_fotune_see_reward_00.png"),
                                   SpriteHelper::create("minigame/gacha/fashion_fotune_see_reward_01.png"), pressed);
    // This button is made without createButtonWith, so its tag has to be set by hand;
    // buttonPressed relies on it differing from kStartTag.
    rewards->setTag(kRewardsTag);
    rewards->setPosition(qe::Vec2(219, 245));

    TouchesMenu* menu = TouchesMenu::create(start, rewards);
    menu->setPosition(qe::Vec2());
    card->addChild(menu);
}

void GachaStartPopup::buttonPressed(qe::Ref* sender) {
    // A tap during the slide-out must neither close it twice nor open the prizes over nothing.
    if (getIsAnimating()) return;
    auto* button = dynamic_cast<qe::MenuItem*>(sender);
    // A sender that is not a menu item has no tag to read, so it is ignored and the popup stays
    // open.
    if (!button) return;
    if (button->getTag() == kStartTag) {
        hide();
        return;
    }
    // Reached by any tag other than kStartTag. If the prize popup cannot be made, nothing happens
    // and this one stays up.
    if (GachaDetailPopup* prizes = GachaDetailPopup::create()) showInternalPopup(prizes);
}
