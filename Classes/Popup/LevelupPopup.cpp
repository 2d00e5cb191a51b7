/*
 * Builds the level-up card from two sources: the reward handed over through setRewardObject() and
 * the level in the player's profile. loadPopup() reads both once, so a reward set afterwards does
 * not change the card. createBonusIcon() reduces the reward to a single icon, and without a reward
 * the card simply has none. The OK button's callback goes through buttonPressed(), which hides the
 * popup.
 */
#include "Classes/Popup/LevelupPopup.h"

#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Popup/RewardIcon.h"
#include "Classes/SpriteHelper.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const qe::Size kPanelSize(238, 220);
constexpr float kGlowDegreesPerSecond = 30;
const qe::Vec2 kBonusPosition(39, 90);
}  // namespace

LevelupPopup::~LevelupPopup() { qe::releaseAndNull(rewardObject_); }

bool LevelupPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_LEFT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    return true;
}

// The popup holds its own reference to the reward until another one replaces it or the destructor
// gives it up.
void LevelupPopup::setRewardObject(RewardObject* reward) { qe::assignRetained(rewardObject_, reward); }

void LevelupPopup::loadPopup() {
    background_ = PopupLayout::createPanel(kPanelSize);
    addChild(background_, 0);
    qe::Sprite* glow = SpriteHelper::create("popup/lvup_glow.png");
    glow->setPosition(qe::Vec2(118, 218));
    // Each repetition turns the glow 30 degrees further in one second, so a full circle takes 12
    // seconds and the motion has no visible seam.
    glow->runAction(qe::RepeatForever::create(qe::RotateBy::create(1, kGlowDegreesPerSecond)));
    background_->addChild(glow);
    qe::Sprite* icon = SpriteHelper::create("popup/lvup_icon.png");
    icon->setPosition(qe::Vec2(109, 202));
    background_->addChild(icon);

    okButton_ = PopupLayout::createButtonWith(
        "popup/okbtn.png", 0,
        [](qe::Node* face, bool pressed) {
            qe::LabelTTF* ok =
                PopupLayout::createLabel(PopupLayout::text("ok_text"), 22,
                                         pressed ? PopupLayout::kPressedTextColor : qe::Color3B(255, 255, 255));
            const qe::Size& size = face->getContentSize();
            ok->setPosition(qe::Vec2(size.width / 2, size.height / 2));
            face->addChild(ok, 2);
        },
        [this](qe::Ref* sender) { buttonPressed(sender); });
    okButton_->setPosition(qe::Vec2(119, 31));
    TouchesMenu* menu = TouchesMenu::createWithItem(okButton_);
    menu->setPosition(qe::Vec2());
    background_->addChild(menu);

    qe::LabelTTF* rewards = PopupLayout::createLabel(PopupLayout::text("reward_text"), 12, qe::Color3B(219, 83, 172));
    rewards->setPosition(qe::Vec2(39, 128));
    background_->addChild(rewards, 2);
    // The level is the profile's at the time of loading, so it must already have been raised when
    // the card is shown.
    const std::string reached =
        RewardIcon::formatWithNumber(PopupLayout::text("reach_level_text"), PlayerProfile::shareInstance()->getLevel());
    qe::LabelTTF* level = PopupLayout::createLabel(reached, 12, qe::Color3B(122, 122, 122));
    level->setPosition(qe::Vec2(147, 90));
    background_->addChild(level, 2);

    if (qe::Node* bonus = createBonusIcon()) {
        bonus->setPosition(kBonusPosition);
        background_->addChild(bonus, 2);
    }
}

qe::Node* LevelupPopup::createBonusIcon() const {
    if (!rewardObject_) return nullptr;
    // The first amount found wins and the rest are not shown: a reward of 5 gems and 100 coins
    // gives a gem icon with 5. Only when gems, coins and experience are all below 1 is the reward
    // drawn as an item.
    if (rewardObject_->getGem() > 0) return RewardIcon::create(RewardIcon::GEMS, rewardObject_->getGem());
    if (rewardObject_->getCoin() >= 1) return RewardIcon::create(RewardIcon::COINS, rewardObject_->getCoin());
    if (rewardObject_->getExp() >= 1) return RewardIcon::create(RewardIcon::EXPERIENCE, rewardObject_->getExp());
    return RewardIcon::createForItem(rewardObject_);
}

void LevelupPopup::buttonPressed(qe::Ref* sender) {
    if (sender == okButton_) hide();
}
