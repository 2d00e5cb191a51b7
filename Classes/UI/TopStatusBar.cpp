/*
 * Shows the player's level, experience, coins, gems and energy, and runs the recovery of energy
 * over time. Values reach the labels through profileUpdate(), which init() calls once and the
 * player status notification calls afterwards; the children are found by tag. Energy from recovery
 * and from refills takes one path: grantEnergy() posts a reward instead of changing the profile.
 * The bar also opens the popups for rewards, level-ups, the store, settings and refills, and
 * collects the price when a refill popup closes. update() must run for energy to recover, so
 * recovery is checked only while the bar is on stage.
 */
#include "Classes/UI/TopStatusBar.h"

#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/EnergyRefillPopup.h"
#include "Classes/Popup/LevelupPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/Popup/RewardPopup.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
// Used both to address the energy rewards posted here and to pick out the rewards worth a popup,
// so the two uses must stay the same.
const char* const kProfileID = "myProfile";
const char* const kClickSound = "sound/sfx/generic_click.mp3";
const char* const kValueFont = "fonts/Verdana.ttf";
const qe::Color3B kWhite(255, 255, 255);
const qe::Color3B kEnergyColor(199, 114, 0);
// The level number is centred in a slot of this width starting at x 23, on the badge.
constexpr float kLevelSlotX = 23;
constexpr float kLevelSlotWidth = 24;
constexpr float kLevelY = 18;

qe::Sprite* placedSprite(qe::Node* parent, const char* image, const qe::Vec2& position) {
    qe::Sprite* sprite = SpriteHelper::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// Starts empty; the tag is how profileUpdate() and update() find the label again.
qe::LabelTTF* placedLabel(qe::Node* parent, float size, const qe::Color3B& color, const qe::Vec2& position, int tag) {
    qe::LabelTTF* label = qe::LabelTTF::create("", kValueFont, size);
    label->setColor(color);
    label->setPosition(position);
    parent->addChild(label, 0, tag);
    return label;
}

// The rate chooses the direction: (1, 0) fills from left to right and (0, 1) from the bottom up,
// both starting at the midpoint (0, 0).
qe::ProgressTimer* placedBar(qe::Node* parent, const char* image, const qe::Vec2& position, const qe::Vec2& rate,
                             int tag) {
    qe::ProgressTimer* bar = qe::ProgressTimer::create(SpriteHelper::create(image));
    bar->setType(qe::ProgressTimer::Type::BAR);
    bar->setMidpoint(qe::Vec2(0, 0));
    bar->setBarChangeRate(rate);
    bar->setPosition(position);
    parent->addChild(bar, 0, tag);
    return bar;
}

qe::MenuItemSprite* button(const char* normal, const char* selected, const qe::Vec2& position,
                           qe::MenuItem::Callback callback) {
    qe::MenuItemSprite* item =
        qe::MenuItemSprite::create(SpriteHelper::create(normal), SpriteHelper::create(selected), std::move(callback));
    item->setPosition(position);
    return item;
}
}  // namespace

