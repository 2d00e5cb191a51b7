/*
 * Shows a reward on a panel that slides in from the left and leaves to the right. The reward must
 * be set before loadPopup runs, because the icons are chosen and placed there once. Positive
 * amounts become icons in a row, and only without them is the rewarded item tried. A tap on the
 * screen-wide menu item ends in hide().
 */
#include "Classes/Popup/RewardPopup.h"

#include <utility>
#include <vector>

#include "Classes/Object/RewardObject.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Popup/RewardIcon.h"
#include "Classes/SpriteHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const qe::Size kPanelSize(238, 150);
constexpr float kIconY = 65;
const qe::Vec2 kItemIconPosition(120, 55);

// Where the icons of the amounts present stand: three share the panel, two sit apart, one is
// in the middle.
std::vector<float> iconColumns(size_t count) {
    // The list has exactly one x per icon, which lets loadPopup index it with the same counter as
    // the amounts. A fourth kind of amount would need its own case here, or that indexing would
    // run past an empty list.
    switch (count) {
        case 3: return {48, 120, 191};
        case 2: return {77, 159};
        case 1: return {120};
        default: return {};
    }
}
}  // namespace

RewardPopup::~RewardPopup() { qe::releaseAndNull(rewardObject_); }

bool RewardPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_LEFT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    return true;
}

// The popup keeps its own reference to the reward, which the destructor gives back.
void RewardPopup::setRewardObject(RewardObject* reward) { qe::assignRetained(rewardObject_, reward); }

void RewardPopup::loadPopup() {
    qe::Node* panel = PopupLayout::createPanel(kPanelSize);
    addChild(panel, 0);
    qe::Sprite* title = SpriteHelper::create("popup/reward_title.png");
    title->setPosition(qe::Vec2(119, 119));
    panel->addChild(title, 1);
    qe::LabelTTF* earned = PopupLayout::createLabel(PopupLayout::text("earn_text"), 16, qe::Color3B(255, 255, 255));
    earned->setPosition(qe::Vec2(145, 19));
    title->addChild(earned);

    // The whole visible area is the close button.
    qe::MenuItem* anywhere = qe::MenuItem::create([this](qe::Ref* sender) { buttonPressed(sender); });
    anywhere->setContentSize(qe::Director::getInstance()->getVisibleSize());
    // The panel is centred on the visible area, so an item of that area's size placed at the
    // panel's middle covers it fully.
    anywhere->setPosition(qe::Vec2(kPanelSize.width / 2, kPanelSize.height / 2));
    TouchesMenu* menu = TouchesMenu::createWithItem(anywhere);
    menu->setPosition(qe::Vec2());
    panel->addChild(menu);

    // Without a reward the title and the closing item are already in place, so the popup can still
    // be dismissed.
    if (!rewardObject_) return;
    std::vector<std::pair<RewardIcon::Kind, int>> amounts;
    // Zero and negative amounts are left out and the rest close up: 0 gems, 50 coins and 10
    // experience give coins at x = 77 and experience at x = 159.
    if (rewardObject_->getGem() > 0) amounts.emplace_back(RewardIcon::GEMS, rewardObject_->getGem());
    if (rewardObject_->getCoin() > 0) amounts.emplace_back(RewardIcon::COINS, rewardObject_->getCoin());
    if (rewardObject_->getExp() > 0) amounts.emplace_back(RewardIcon::EXPERIENCE, rewardObject_->getExp());
    if (amounts.empty()) {
        if (qe::Node* item = RewardIcon::createForItem(rewardObject_)) {
            item->setPosition(kItemIconPosition);
            panel->addChild(item, 2);
        }
        return;
    }
    const std::vector<float> columns = iconColumns(amounts.size());
    for (size_t i = 0; i < amounts.size(); ++i) {
        qe::Node* icon = RewardIcon::create(amounts[i].first, amounts[i].second);
        icon->setPosition(qe::Vec2(columns[i], kIconY));
        panel->addChild(icon, 2);
    }
}

void RewardPopup::buttonPressed(qe::Ref*) { hide(); }
