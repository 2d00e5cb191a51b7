/*
 * Runs the gacha screen, where a pull of the lever settles the prize first and the reel then only
 * plays it out. handlePressed draws and pays, puts the prize's icon where the reel will stop, and
 * startShow sets lever, lamps and reel going. Each finished scroll step returns through
 * scrollViewDidStopScroll, which starts the next one until stopReel shows the prize. spinState_
 * keeps the lever and the exit shut meanwhile. The order of reelIcons_ is the order on the reel,
 * so every change to it must be followed by stackIcons.
 */
#include "Classes/Scene/GachaScene.h"

#include <cmath>
#include <deque>

#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/CustomNodes/ScissorNode.h"
#include "Classes/Database/DBCurrencyItem.h"
#include "Classes/Database/DBGachaItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/GachaStartPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/Popup/RewardPopup.h"
#include "Classes/Scene/GachaMachine.h"
#include "Classes/Scene/TownScreen.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/GachaItemIcon.h"
#include "Classes/UI/TopStatusBar.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/LoadingScene/LoadingSceneHelper.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kProfileID = "myProfile";
const char* const kStickSound = "sound/sfx/MachineStick.mp3";
const char* const kSpinningLoop = "sound/sfx/pinball_slot_spinning_loop.mp3";
const char* const kWinSound = "sound/sfx/pinball_slot_win.mp3";
const char* const kLitStar = "minigame/gacha/lucky_draw_machine_star_l_01.png";
const char* const kUnlitStar = "minigame/gacha/lucky_draw_machine_star_l_00.png";
// The picture every prize icon is as large as, for the window of a machine without contents.
const qe::Size kIconSize(75, 80);

// Lamp i of a side stands at kLampY[i], so the chase, which counts i upwards, moves 24 units
// towards smaller y at each tick.
constexpr float kLampX[2] = {32, 290};
constexpr float kLampY[4] = {376, 352, 328, 304};
const qe::Vec2 kReelPosition(124, 280);
// Origin and size serve both the lever's clipping node and its touch area, which keeps the two
// aligned when either value changes.
const qe::Vec2 kPullAreaOrigin(102, 90);
const qe::Size kPullAreaSize(170, 148);
constexpr float kHandlePullDegrees = 45;
constexpr float kHandleEaseRate = 0.4f;

void postStatusUpdate(PlayerProfile* profile) {
    qe::NotificationCenter::getInstance()->postNotification(PLAYER_STATUS_UPDATE_NOTIFICATION, profile);
}

qe::Sprite* placedSprite(qe::Node* parent, const char* image, const qe::Vec2& position) {
    qe::Sprite* sprite = SpriteHelper::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}
}  // namespace

qe::Scene* GachaScene::scene() {
    LoadingSceneHelper* scene = LoadingSceneHelper::create();
    // If the layer cannot be built the caller still gets a scene, only without the gacha in it.
    if (GachaScene* gacha = create()) scene->addChild(gacha);
    return scene;
}

GachaScene* GachaScene::create() {
    return createWithGachaItems(DBManager::shareInstance()->loadGachaItemWithGachaID(0));
}

GachaScene* GachaScene::createWithGachaItems(qe::Array* rows) {
    auto* gacha = new GachaScene();
    // Only a failing Layer::init ends up here. A null or broken list of rows still makes a scene,
    // which then reports the machine as out of order.
    if (!gacha->initWithGachaItems(rows)) {
        gacha->release();
        return nullptr;
    }
    gacha->autorelease();
    return gacha;
}

GachaScene::GachaScene()
    : reelIcons_(qe::Array::create()), leftLights_(qe::Array::create()), rightLights_(qe::Array::create()) {
    // create() returns autoreleased arrays; these references keep them until the destructor
    // releases them.
    reelIcons_->retain();
    leftLights_->retain();
    rightLights_->retain();
}

GachaScene::~GachaScene() {
    // Leaves the notification centre no callback into a destroyed scene.
    qe::NotificationCenter::getInstance()->removeAllObservers(this);
    qe::releaseAndNull(reelIcons_);
    qe::releaseAndNull(leftLights_);
    qe::releaseAndNull(rightLights_);
    qe::releaseAndNull(avatar_);
    qe::releaseAndNull(prize_);
}

