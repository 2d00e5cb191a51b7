/*
 * Runs one visit to a club floor. initWithFloorID() picks a boyfriend and builds the screen; a
 * press on a paid button then goes through buttonCallBack(), which takes the money, raises the
 * love kept on the boyfriend object, redraws the bar and starts sound and animation. When the love
 * stands at 100 the invitation opens, and its closing comes back as a notification that may make
 * him the current boyfriend and lead home. boyfriend_ is null on a floor that has nobody, so code
 * reached without a button press has to allow for that.
 */
#include "Classes/Scene/ClubScene.h"

#include <cstdlib>
#include <vector>

#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/Database/DBBfTier.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBManager.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/MaleAvatar.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Scene/TownScreen.h"
#include "Classes/ScreenPosition.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Localization/LocalizedString.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kPlusSound = "sound/sfx/plusPercentages.mp3";
const char* const kFullSound = "sound/sfx/100percent.mp3";
const qe::Color3B kPressedTint(200, 200, 200);
constexpr float kAvatarScale = 0.8f;
constexpr float kBackToIdleSeconds = 1;

// Drops the fraction, so 99.9 counts as 99 and is not yet full love. showLove() cuts the number
// the same way, so the label and the tests for 0 and 100 agree.
int truncatedLove(const BoyfriendObject* boyfriend) {
    return boyfriend ? static_cast<int>(boyfriend->lovePercentage) : 0;
}
}  // namespace

// create() only runs init(); the floor itself is built by initWithFloorID(). When the club cannot
// be created the scene is returned empty.
qe::Scene* ClubScene::sceneWithFloorID(int floorID) {
    qe::Scene* scene = qe::Scene::create();
    ClubScene* club = create();
    if (club && club->initWithFloorID(floorID)) scene->addChild(club);
    return scene;
}

ClubScene* ClubScene::create() {
    auto* club = new ClubScene();
    if (!club->init()) {
        club->release();
        return nullptr;
    }
    club->autorelease();
    return club;
}

ClubScene::~ClubScene() {
    // The observer goes first, so that no notification reaches a scene being destroyed. The three
    // releases match the assignRetained() calls in initWithFloorID().
    qe::NotificationCenter::getInstance()->removeObserver(this, POPUP_DID_DISAPPEAR);
    qe::releaseAndNull(avatar_);
    qe::releaseAndNull(bfAvatar_);
    qe::releaseAndNull(boyfriend_);
}

bool ClubScene::init() {
    if (!qe::Layer::init()) return false;
    qe::NotificationCenter::getInstance()->addObserver(this, &ClubScene::popupDidDisappear, POPUP_DID_DISAPPEAR);
    return true;
}

// A missing catalogue and a missing floor both give null, so callers have one case to test.
DBBfTier* ClubScene::tierForFloor(int floorID) {
    qe::Dictionary* tiers = DBManager::shareInstance()->loadBfTier();
    return tiers ? qe::as<DBBfTier>(tiers->objectForKey(static_cast<long>(floorID))) : nullptr;
}

BoyfriendObject* ClubScene::pickBoyfriend(int floorID) {
    std::vector<BoyfriendObject*> ofTier, notYetWon;
    if (qe::Array* all = PlayerProfile::shareInstance()->getBfObjectArray()) {
        for (qe::Ref* object : *all) {
            auto* boyfriend = qe::as<BoyfriendObject>(object);
            DBBoyfriend* row = boyfriend ? boyfriend->getDBBoyfriend() : nullptr;
            // An entry without a catalogue row is skipped, so the boyfriend picked has one; later
            // calls of getBfID() rely on it.
            if (!row || row->getTierID() != floorID) continue;
            ofTier.push_back(boyfriend);
            if (boyfriend->lovePercentage < 100) notYetWon.push_back(boyfriend);
        }
    }
    // With loves of 100, 40 and 70 the choice is between the last two. Once the whole tier stands
    // at 100, it is made among all of them again.
    const std::vector<BoyfriendObject*>& from = notYetWon.empty() ? ofTier : notYetWon;
    // Leaving here also keeps the remainder below from dividing by zero.
    if (from.empty()) return nullptr;
    // The remainder keeps the index inside the list: a random 17 with 3 candidates takes entry 2.
    return from[static_cast<unsigned>(std::rand()) % from.size()];
}

