/*
 * Builds the scrolling street and sends the player on to the other screens. The pictures, doors,
 * signs and bonus bubble all live inside the scroll view's container, so they move together and
 * share street coordinates, while the status bar and the avatar sit on the layer itself and stay
 * put. Handlers that leave the street first store its scroll offset in a file-level variable, and
 * the next street built reads it back. Popups open over the street and store nothing. A per-frame
 * update keeps the bubble's countdown current and hides the bubble when the time is up.
 */
#include "Classes/Scene/MainStreetScene.h"

#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/GameSettings.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/DoubleBonusPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Scene/CardGameScene.h"
#include "Classes/Scene/LuckyDrawScene.h"
#include "Classes/Scene/RunwayScene.h"
#include "Classes/Scene/TownScreen.h"
#include "Classes/Scene/WardrobeScene.h"
#include "Classes/ScreenPosition.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/SpriteHelper.h"
#include "Localization/LocalizedString.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/String.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/LoadingScene/LoadingSceneHelper.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kBubbleFont = "fonts/TrebuchetMS-Bold.ttf";
// Deep plum on the cream bubble, where white would not read.
const qe::Color3B kBubbleTextColor(146, 36, 96);
// Both the tap area of a door and the box its marker is centred in.
const qe::Size kDoorSize(50, 50);
constexpr float kMarkerBobHeight = 25;
// Time for one direction; a full bob up and down takes 0.8 s.
constexpr float kMarkerBobSeconds = 0.4f;
constexpr float kMarkerEaseRate = 0.4f;

// The signs of the screens without a door stand on the pavement, below every door's tap area
// and between the doors, so they hide none: their feet at this height in street coordinates.
constexpr float kEntrySignBottom = 88;
const char* const kEntryFont = "fonts/TrebuchetMS-Bold.ttf";
constexpr float kEntryFontSize = 9;
// The sign's white strip, where its name goes, and the width a name may take.
const qe::Vec2 kEntryLabelCentre(32, 27.5f);
constexpr float kEntryLabelWidth = 52;
const qe::Color3B kEntryLabelColour(92, 44, 80);

// Where the street was left; kept for the run only.
qe::Vec2 savedStreetPosition;
}  // namespace

// Static because each visit builds a new MainStreetScene: the offset has to outlive the instance
// that saved it.
const qe::Vec2& MainStreetScene::getSavedStreetPosition() { return savedStreetPosition; }
void MainStreetScene::setSavedStreetPosition(const qe::Vec2& position) { savedStreetPosition = position; }

qe::Scene* MainStreetScene::scene() {
    // The street is hosted by a LoadingSceneHelper instead of a plain scene. If create() fails,
    // the helper is returned without a street in it.
    LoadingSceneHelper* scene = LoadingSceneHelper::create();
    if (MainStreetScene* street = create()) scene->addChild(street);
    return scene;
}

MainStreetScene* MainStreetScene::create() {
    auto* street = new MainStreetScene();
    if (!street->init()) {
        street->release();
        return nullptr;
    }
    street->autorelease();
    return street;
}

// Undoes what init() set up: the extra reference to the avatar, the three notification
// registrations and the update schedule. An observer added in init() needs its removal here, or a
// later notification could reach a deleted street.
MainStreetScene::~MainStreetScene() {
    qe::releaseAndNull(avatar_);
    TessaraCaller::removeObserver(this, TESSARA_PRODUCT_PURCHASE_DID_COMPLETE_NOTIFICATION);
    TessaraCaller::removeObserver(this, TESSARA_BANNER_AD_DID_LOAD_NOTIFICATION);
    TessaraCaller::removeObserver(this, TESSARA_BANNER_AD_DID_FAIL_NOTIFICATION);
    unscheduleUpdate();
}

bool MainStreetScene::init() {
    if (!qe::Layer::init()) return false;
    // The order matters: buildDoorsAndBubble() adds its menu to the container of the scroll view
    // that buildStreet() creates.
    buildStreet();
    buildDoorsAndBubble();
    TownScreen::addTopStatusBar(this, 3);

    const qe::Vec2 centre = ScreenPosition::visibleCenter();
    // The street keeps its own reference to the avatar besides the one the layer holds as its
    // parent; the destructor gives it back.
    qe::assignRetained(avatar_, TownScreen::addEquippedAvatar(this, centre - qe::Vec2(100, 100), 1.0f, 1));

    TessaraCaller::addObserver(this, &MainStreetScene::tessaraCallBack_productPurchaseDidComplete,
                               TESSARA_PRODUCT_PURCHASE_DID_COMPLETE_NOTIFICATION);
    TessaraCaller::addObserver(this, &MainStreetScene::tessaraCallBack_bannerAdDidLoad,
                               TESSARA_BANNER_AD_DID_LOAD_NOTIFICATION);
    TessaraCaller::addObserver(this, &MainStreetScene::tessaraCallBack_bannerAdDidFail,
                               TESSARA_BANNER_AD_DID_FAIL_NOTIFICATION);
    // Comes after the bubble and its label exist, since update() uses both without checking them.
    scheduleUpdate();
    return true;
}

