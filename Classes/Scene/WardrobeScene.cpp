/*
 * Builds the try-on screen: a background, the girl in her equipped outfit, a shop-mode closet, the
 * status bar and a back button. The closet and the girl are joined by three notifications, which
 * the handlers pass on to the TownScreen helpers. init adds the observers and the destructor
 * removes them, so both lists of names must stay the same.
 */
#include "Classes/Scene/WardrobeScene.h"

#include "Classes/FemaleAvatar.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/TownScreen.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/ClosetNotifications.h"
#include "Classes/UI/SelectColor.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
// Subtracted from the centre, so the girl stands 60 to its left: a centre of (160, 240) puts her
// at (100, 240).
const qe::Vec2 kAvatarOffset(60, 0);
constexpr float kAvatarScale = 0.9f;
// The try-on room shows the catalogue of every shop: the shop-mode closet of shop 0.
constexpr int kEveryShop = 0;
}  // namespace

qe::Scene* WardrobeScene::scene() {
    qe::Scene* scene = qe::Scene::create();
    if (WardrobeScene* layer = create()) scene->addChild(layer);
    return scene;
}

WardrobeScene* WardrobeScene::create() {
    auto* layer = new WardrobeScene();
    if (!layer->init()) {
        // Releasing runs the destructor, which therefore also has to cope with a scene whose init
        // stopped early.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

WardrobeScene::~WardrobeScene() {
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    for (const char* name : {CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, CLOSET_CATEGORY_DRESS_OFF_NOTIFICATION,
                             CLOSET_SELECT_COLOR_NOTIFICATION})
        centre->removeObserver(this, name);
    qe::releaseAndNull(avatar_);
}

bool WardrobeScene::init() {
    if (!qe::Layer::init()) return false;
    qe::Sprite* background = SpriteHelper::create("scene_bg/bar_bg.png");
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background);

    AvatarItem::loadAllAvatarItem();
    // Retained because the screen holds just her skeleton, while the handlers need the avatar
    // until the destructor lets it go.
    qe::assignRetained(
        avatar_, TownScreen::addEquippedAvatar(this, ScreenPosition::visibleCenter() - kAvatarOffset, kAvatarScale, 0));
    closetLayer_ = ClosetLayer::createWithClosetMode(CLOSET_MODE_SHOP, kEveryShop);
    if (closetLayer_) {
        closetLayer_->setVisible(true);
        addChild(closetLayer_, 1, kInvalidTag);
    }
    // Stacking from back to front: girl 0, closet 1, back button 2, status bar 3.
    TownScreen::addTopStatusBar(this, 3);
    TownScreen::addBackButton(this, 2, [this] { exitPressed(); });

    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    centre->addObserver(this, &WardrobeScene::closetAvatarItemSelected, CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION);
    centre->addObserver(this, &WardrobeScene::closetCategoryDressOff, CLOSET_CATEGORY_DRESS_OFF_NOTIFICATION);
    centre->addObserver(this, &WardrobeScene::closetSelectColor, CLOSET_SELECT_COLOR_NOTIFICATION);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void WardrobeScene::closetAvatarItemSelected(qe::Ref* item) { TownScreen::tryOn(avatar_, item); }

void WardrobeScene::closetCategoryDressOff(qe::Ref* number) { TownScreen::takeOff(avatar_, number); }

void WardrobeScene::closetSelectColor(qe::Ref* selection) {
    // Without a closet there is no chosen item to ask for; an object that is no SelectColor
    // arrives as null and is ignored by the helper.
    if (closetLayer_)
        TownScreen::recolourChosenItem(avatar_, closetLayer_->getSelectedItem(), dynamic_cast<SelectColor*>(selection));
}

void WardrobeScene::exitPressed() { qe::Director::getInstance()->replaceScene(MainStreetScene::scene()); }