bool GachaScene::initWithGachaItems(qe::Array* rows) {
    if (!qe::Layer::init()) return false;
    // Must exist before buildMachine, which ends by filling the reel from the shuffled contents.
    machine_ = std::make_unique<GachaMachine>(rows);

    qe::Sprite* background = SpriteHelper::create("scene_bg/fashion_fotune_bg_v2.png");
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background);
    buildMachine(background);

    topBar_ = TownScreen::addTopStatusBar(this, 3);
    qe::assignRetained(
        avatar_, TownScreen::addEquippedAvatar(this, ScreenPosition::visibleCenter() - qe::Vec2(100, 50), 0.7f, 1));

    TownScreen::addBackButton(this, 2, [this] { exitPressed(nullptr); });

    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    // The notification is not tied to one scroll view, so the handler itself checks that it came
    // from the reel.
    centre->addObserver(this, &GachaScene::scrollViewDidStopScroll, CCSCROLL_STOP_ANIMATION_NOTIFICATION);
    centre->addObserver(this, &GachaScene::popupDidDisappear, POPUP_DID_DISAPPEAR);
    return true;
}

// Every part of the machine is placed in the background's frame, so it keeps its place on the
// picture whatever the screen's height.
void GachaScene::buildMachine(qe::Node* background) {
    placedSprite(background, "minigame/gacha/lucky_draw_machine.png", qe::Vec2(163, 326));

    // Only the lamp the chase is at is lit on each side.
    for (int side = 0; side < 2; ++side) {
        qe::Array* lit = side == 0 ? leftLights_ : rightLights_;
        // Unlit stars lie under the lit ones at the same points, so hiding a lit star shows the
        // unlit one and no picture has to be swapped.
        for (int i = 0; i < 4; ++i) placedSprite(background, kUnlitStar, qe::Vec2(kLampX[side], kLampY[i]));
        for (int i = 0; i < 4; ++i) {
            qe::Sprite* lamp = placedSprite(background, kLitStar, qe::Vec2(kLampX[side], kLampY[i]));
            // Agrees with the light indexes set to 0 below; repeatStarLight hides only the lamp at
            // the current index, so another lamp lit here would stay lit until the chase had
            // passed it.
            lamp->setVisible(i == 0);
            lit->addObject(lamp);
        }
    }
    placedSprite(background, "minigame/gacha/lucky_draw_machine_title_00.png", qe::Vec2(162, 411));
    // Covers the unlit title at the same point; toggling its visibility makes the title blink.
    titleLit_ = placedSprite(background, "minigame/gacha/lucky_draw_machine_title_01.png", qe::Vec2(162, 411));
    glow_ = placedSprite(background, "minigame/gacha/lucky_draw_machine_glow.png", qe::Vec2(159.5f, 421.5f));
    leftLightIndex_ = rightLightIndex_ = 0;
    // Seconds between lamp ticks while the machine rests; startShow shortens it to 0.05 and
    // stopReel restores it.
    lightDelay_ = 1.0f;

    placedSprite(background, "minigame/gacha/machine_shadow.png", qe::Vec2(142, 80));
    placedSprite(background, "minigame/gacha/fashion_fotune_contrl_bottom.png", qe::Vec2(142, 88));
    ScissorNode* leverSlot = ScissorNode::create();
    leverSlot->setAnchorPoint(qe::Vec2(0, 0));
    leverSlot->setContentSize(kPullAreaSize);
    leverSlot->setPosition(kPullAreaOrigin);
    background->addChild(leverSlot);
    handle_ = SpriteHelper::create("minigame/gacha/fashion_fotune_contrl_middle.png");
    // The anchor is the point the handle turns about in startShow: on its bottom edge, about a
    // third of its width from the left.
    handle_->setAnchorPoint(qe::Vec2(0.334f, 0));
    // Relative to the slot: (21, 0) here is (123, 90) on the background, since the slot starts at
    // (102, 90).
    handle_->setPosition(qe::Vec2(21, 0));
    leverSlot->addChild(handle_);

    // The pull area lies on the lever in the same frame, so a tap on the lever always pulls it.
    qe::MenuItem* pull = qe::MenuItem::create(this, &GachaScene::handlePressed);
    pull->setContentSize(kPullAreaSize);
    pull->setAnchorPoint(qe::Vec2(0, 0));
    pull->setPosition(kPullAreaOrigin);
    TouchesMenu* pullMenu = TouchesMenu::createWithItem(pull);
    // With the menu at zero, the pull item's position counts in the background's frame, like the
    // lever slot's.
    pullMenu->setPosition(qe::Vec2());
    background->addChild(pullMenu);

    // Needs the title, the glow and both lamp arrays in place. It moves the chase on at once and
    // then keeps rescheduling itself.
    repeatStarLight();

    reelView_ = CustomScrollView::create(kIconSize, qe::Layer::create());
    reelView_->setClippingToBounds(true);
    // The player cannot drag the reel; its offset changes only through the steps and resets made
    // here.
    reelView_->setTouchEnabled(false);
    reelView_->setDelegate(this);
    reelView_->setPosition(kReelPosition);
    background->addChild(reelView_);
    initGachaItem();

    stepCount_ = 0;
    prizeIndex_ = 0;
    stepDuration_ = kFastStepSeconds;
    spinState_ = SPIN_IDLE;
}