// The file names must stay the same as those in buildStreet(), otherwise the pictures decoded
// ahead are not the ones the street asks for. No callback is passed, so the caller is not told
// when they are ready.
void MainStreetScene::prefetchPictures() {
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    for (int i = 1; i <= kStreetImageCount; ++i)
        cache.addImageAsync(qe::stringWithFormat("scene_bg/street_%d.png", i), nullptr);
}

// Lays the pictures side by side from left to right, each starting where the widths before it end.
// With widths of 300, 280 and 300 they would start at 0, 300 and 580, and the content would be 880
// wide.
void MainStreetScene::buildStreet() {
    const qe::Size window = qe::Director::getInstance()->getWinSize();
    qe::Layer* container = qe::Layer::create();
    container->setAnchorPoint(qe::Vec2(0, 0));
    container->setPosition(qe::Vec2(0, 0));
    streetView_ = CustomScrollView::create(window, container);

    // A missing picture is an empty sprite: it takes no width, so the street closes the gap.
    float x = 0;
    for (int i = 1; i <= kStreetImageCount; ++i) {
        qe::Sprite* image = SpriteHelper::create(qe::stringWithFormat("scene_bg/street_%d.png", i));
        image->setAnchorPoint(qe::Vec2(0, 0));
        image->setPosition(qe::Vec2(x, 0));
        container->addChild(image);
        x += image->getContentSize().width;
    }
    // The running sum is now the full street width, which sets how far the view can scroll.
    streetView_->setContentSize(qe::Size(x, window.height));
    // The view is as large as the whole window, so there is nothing around it to protect from
    // overdrawing.
    streetView_->setClippingToBounds(false);
    streetView_->setBounceable(false);
    streetView_->setDirection(qe::ScrollViewDirection::HORIZONTAL);
    streetView_->setDelegate(this);
    // Set after the content size and direction, so the saved offset is applied to a street that
    // already has its full length.
    streetView_->setContentOffset(savedStreetPosition, false);
    addChild(streetView_);
}

// Fills one menu with the doors, the bubble and, if switched on, the extra signs, then hangs it in
// the street's container.
void MainStreetScene::buildDoorsAndBubble() {
    // Pairs a door's lower left corner, in street coordinates, with the handler its tap calls. The
    // table order is also the index order of getDoor(), so a new door has to be put in its place
    // from left to right and kDoorCount raised with it.
    struct Door {
        qe::Vec2 position;
        void (MainStreetScene::*action)(qe::Ref*);
    };
    const Door doors[kDoorCount] = {
        {{144, 197}, &MainStreetScene::homeScene},   {{528, 179}, &MainStreetScene::shop1Scene},
        {{855, 179}, &MainStreetScene::shop2Scene},  {{1083, 183}, &MainStreetScene::atmPopup},
        {{1396, 165}, &MainStreetScene::gachaScene}, {{1789, 189}, &MainStreetScene::jobScene},
        {{2068, 172}, &MainStreetScene::clubScene},
    };
    TouchesMenu* menu = TouchesMenu::node();
    // With the menu at the container's origin, the positions of its items are street coordinates
    // without any conversion.
    menu->setPosition(qe::Vec2(0, 0));
    for (int i = 0; i < kDoorCount; ++i) {
        qe::MenuItem* door = qe::MenuItem::create(this, doors[i].action);
        door->setContentSize(kDoorSize);
        // Anchored at the lower left, the home door takes taps from x 144 to 194 and y 197 to 247.
        door->setAnchorPoint(qe::Vec2(0, 0));
        door->setPosition(doors[i].position);
        // The bobbing arrow is a child of the door and the action runs on the arrow alone, so the
        // tap area does not move with it.
        qe::Sprite* marker = SpriteHelper::create("general/street_mark.png");
        marker->setPosition(qe::Vec2(kDoorSize.width / 2, kDoorSize.height / 2));
        auto* up =
            qe::EaseOut::create(qe::MoveBy::create(kMarkerBobSeconds, qe::Vec2(0, kMarkerBobHeight)), kMarkerEaseRate);
        // Exactly the opposite of the upward move; any difference would add up with each repeat
        // and make the marker drift away.
        auto* down =
            qe::EaseOut::create(qe::MoveBy::create(kMarkerBobSeconds, qe::Vec2(0, -kMarkerBobHeight)), kMarkerEaseRate);
        marker->runAction(qe::RepeatForever::create(qe::Sequence::create(up, down)));
        door->addChild(marker);
        menu->addChild(door);
        doors_[i] = door;
    }

    doubleBonusItem_ = qe::MenuItemSprite::create(SpriteHelper::create("general/welcome_reward_hints.png"), nullptr,
                                                  this, &MainStreetScene::doubleRewardPopup);
    // Just above the cash machine, whose door starts at (1083, 183).
    doubleBonusItem_->setPosition(qe::Vec2(1084, 334));
    // Makes both texts children of the bubble, in its own coordinates, so hiding the bubble hides
    // them too.
    auto bubbleLabel = [this](const std::string& text, const qe::Vec2& position) {
        qe::LabelTTF* label = qe::LabelTTF::create(text, kBubbleFont, 10);
        label->setColor(kBubbleTextColor);
        label->setDimensions(qe::Size(60, 0));
        label->setHorizontalAlignment(qe::TextHAlignment::CENTER);
        label->setPosition(position);
        doubleBonusItem_->addChild(label);
        return label;
    };
    bubbleLabel(LocalizedString("double_bonus_bubble_text"), qe::Vec2(34, 46));
    // Starts empty; showCountdown() fills it in.
    doubleBonusTimeLabel_ = bubbleLabel("", qe::Vec2(34, 68));
    GameDirector* director = GameDirector::getInstance();
    doubleBonusItem_->setVisible(director->checkDoubleRewardEnable());
    // Fills in the time at once, so a visible bubble does not show an empty label until the first
    // update.
    if (doubleBonusItem_->isVisible()) showCountdown(director->getDoubleRewardRemainTime());
    menu->addChild(doubleBonusItem_);
    if (GameSettings::areAllScreensEnabled()) addScreenEntries(menu);

    // Added after the pictures, so the doors and signs are drawn over them, and inside the
    // container, so they scroll along.
    streetView_->getContainer()->addChild(menu);
}