bool ClubScene::initWithFloorID(int floorID) {
    floorID_ = floorID;
    // Held for the floor's lifetime: a profile restored meanwhile replaces the profile's objects.
    qe::assignRetained(boyfriend_, pickBoyfriend(floorID));
    // May be null: the buttons then show a price of 0 and payForLove() takes nothing.
    DBBfTier* tier = tierForFloor(floorID);
    const qe::Vec2 centre = ScreenPosition::visibleCenter();

    qe::Sprite* background = SpriteHelper::create("scene_bg/bar_bg.png");
    background->setPosition(centre);
    addChild(background, 0, kInvalidTag);
    TownScreen::addTopStatusBar(this, 4);

    cheersButton_ =
        createPaidButton("club/cheers.png", "general/coins_icon.png", tier ? tier->getCoinCost() : 0, 1, kCheersTag);
    cheersButton_->setPosition(ScreenPosition::visibleBottomLeft() + qe::Vec2(94, 90));
    flirtButton_ =
        createPaidButton("club/flirt.png", "general/gem_icon.png", tier ? tier->getGemCost() : 0, 2, kFlirtTag);
    flirtButton_->setPosition(ScreenPosition::visibleBottomLeft() + qe::Vec2(228, 90));
    TouchesMenu* menu = TouchesMenu::create(cheersButton_, flirtButton_);
    menu->setPosition(qe::Vec2(0, 0));
    addChild(menu, 2, kInvalidTag);

    loveBar_ = SpriteHelper::create("club/love_bar.png");
    loveBar_->setPosition(centre + qe::Vec2(0, 100));
    addChild(loveBar_, 3, kInvalidTag);
    const qe::Size bar = loveBar_->getContentSize();
    loveTimer_ = qe::ProgressTimer::create(SpriteHelper::create("club/love_bar_b.png"));
    loveTimer_->setType(qe::ProgressTimer::Type::BAR);
    // The midpoint and the change rate work together: the bar fills along its height from the
    // bottom edge and keeps its full width.
    loveTimer_->setMidpoint(qe::Vec2(0, 0));
    loveTimer_->setBarChangeRate(qe::Vec2(0, 1));
    loveTimer_->setPosition(qe::Vec2(bar.width / 2, bar.height / 2));
    loveBar_->addChild(loveTimer_);
    // The font picture is cut into cells of 22 by 28 starting at '0'. In ASCII ':' follows '9', so
    // the ':' that showLove() appends takes the cell after the ten digits.
    loveLabel_ = qe::LabelAtlas::create("", "font/flirt_font.png", 22, 28, '0');
    loveLabel_->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
    loveLabel_->setPosition(qe::Vec2(bar.width / 2, bar.height / 2 + 3));
    loveBar_->addChild(loveLabel_);
    showLove();

    TownScreen::addBackButton(this, 2, [this] { exitPressed(nullptr); });

    if (boyfriend_) {
        // The layer holds only his skeleton, so the avatar object needs a reference of its own to
        // stay alive for the later animations.
        qe::assignRetained(bfAvatar_, MaleAvatar::create(boyfriend_->getDBBoyfriend()->getBfID()));
        if (SkeletonExt* skeleton = bfAvatar_->getSkeleton()) {
            skeleton->setPosition(centre + qe::Vec2(70, -60));
            skeleton->setScale(kAvatarScale);
            addChild(skeleton, 1, kInvalidTag);
            bfAvatar_->loopIdleAnimation();
        }
    } else {
        // A floor without boyfriends has nobody to pay for: the player can only leave.
        cheersButton_->setVisible(false);
        flirtButton_->setVisible(false);
    }
    qe::assignRetained(avatar_, TownScreen::addEquippedAvatar(this, centre + qe::Vec2(-70, -14), kAvatarScale, 1));
    return true;
}