void GachaScene::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    GameDirector::getInstance()->sceneReportOnEnterTransitEnd();
    // The player can still pull the lever after closing this message, so handlePressed makes the
    // same check again.
    if (!machine_->isInOrder()) {
        showMessage("gacha_out_of_order_text");
        return;
    }
    if (GachaStartPopup* start = GachaStartPopup::create()) start->show();
}

void GachaScene::onExit() {
    // A loop would outlive the screen that started it.
    if (spinState_ != SPIN_IDLE) SoundManager::getInstance()->stopEffect(kSpinningLoop);
    qe::Layer::onExit();
}

// --- the reel

float GachaScene::windowHeight() const { return reelView_->getViewSize().height; }

void GachaScene::initGachaItem() {
    // Runs when the machine is built and again at each pull the player can afford. The shuffle
    // comes before the icons are made, so that contents and reel share one order and an index from
    // indexOfPrize can be used on the reel.
    machine_->shuffle(static_cast<long>(qe::Clock::nowSeconds()));
    qe::Node* container = reelView_->getContainer();
    // Container and array both hold the icons, so they are emptied together; otherwise old icons
    // would remain on the reel without being stacked.
    container->removeAllChildrenWithCleanup(true);
    reelIcons_->removeAllObjects();
    qe::Array* items = machine_->getGachaItems();
    for (size_t i = 0; i < items->count(); ++i) {
        qe::Node* icon = GachaItemIcon::create(static_cast<DBGachaItem*>(items->objectAtIndex(i)));
        if (!icon) continue;
        icon->setTag(static_cast<int>(i));
        reelIcons_->addObject(icon);
    }
    // A reel of one icon would step into emptiness: it rolls through the prize twice instead.
    if (reelIcons_->count() == 1) {
        qe::Node* twin = GachaItemIcon::create(static_cast<DBGachaItem*>(items->objectAtIndex(0)));
        twin->setTag(0);
        reelIcons_->addObject(twin);
    }
    for (qe::Ref* icon : *reelIcons_) {
        // With the anchor in the corner, the y that stackIcons gives an icon is its lower edge.
        static_cast<qe::Node*>(icon)->setAnchorPoint(qe::Vec2(0, 0));
        container->addChild(static_cast<qe::Node*>(icon));
    }
    auto* first = static_cast<qe::Node*>(reelIcons_->objectAtIndex(0));
    // The window is exactly as high as the first icon, which makes one step of windowHeight() move
    // the reel by one icon.
    reelView_->setViewSize(first ? first->getContentSize() : kIconSize);
    stackIcons();
    reelView_->setContentOffset(qe::Vec2(0, 0));
}

void GachaScene::stackIcons() {
    // Places index 0 at y 0 and each next icon on top of it: three icons 80 high stand at 0, 80
    // and 160 in content 240 high. Stepping by windowHeight() lands on an icon only while all of
    // them are equally high.
    float y = 0, width = 0;
    for (qe::Ref* object : *reelIcons_) {
        auto* icon = static_cast<qe::Node*>(object);
        icon->setPosition(qe::Vec2(0, y));
        y += icon->getContentSize().height;
        width = std::max(width, icon->getContentSize().width);
    }
    reelView_->setContentSize(qe::Size(width, y));
}