// Adds the signs to the same menu as the doors, so they scroll and take taps in the same way.
// Called only while all screens are switched on; otherwise screenEntries_ stays empty.
void MainStreetScene::addScreenEntries(qe::Node* menu) {
    struct Entry {
        float centreX;  // street coordinates
        const char* picture;
        const char* nameKey;
        void (MainStreetScene::*action)(qe::Ref*);
    };
    // Between the home and the first boutique, between the second boutique and the cash machine,
    // between the cash machine and the gacha, and between the gacha and the job centre.
    const Entry entries[] = {
        {330, "street/entry_wardrobe.png", "wardrobe_entry_text", &MainStreetScene::closetScene},
        {1022, "street/entry_runway.png", "runway_entry_text", &MainStreetScene::runwayScene},
        {1242, "street/entry_luckydraw.png", "luckydraw_entry_text", &MainStreetScene::luckydrawScene},
        {1628, "street/entry_cardgame.png", "cardgame_entry_text", &MainStreetScene::cardGameScene},
    };
    for (const Entry& entry : entries) {
        qe::MenuItemSprite* sign =
            qe::MenuItemSprite::create(SpriteHelper::create(entry.picture), nullptr, this, entry.action);
        // Anchored at the middle of its foot, so centreX and the common bottom height place the
        // sign directly. The lowest door starts at y 165 and the signs stand at 88, which leaves
        // 77 units of height before a sign reaches that level.
        sign->setAnchorPoint(qe::Vec2(0.5f, 0));
        sign->setPosition(qe::Vec2(entry.centreX, kEntrySignBottom));
        qe::LabelTTF* name = qe::LabelTTF::create(LocalizedString(entry.nameKey), kEntryFont, kEntryFontSize);
        name->setDimensions(qe::Size(kEntryLabelWidth, 0));
        name->setHorizontalAlignment(qe::TextHAlignment::CENTER);
        name->setColor(kEntryLabelColour);
        // Relative to the sign, not to the street, because the label is the sign's child.
        name->setPosition(kEntryLabelCentre);
        sign->addChild(name);
        menu->addChild(sign);
        screenEntries_.push_back(sign);
    }
}

qe::MenuItem* MainStreetScene::getDoor(int index) const {
    // Valid indices are 0 to 6; anything else gives null.
    return index >= 0 && index < kDoorCount ? doors_[index] : nullptr;
}