// Draws the whole card twice, plain and tinted, since the two faces of a button cannot share a
// node. The tag is what buttonCallBack() later reads to choose between coins and gems.
qe::MenuItemSprite* ClubScene::createPaidButton(const char* picture, const char* currencyIcon, int price, int hearts,
                                                int tag) {
    auto face = [=](bool pressed) {
        qe::Sprite* card = SpriteHelper::create("club/button_bg.png");
        auto place = [card](qe::Node* node, const qe::Vec2& at) {
            node->setPosition(at);
            card->addChild(node);
        };
        place(SpriteHelper::create(picture), qe::Vec2(29, 57));
        qe::Sprite* icon = SpriteHelper::create(currencyIcon);
        icon->setScale(0.8f);
        place(icon, qe::Vec2(18, 25));
        // The price is shown as what the press takes away: 50 reads "-50".
        qe::LabelTTF* label = qe::LabelTTF::create(qe::stringWithFormat("%d", -price), "fonts/Futura.ttf", 12);
        label->setColor(qe::Color3B(0, 0, 0));
        place(label, qe::Vec2(42, 25));
        // Hearts stand 10 points apart: two of them sit at y 74 and y 64.
        for (int i = 0; i < hearts; ++i) place(SpriteHelper::create("club/icon_heart.png"), qe::Vec2(55, 74 - 10 * i));
        if (pressed) card->setColor(kPressedTint);
        return card;
    };
    qe::MenuItemSprite* button = qe::MenuItemSprite::create(face(false), face(true), this, &ClubScene::buttonCallBack);
    button->setTag(tag);
    return button;
}

void ClubScene::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    GameDirector::getInstance()->sceneReportOnEnterTransitEnd();
}

// The bar takes the exact value and the label the whole part: 42.7 fills the bar to 42.7 and
// prints "42:". Without a boyfriend both show 0.
void ClubScene::showLove() {
    const float love = boyfriend_ ? boyfriend_->lovePercentage : 0;
    loveTimer_->setPercentage(love);
    loveLabel_->setString(qe::stringWithFormat("%d:", static_cast<int>(love)));
}

// The stage is the key and the boyfriend's ID the value. boyfriend_ must be set, which
// buttonCallBack() tests before it calls this.
void ClubScene::reportFlirtDetail(const char* stage) {
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(qe::String::createWithFormat("%d", boyfriend_->getDBBoyfriend()->getBfID()), stage);
    TessaraCaller::reportTessaraAppEvent("flirt_detail", params);
}

// Needs boyfriend_ to be set. The tier is looked up again for the price and for the love it buys;
// without one nothing is paid.
bool ClubScene::payForLove(bool withGems) {
    DBBfTier* tier = tierForFloor(floorID_);
    if (!tier) return false;
    PlayerProfile* profile = PlayerProfile::shareInstance();
    const int price = withGems ? tier->getGemCost() : tier->getCoinCost();
    const int have = withGems ? profile->getGem() : profile->getCoin();
    // Having exactly the price is enough. A shortfall opens the popup for the currency in question
    // and leaves money and love as they were.
    if (have < price) {
        if (NotEnoughPopup* shortfall =
                NotEnoughPopup::createWithType(withGems ? NOT_ENOUGH_POPUP_TYPE_GEM : NOT_ENOUGH_POPUP_TYPE_COIN))
            shortfall->show();
        return false;
    }
    if (withGems)
        profile->setGem(have - price);
    else
        profile->setCoin(have - price);
    const int effect = withGems ? tier->getGemEffectiveness() : tier->getCoinEffectiveness();
    // Full love is tested as exactly 100, so the sum has to be bounded: 95 plus 10 would otherwise
    // give 105 and not count as full.
    boyfriend_->lovePercentage = BoyfriendObject::clampLovePercentage(boyfriend_->lovePercentage + effect);
    // Posted after money and love are set, so an observer that reads the profile sees the new
    // balance.
    qe::NotificationCenter::getInstance()->postNotification(PLAYER_STATUS_UPDATE_NOTIFICATION, profile);
    profile->saveChanges();
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(qe::String::create(withGems ? "cash" : "coins"), "flirt_by");
    TessaraCaller::reportTessaraAppEvent("flirt_event", params);
    return true;
}