int GachaScene::reelStopPosition(int iconCount, int steps) {
    // Plays the spin through on indexes alone, to learn which icon of the starting order will be
    // in the window at the end. With 3 icons and 5 steps: two steps show 1, then 2; the third
    // turns the order into 2,0,1 and shows 0; the fourth shows 1; the fifth turns it into 1,2,0
    // and shows 2, the result. It must follow the same rule as scrollViewDidStopScroll and
    // reorderIconArray, or the reel stops beside the prize.
    if (iconCount < 1) return 0;
    std::deque<int> order;
    for (int i = 0; i < iconCount; ++i) order.push_back(i);
    int shown = 0;
    for (int step = 0; step < steps; ++step) {
        if (shown == iconCount - 1) {  // at the top: the last icon moves to the front
            order.push_front(order.back());
            order.pop_back();
            shown = 0;
        }
        ++shown;
    }
    // The modulo matters for a single icon, where shown runs past the only index: 1 % 1 is 0.
    return order[static_cast<size_t>(shown % iconCount)];
}

qe::Node* GachaScene::getShownIcon() const {
    // The offset is negative as the reel moves up: -160 with a window 80 high means icon 2.
    // Rounding absorbs small errors left by the scroll animation.
    const int shown = static_cast<int>(std::lround(-reelView_->getContentOffset().y / windowHeight()));
    return static_cast<qe::Node*>(reelIcons_->objectAtIndex(static_cast<size_t>(std::max(shown, 0))));
}

void GachaScene::stepReelTo(int position) {
    // Position 2 with a window 80 high scrolls to y -160. stepDuration_ is read as the step
    // starts, so a change of speed applies from the next step on.
    reelView_->setContentOffsetInDuration(qe::Vec2(0, -windowHeight() * position), stepDuration_);
}

void GachaScene::reorderIconArray() {
    // Called with the last icon in the window. A,B,C with C showing becomes C,A,B, and the offset
    // returns to 0, where C stands now; the picture stays the same and the reel can roll on to A.
    qe::Ref* last = reelIcons_->lastObject();
    if (!last) return;
    // Keeps the icon alive between leaving the array and being put back.
    last->retain();
    reelIcons_->removeLastObject();
    reelIcons_->insertObject(last, 0);
    last->release();
    stackIcons();
    reelView_->setContentOffset(qe::Vec2(0, 0));
    stepReelTo(1);
}

void GachaScene::scrollViewDidStopScroll(qe::Ref* object) {
    // Other scroll views may post the same notification, and scrolls outside a spin must not count
    // as steps.
    if (object != reelView_ || spinState_ == SPIN_IDLE) return;
    ++stepCount_;
    // Set before the next step is started below, so the first slow step is the one after step
    // kSlowStep.
    if (stepCount_ == kSlowStep) stepDuration_ = kSlowStepSeconds;
    if (stepCount_ >= kStepCount) {
        spinState_ = SPIN_STOPPING;
        stopReel();
        return;
    }
    const int shown = static_cast<int>(std::lround(-reelView_->getContentOffset().y / windowHeight()));
    // With three icons, index 2 is the top: there is nothing above it to scroll to, so the order
    // is turned first. reorderIconArray also starts the next step, so each branch starts exactly
    // one.
    if (shown >= static_cast<int>(reelIcons_->count()) - 1)
        reorderIconArray();
    else
        stepReelTo(shown + 1);
}

void GachaScene::stopReel() {
    // The lamp tick already waiting still has the short delay, so the chase slows down almost at
    // once without being restarted.
    lightDelay_ = 1.0f;
    spinState_ = SPIN_IDLE;
    if (topBar_) topBar_->setEnable(true);
    // The prize is in the profile already: the popup only shows it, the reward is not posted.
    RewardObject* reward = RewardObject::createWithID(kProfileID);
    RewardPopup* popup = RewardPopup::create();
    if (reward && popup) {
        reward->setItem(prize_);
        popup->setRewardObject(reward);
        popup->show();
    }
    // payForPrize announced only the price. The prize has been in the profile since then, and this
    // update makes it visible.
    postStatusUpdate(PlayerProfile::shareInstance());
    if (GachaStartPopup* start = GachaStartPopup::create()) start->show();
    SoundManager::getInstance()->stopEffect(kSpinningLoop);
    SoundManager::getInstance()->playEffect(kWinSound);
}