TopStatusBar* TopStatusBar::create() {
    auto* bar = new TopStatusBar();
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

// Takes back the observers added in init(), so that no notification is delivered to a deleted bar.
TopStatusBar::~TopStatusBar() { qe::NotificationCenter::getInstance()->removeAllObservers(this); }

bool TopStatusBar::init() {
    if (!qe::Layer::init()) return false;
    setContentSize(qe::Size(qe::Director::getInstance()->getWinSize().width, kHeight));
    setAnchorPoint(qe::Vec2(0, 0));
    // The children must exist before the observers are added and before the first profileUpdate(),
    // because the handlers use the result of getChildByTag() without checking for null.
    buildChildren();
    enable_ = true;
    qe::NotificationCenter* center = qe::NotificationCenter::getInstance();
    center->addObserver(this, &TopStatusBar::profileUpdate, PLAYER_STATUS_UPDATE_NOTIFICATION);
    center->addObserver(this, &TopStatusBar::onLevelup, PLAYER_LEVEL_UP_NOTIFICATION);
    center->addObserver(this, &TopStatusBar::onRewardReceive, REWARD_NOTIFICATION);
    center->addObserver(this, &TopStatusBar::popupDidDisappear, POPUP_DID_DISAPPEAR);
    // Fills the labels at once; otherwise they would stay empty until the next status
    // notification.
    profileUpdate(PlayerProfile::shareInstance());
    return true;
}

void TopStatusBar::buildChildren() {
    placedSprite(this, "topbar/main_bar.png", qe::Vec2(181, 35));
    const qe::Vec2 level(26, 25);
    placedSprite(this, "topbar/lv_bar.png", level);
    // Drawing follows the order of adding: the fill goes over the empty gauge and under its top
    // picture. It grows upwards as experience is gained.
    placedBar(this, "topbar/lv_bar_fill.png", level, qe::Vec2(0, 1), TAG_EXP_BAR);
    placedSprite(this, "topbar/lv_bar_top.png", level);
    placedSprite(this, "topbar/lv_icon.png", qe::Vec2(14, 24));
    qe::LabelAtlas* number = qe::LabelAtlas::create("", "topbar/lv_number.png", 12, 16, '0');
    // With the anchor in the lower left corner, the position set in profileUpdate() is the corner
    // of the digits and not their middle.
    number->setAnchorPoint(qe::Vec2(0, 0));
    addChild(number, 0, TAG_LEVEL_LABEL);

    // Order of the items as the menu holds them: the "+" buttons, settings, then the three boxes.
    qe::MenuItemSprite* settings = button("general/setting_button_00.png", "general/setting_button_01.png",
                                          qe::Vec2(310, 35), [this](qe::Ref*) { settingBtnPressed(); });
    settings->setScale(0.8f);
    // The three boxes use one picture for both states and call the same handlers as the buttons
    // beside them, so a tap on the value works like a tap on its "+".
    TouchesMenu* menu = TouchesMenu::create(
        button("topbar/add_00.png", "topbar/add_01.png", qe::Vec2(127, 33), [this](qe::Ref*) { coinAddPressed(); }),
        button("topbar/add_00.png", "topbar/add_01.png", qe::Vec2(219, 33), [this](qe::Ref*) { gemAddPressed(); }),
        settings,
        button("topbar/data_bar.png", "topbar/data_bar.png", qe::Vec2(90, 33), [this](qe::Ref*) { coinAddPressed(); }),
        button("topbar/data_bar.png", "topbar/data_bar.png", qe::Vec2(182, 33), [this](qe::Ref*) { gemAddPressed(); }),
        button("topbar/data_bar.png", "topbar/data_bar.png", qe::Vec2(269, 33),
               [this](qe::Ref*) { energyAddPressed(); }));
    menu->setPosition(qe::Vec2(0, 0));
    addChild(menu);

    // Added after the menu, so the icons, values and the energy gauge are drawn on top of the
    // boxes.
    placedSprite(this, "general/coins_icon.png", qe::Vec2(64, 33));
    placedLabel(this, 10, kWhite, qe::Vec2(98, 33), TAG_COIN_LABEL);
    placedSprite(this, "general/gem_icon.png", qe::Vec2(156, 33));
    placedLabel(this, 10, kWhite, qe::Vec2(190, 33), TAG_GEM_LABEL);
    placedBar(this, "topbar/ep_bar.png", qe::Vec2(269, 33), qe::Vec2(1, 0), TAG_ENERGY_BAR);
    placedSprite(this, "general/energy_icon.png", qe::Vec2(241, 33));
    placedLabel(this, 10, kEnergyColor, qe::Vec2(272, 33), TAG_ENERGY_LABEL);
    placedLabel(this, 9, qe::Color3B(0, 0, 0), qe::Vec2(272, 43), TAG_ENERGY_COUNTDOWN);
}

// Starts the recovery check along with the bar's time on stage; onExit() stops it.
void TopStatusBar::onEnter() {
    qe::Layer::onEnter();
    scheduleUpdate();
}

void TopStatusBar::onExit() {
    unscheduleUpdate();
    qe::Layer::onExit();
}

// --- buttons

void TopStatusBar::coinAddPressed() {
    // The enable flag only blocks the buttons; labels, notifications and energy recovery go on
    // without it.
    if (getEnable()) openStore();
}

void TopStatusBar::gemAddPressed() {
    if (getEnable()) openStore();
}

void TopStatusBar::openStore() {
    // The popup is made by name, and a null result simply opens nothing.
    if (BasePopup* store = PopupFactory::create(kStorePopupName)) store->show();
}

void TopStatusBar::energyAddPressed() {
    if (!getEnable()) return;
    // With full energy the tap does nothing. Otherwise the popup is only shown here; the player's
    // answer arrives later in popupDidDisappear().
    if (PlayerProfile::shareInstance()->getEnergy() <= kMaxEnergy - 1) EnergyRefillPopup::create()->show();
}

void TopStatusBar::settingBtnPressed() {
    if (!getEnable()) return;
    SoundManager::getInstance()->playEffect(kClickSound);
    if (BasePopup* settings = PopupFactory::create(kSettingPopupName)) settings->show();
}

// --- notifications

void TopStatusBar::profileUpdate(qe::Ref* object) {
    auto* profile = qe::as<PlayerProfile>(object);
    // An object that is not a player profile is ignored, and the bar keeps its last values.
    if (!profile) return;
    static_cast<qe::LabelTTF*>(getChildByTag(TAG_COIN_LABEL))->setString(std::to_string(profile->getCoin()));
    static_cast<qe::LabelTTF*>(getChildByTag(TAG_GEM_LABEL))->setString(std::to_string(profile->getGem()));
    static_cast<qe::LabelTTF*>(getChildByTag(TAG_ENERGY_LABEL))
        ->setString(qe::stringWithFormat("%d/%d", profile->getEnergy(), kMaxEnergy));
    // The cast to float comes before the division; with whole numbers any energy below the maximum
    // would give 0.
    static_cast<qe::ProgressTimer*>(getChildByTag(TAG_ENERGY_BAR))
        ->setPercentage(static_cast<float>(profile->getEnergy()) / kMaxEnergy * 100);
    const int required = profile->getRequireExp();
    // A level that needs nothing more (the last one) shows a full gauge rather than a division by zero.
    const float expPercent = required > 0 ? static_cast<float>(profile->getExp()) / required * 100 : 100;
    static_cast<qe::ProgressTimer*>(getChildByTag(TAG_EXP_BAR))->setPercentage(expPercent);
    auto* level = static_cast<qe::LabelAtlas*>(getChildByTag(TAG_LEVEL_LABEL));
    level->setString(std::to_string(profile->getLevel()));
    // Three digits are wider than the slot: they are drawn smaller, still centred, so the level
    // stays on its badge.
    const qe::Size digits = level->getContentSize();
    // With digits 12 wide, "100" measures 36 and is scaled by 24 / 36, about 0.67, which fills the
    // slot exactly.
    const float scale = digits.width > kLevelSlotWidth ? kLevelSlotWidth / digits.width : 1.0f;
    level->setScale(scale);
    // Half of the unused width and half of the lost height are added to keep the number centred. A
    // single digit 12 wide starts at 23 + (24 - 12) / 2 = 29; three digits start at 23 and, being
    // 16 high, are raised by about 2.7.
    level->setPosition(qe::Vec2(kLevelSlotX + (kLevelSlotWidth - digits.width * scale) * 0.5f,
                                kLevelY + digits.height * (1 - scale) * 0.5f));
}

void TopStatusBar::onRewardReceive(qe::Ref* object) {
    auto* reward = qe::as<RewardObject>(object);
    // Only what the player's profile credits is shown to the player; energy comes from recovery
    // and refills, which the bar itself shows.
    if (!reward || reward->getTargetProfileID() != kProfileID || reward->getEnergy() != 0) return;
    RewardPopup* popup = RewardPopup::create();
    popup->setRewardObject(reward);
    BasePopup* front = PopupManager::getFrontIDLE();
    // Over the connecting popup it would be hidden together with it: it waits in the queue.
    if (!front || dynamic_cast<ConnectingPopup*>(front))
        popup->show();
    else
        front->showInternalPopup(popup);
}

// Level-ups have a notification and a popup of their own and go straight to show(), whatever popup
// is in front.
void TopStatusBar::onLevelup(qe::Ref* object) {
    auto* reward = qe::as<RewardObject>(object);
    if (!reward) return;
    LevelupPopup* popup = LevelupPopup::create();
    popup->setRewardObject(reward);
    popup->show();
}

void TopStatusBar::popupDidDisappear(qe::Ref* object) {
    auto* refill = qe::as<EnergyRefillPopup>(object);
    // The notification comes for other popups too. Only a refill popup closed with pressed tag 0
    // leads to the purchase.
    if (!refill || refill->getPressedTag() != 0) return;
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // Checked before anything is taken, so the gems cannot fall below zero. A player with exactly
    // the price can still buy and is left with 0.
    if (profile->getGem() < kRefillPriceGems) {
        NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM)->show();
        return;
    }
    // The price is taken first and the energy granted after it, so observers of the reward find
    // the gems already reduced.
    profile->setGem(profile->getGem() - kRefillPriceGems);
    grantEnergy(kRefillEnergy);
}