void ClubScene::buttonCallBack(qe::Ref* sender) {
    auto* button = dynamic_cast<qe::MenuItem*>(sender);
    // The check for full love stands before the payment: with a boyfriend already at 100, the
    // press opens the invitation instead of charging the player.
    if (!button || !boyfriend_ || checkFlirtSuccess()) return;
    if (truncatedLove(boyfriend_) == 0) reportFlirtDetail("start");
    payForLove(button->getTag() == kFlirtTag);
    showLove();

    SoundManager* sound = SoundManager::getInstance();
    if (truncatedLove(boyfriend_) == 100) {
        reportFlirtDetail("end");
        sound->playEffect(kFullSound, false);
        if (avatar_) avatar_->flirtFinishAnimation();
        if (bfAvatar_) bfAvatar_->flirtFinishAnimation();
    } else {
        sound->playEffect(kPlusSound, false);
        if (avatar_) avatar_->flirtAnimation();
        if (bfAvatar_) bfAvatar_->flirtAnimation();
        // Cancels the return to idle left from the press before. With a second press 0.6 seconds
        // after the first, idling starts at 1.6 seconds and does not cut the new animation short
        // at 1.0.
        stopAllActions();
        runAction(qe::Sequence::create(qe::DelayTime::create(kBackToIdleSeconds),
                                       qe::CallFunc::create(this, &ClubScene::loopIdleAnimation)));
    }
    // Opens the invitation straight after the press that reached 100; below that it does nothing.
    checkFlirtSuccess();
}

bool ClubScene::checkFlirtSuccess() {
    if (truncatedLove(boyfriend_) != 100) return false;
    // Hidden so that no more money can be spent on a love that is already full.
    cheersButton_->setVisible(false);
    flirtButton_->setVisible(false);
    ConfirmPopup* invitation = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
    if (invitation) {
        // popupDidDisappear() knows the invitation by this tag.
        invitation->setTag(kInviteConfirmTag);
        invitation->setString(LocalizedString("invite_flirt_text"));
        invitation->show();
    }
    return true;
}

void ClubScene::loopIdleAnimation() {
    if (avatar_) avatar_->loopIdleAnimation();
    if (bfAvatar_) bfAvatar_->loopIdleAnimation();
}

void ClubScene::exitPressed(qe::Ref*) { GameDirector::getInstance()->goScene(SCENE_TYPE_MAIN_STREET, true); }

void ClubScene::popupDidDisappear(qe::Ref* object) {
    auto* invitation = dynamic_cast<ConfirmPopup*>(object);
    // The notification comes for other popups too, so both the type and the tag must match.
    if (!invitation || invitation->getTag() != kInviteConfirmTag || !boyfriend_) return;
    // After another answer the player stays on the floor, with the paid buttons still hidden and
    // the back button to leave by.
    if (invitation->getPressedTag() != ConfirmPopup::kYesTag) return;
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // Set and saved before the change of scene, so he is already the current boyfriend when the
    // home scene is asked for.
    profile->setCurrentBFID(boyfriend_->getDBBoyfriend()->getBfID());
    profile->saveChanges();
    GameDirector::getInstance()->goScene(SCENE_TYPE_HOME, true);
}