// --- the lamps and the lever

void GachaScene::repeatStarLight() {
    // Title and glow change over at each tick, while both sides move their lit lamp on together:
    // 0, 1, 2, 3, then 0 again.
    titleLit_->setVisible(!titleLit_->isVisible());
    glow_->setVisible(!glow_->isVisible());
    static_cast<qe::Node*>(leftLights_->objectAtIndex(static_cast<size_t>(leftLightIndex_)))->setVisible(false);
    static_cast<qe::Node*>(rightLights_->objectAtIndex(static_cast<size_t>(rightLightIndex_)))->setVisible(false);
    leftLightIndex_ = (leftLightIndex_ + 1) % 4;
    rightLightIndex_ = (rightLightIndex_ + 1) % 4;
    static_cast<qe::Node*>(leftLights_->objectAtIndex(static_cast<size_t>(leftLightIndex_)))->setVisible(true);
    static_cast<qe::Node*>(rightLights_->objectAtIndex(static_cast<size_t>(rightLightIndex_)))->setVisible(true);
    // The delay is fixed when the tick is scheduled, so a new lightDelay_ counts only from the
    // following tick. The tag lets startShow cancel the one that is waiting.
    qe::Action* next = qe::Sequence::create(qe::DelayTime::create(lightDelay_),
                                            qe::CallFunc::create(this, &GachaScene::repeatStarLight));
    next->setTag(kLightActionTag);
    runAction(next);
}

// Called when the lever is fully pulled, half a second into the show. The loop plays until
// stopReel or onExit stops it.
void GachaScene::handleAnimationMiddle() { SoundManager::getInstance()->playEffect(kSpinningLoop, true); }

void GachaScene::handleAnimationEnd() {
    // The lever is back up 1.5 seconds after the pull, and the avatar leaves the animation
    // startShow gave her.
    if (avatar_) avatar_->loopIdleAnimation();
}

// --- a spin

void GachaScene::handlePressed(qe::Ref*) {
    // A pull counts only when the machine is at rest and no popup is open, so a spin cannot be
    // paid for twice while one is running.
    if (spinState_ != SPIN_IDLE || PopupManager::getFront()) return;
    if (!machine_->isInOrder()) {
        showMessage("gacha_out_of_order_text");
        return;
    }
    PlayerProfile* profile = PlayerProfile::shareInstance();
    if (profile->getGem() < GachaMachine::kPrice) {
        if (NotEnoughPopup* shortfall = NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM)) shortfall->show();
        return;
    }
    initGachaItem();
    Item* prize = machine_->drawPrize(profile);
    // Nothing has been paid at this point, so a failed draw costs the player no gems; only the
    // reel has been reshuffled.
    if (!prize) {
        showMessage("gacha_out_of_order_text");
        return;
    }
    // Payment and prize are saved before anything moves. From here on the animation decides
    // nothing, and cutting it short cannot change what the player owns.
    if (!payForPrize(prize)) {
        showMessage("gacha_save_failed_text");
        return;
    }
    // The drawn prize is autoreleased, but stopReel needs it many frames later. The previous
    // spin's prize is let go here.
    qe::assignRetained(prize_, prize);

    // The reel stops on the prize: its icon trades places with the one at the stopping position,
    // or, for a prize the machine does not list, its own icon takes that place.
    const int stop = reelStopPosition(static_cast<int>(reelIcons_->count()), kStepCount);
    const int found = machine_->indexOfPrize(prize);
    if (found >= 0) {
        prizeIndex_ = found;
        reelIcons_->exchangeObjectAtIndex(static_cast<size_t>(prizeIndex_), static_cast<size_t>(stop));
    } else if (qe::Node* icon = prize->getItemIconNode(true)) {
        auto* replaced = static_cast<qe::Node*>(reelIcons_->objectAtIndex(static_cast<size_t>(stop)));
        // The old icon has to leave the container as well as the array, or it would stay on the
        // reel behind the prize's icon.
        replaced->removeFromParentAndCleanup(true);
        icon->setAnchorPoint(qe::Vec2(0, 0));
        reelIcons_->replaceObjectAtIndex(static_cast<size_t>(stop), icon);
        reelView_->getContainer()->addChild(icon);
    }
    // The exchange changed only the array; this moves the icons to their new places before the
    // reel starts.
    stackIcons();
    startShow();

    // Reached only after a saved payment, so refused pulls and failed saves are not counted.
    GachaMachine::recordSpin(prize);
}