// Changes no energy itself; the points travel in a reward addressed to the player's profile. Both
// the refill and the recovery go through here.
void TopStatusBar::grantEnergy(int points) {
    RewardObject* reward = RewardObject::createWithID(kProfileID);
    reward->setEnergy(points);
    qe::NotificationCenter::getInstance()->postNotification(REWARD_NOTIFICATION, reward);
}

// --- energy recovery

void TopStatusBar::update(float) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    auto* countdown = static_cast<qe::LabelTTF*>(getChildByTag(TAG_ENERGY_COUNTDOWN));
    // At or above the maximum nothing recovers. A start time of 0 means that no interval is
    // running; the inner test makes sure it is cleared and saved once, not on every frame.
    if (profile->getEnergy() > kMaxEnergy - 1) {
        if (profile->getEnergyRecoverStartTime() != 0) {
            profile->setEnergyRecoverStartTime(0);
            profile->saveChanges();
        }
        countdown->setString("");
        return;
    }
    const long long now = static_cast<long long>(qe::Clock::nowSeconds());
    // Energy has dropped below the maximum with no interval running, so one starts now and is
    // saved. The countdown text first appears on the next update.
    if (profile->getEnergyRecoverStartTime() == 0) {
        profile->setEnergyRecoverStartTime(now);
        profile->saveChanges();
        return;
    }
    const long long elapsed = now - profile->getEnergyRecoverStartTime();
    // True from the moment a full interval has passed, since whole seconds are compared.
    if (elapsed > kRecoverySeconds - 1) {
        // One point per check however long the absence; the next one needs a full interval.
        profile->setEnergyRecoverStartTime(now);
        grantEnergy(1);
    }
    // After a long absence the interval is long over: the countdown reads "00:00", not a negative time.
    const int remaining = static_cast<int>(std::max(0LL, kRecoverySeconds - elapsed));
    // Minutes and seconds with two digits each: 125 seconds remaining read "02:05".
    countdown->setString(qe::stringWithFormat("%.2d:%.2d", (remaining / 60) % 60, remaining % 60));
}