// Splits seconds into hours, minutes and seconds, each padded to two digits: 3725 gives 3725 /
// 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as "01:02:05". Hours are not wrapped at a day, so
// 90000 reads "25:00:00".
void MainStreetScene::showCountdown(int seconds) {
    doubleBonusTimeLabel_->setString(
        qe::stringWithFormat("%.2d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60));
}

// Asks the director for the time left on each call instead of counting down itself, so frame
// timing cannot make the display drift.
void MainStreetScene::update(float) {
    const int remaining = GameDirector::getInstance()->getDoubleRewardRemainTime();
    // Zero still counts as running and is shown as "00:00:00"; the bubble goes only below zero.
    // Nothing here makes it visible again, so a bubble hidden by a purchase stays hidden for this
    // visit.
    if (remaining < 0) {
        doubleBonusItem_->setVisible(false);
        return;
    }
    showCountdown(remaining);
}

void MainStreetScene::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    GameDirector* director = GameDirector::getInstance();
    director->sceneReportOnEnterTransitEnd();
    // The "featured" event depends on the director's setting, while "adZone" is reported on each
    // completed entry.
    if (director->isFeatureAdsEnable()) TessaraCaller::reportTessaraAppEvent("featured");
    TessaraCaller::reportTessaraAppEvent("adZone");
}

// Has to run before the scene change in each handler that leaves, because the offset belongs to
// the scroll view of this street and buildStreet() reads the stored value on return.
void MainStreetScene::saveStreetPosition() { savedStreetPosition = streetView_->getContentOffset(); }

void MainStreetScene::homeScene(qe::Ref*) {
    saveStreetPosition();
    GameDirector::getInstance()->goScene(SCENE_TYPE_HOME, true);
}

void MainStreetScene::shop1Scene(qe::Ref*) {
    saveStreetPosition();
    // Both shop doors open the same scene type, so this id is what tells the shops apart. It is
    // set before goScene() so that it is already in place when the shop opens.
    GameDirector::getInstance()->setShopID(1);
    GameDirector::getInstance()->goScene(SCENE_TYPE_SHOP, true);
}

void MainStreetScene::shop2Scene(qe::Ref*) {
    saveStreetPosition();
    GameDirector::getInstance()->setShopID(2);
    GameDirector::getInstance()->goScene(SCENE_TYPE_SHOP, true);
}

void MainStreetScene::gachaScene(qe::Ref*) {
    saveStreetPosition();
    GameDirector::getInstance()->goScene(SCENE_TYPE_GACHA, true);
}

void MainStreetScene::jobScene(qe::Ref*) {
    saveStreetPosition();
    GameDirector::getInstance()->goScene(SCENE_TYPE_TASK, true);
}

// The popup opens over the street, so there is no position to save. If the factory returns null,
// the tap does nothing.
void MainStreetScene::atmPopup(qe::Ref*) {
    // The store is built elsewhere and registered by name, as the status bar opens it.
    if (BasePopup* store = PopupFactory::create("IapPopup")) store->show();
}

// The club has two outcomes, chosen by the same setting that puts the signs on the pavement: with
// all screens on it is a real door, otherwise the player gets a notice with an OK button and stays
// on the street.
void MainStreetScene::clubScene(qe::Ref*) {
    if (GameSettings::areAllScreensEnabled()) {
        // A door that changes scene, like the others: the street reopens where it was left.
        saveStreetPosition();
        GameDirector::getInstance()->goScene(SCENE_TYPE_CLUB_FLOOR, true);
        return;
    }
    ConfirmPopup* popup = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
    if (!popup) return;
    // The tag gives other code a way to find this popup among the running nodes.
    popup->setTag(kClubConfirmTag);
    popup->setString("Coming soon!");
    popup->show();
}

void MainStreetScene::doubleRewardPopup(qe::Ref*) {
    if (DoubleBonusPopup* popup = DoubleBonusPopup::create()) popup->show();
}

// This and the next three handlers serve the pavement signs. They hand the new scene straight to
// the engine's director instead of going through GameDirector::goScene(), but save the offset
// first just as the doors do.
void MainStreetScene::cardGameScene(qe::Ref*) {
    saveStreetPosition();
    qe::Director::getInstance()->replaceScene(CardGameScene::scene());
}

void MainStreetScene::luckydrawScene(qe::Ref*) {
    saveStreetPosition();
    qe::Director::getInstance()->replaceScene(LuckyDrawScene::scene());
}

// Opens the separate WardrobeScene; the closet inside the player's room is reached through the
// home door.
void MainStreetScene::closetScene(qe::Ref*) {
    saveStreetPosition();
    qe::Director::getInstance()->replaceScene(WardrobeScene::scene());
}

void MainStreetScene::runwayScene(qe::Ref*) {
    saveStreetPosition();
    qe::Director::getInstance()->replaceScene(RunwayScene::scene());
}

// The notification's object is not examined, so any completed purchase hides the bubble. The next
// street built asks the director afresh whether to show it.
void MainStreetScene::tessaraCallBack_productPurchaseDidComplete(qe::Ref*) { doubleBonusItem_->setVisible(false); }

// The alignment is set each time a banner reports that it has loaded, while this street exists.
void MainStreetScene::tessaraCallBack_bannerAdDidLoad(qe::Ref*) {
    TessaraCaller::setBannerAlign(TESSARA_BANNER_ALIGN_BOTTOM);
}

void MainStreetScene::tessaraCallBack_bannerAdDidFail(qe::Ref*) {}