bool GachaScene::payForPrize(Item* prize) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // These values are what the undo below returns to if the save fails.
    const int gems = profile->getGem(), coins = profile->getCoin(), bought = profile->getBuyItemCount();
    const size_t owned = profile->getOwnAvatarItems()->count();

    // The bar shows the price taken while the reel runs and the prize when it stops; both
    // changes reach the store together in the one save below, never the price alone.
    profile->setGem(gems - GachaMachine::kPrice);
    postStatusUpdate(profile);
    if (auto* pack = dynamic_cast<CurrencyItem*>(prize)) {
        // A pack without a catalogue record adds nothing. Each currency type other than coins is
        // credited as gems.
        const int quantity = pack->getDBCurrencyItem() ? pack->getDBCurrencyItem()->getQuantity() : 0;
        if (pack->getCurrencyType() != CURRENCY_TYPE_COIN)
            profile->setGem(profile->getGem() + quantity);
        else
            profile->setCoin(profile->getCoin() + quantity);
    } else if (auto* item = dynamic_cast<AvatarItem*>(prize)) {
        profile->unlockAvatarItem(item);
    }
    if (profile->saveProfile()) return true;

    // Not saved: the spin did not happen, in memory as in the store.
    profile->setGem(gems);
    profile->setCoin(coins);
    profile->setBuyItemCount(bought);
    while (profile->getOwnAvatarItems()->count() > owned) profile->getOwnAvatarItems()->removeLastObject();
    postStatusUpdate(profile);
    return false;
}

void GachaScene::startShow() {
    lightDelay_ = 0.05f;
    // Drops what remains of the previous pull's sequence, so that two of them never turn the
    // handle at once.
    handle_->stopAllActions();
    // The steps add up to 4 seconds: 0.5 down, 1.0 back up, then waits of 1.5 and 1.0. The reel is
    // not timed by this sequence; it ends when its own steps are counted.
    handle_->runAction(
        qe::Sequence::create(qe::EaseOut::create(qe::RotateTo::create(0.5f, kHandlePullDegrees), kHandleEaseRate),
                             qe::CallFunc::create(this, &GachaScene::handleAnimationMiddle),
                             qe::EaseOut::create(qe::RotateTo::create(1.0f, 0), kHandleEaseRate),
                             qe::CallFunc::create(this, &GachaScene::handleAnimationEnd), qe::DelayTime::create(1.5f),
                             qe::CallFunc::create(this, &GachaScene::drawAnimationSlowDown),
                             qe::DelayTime::create(1.0f), qe::CallFunc::create(this, &GachaScene::drawAnimationEnd)));
    // The waiting tick may have up to a second left. Without cancelling it, the call below would
    // start a second chain beside it and the lamps would advance twice per delay.
    stopActionByTag(kLightActionTag);
    repeatStarLight();

    stepDuration_ = kFastStepSeconds;
    // Set before the first step starts, since scrollViewDidStopScroll ignores a stop that arrives
    // while the state is idle.
    spinState_ = SPIN_SPINNING;
    stepCount_ = 0;
    reelView_->setContentOffset(qe::Vec2(0, 0));
    stepReelTo(1);

    // Stays disabled until stopReel enables it again.
    if (topBar_) topBar_->setEnable(false);
    SoundManager::getInstance()->playEffect(kStickSound);
    if (avatar_) avatar_->luckyDrawAnimation();
}

void GachaScene::showMessage(const char* key) {
    // The key names a text that PopupLayout looks up. If no popup can be made, the message is
    // dropped and the caller carries on.
    ConfirmPopup* popup = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
    if (!popup) return;
    popup->setString(PopupLayout::text(key));
    popup->show();
}

void GachaScene::exitPressed(qe::Ref*) {
    // The back button does nothing during a spin; it works again once stopReel has set the state
    // to idle.
    if (spinState_ == SPIN_IDLE) GameDirector::getInstance()->goScene(SCENE_TYPE_MAIN_STREET, true);
}
