/*
 * Connects a closet list to a dressed avatar through notifications. Setup builds the interior, the
 * avatar and the closet and then subscribes to the closet's events; the handlers change what the
 * avatar wears, its colours or its place. How clothes are put on and taken off is left to
 * TownScreen, to which the handlers pass the avatar and what the notification carried. The scene
 * holds its own reference to avatar_ until the destructor, whereas closetLayer_ is a plain pointer
 * to a child and stays null if the closet could not be made.
 */
#include "Classes/Scene/ShopScene.h"

#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/TownScreen.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/BoxedInteger.h"
#include "Classes/UI/ClosetNotifications.h"
#include "Classes/UI/SelectColor.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/LoadingScene/LoadingSceneHelper.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
// The offsets here are subtracted from the centre, so positive values move the girl left and down.
// With the centre at (160, 240) she first stands at (100, 240).
const qe::Vec2 kFarViewOffset(60, 0);
constexpr float kFarViewScale = 0.8f;
// Where the zoom button moves the girl, relative to the visible centre.
const qe::Vec2 kZoomedInOffset(50, 80);
constexpr float kZoomedInScale = 1.2f;
const qe::Vec2 kZoomedOutOffset(70, 14);
}  // namespace

std::string ShopScene::backgroundForShop(int shopID) {
    return shopID > 0 ? qe::stringWithFormat("scene_bg/shop_%d.png", shopID) : std::string("scene_bg/bar_bg.png");
}

qe::Scene* ShopScene::sceneWithShopID(int shopID) {
    LoadingSceneHelper* scene = LoadingSceneHelper::create();
    // If the shop cannot be built, the caller still gets a scene, just without a shop in it.
    if (ShopScene* shop = createWithShopID(shopID)) scene->addChild(shop);
    return scene;
}

ShopScene* ShopScene::createWithShopID(int shopID) {
    auto* shop = new ShopScene();
    if (!shop->initWithShopID(shopID)) {
        shop->release();
        return nullptr;
    }
    shop->autorelease();
    return shop;
}

ShopScene::~ShopScene() {
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    // These are the names registered in initWithShopID. An observer added there needs its name
    // here too, or the registration outlives the scene.
    for (const char* name : {CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, CLOSET_CATEGORY_DRESS_OFF_NOTIFICATION,
                             CLOSET_CATEGORY_SELECTED_NOTIFICATION, CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION,
                             CLOSET_SELECT_COLOR_NOTIFICATION})
        centre->removeObserver(this, name);
    qe::releaseAndNull(avatar_);
}

bool ShopScene::initWithShopID(int shopID) {
    if (!qe::Layer::init()) return false;
    shopID_ = shopID;

    // The interior has no transparency: 16 bits a pixel are enough.
    qe::Texture2D::PixelFormat saved = qe::Texture2D::getDefaultPixelFormat();
    qe::Texture2D::setDefaultPixelFormat(qe::Texture2D::PixelFormat::RGB565);
    qe::Sprite* background = SpriteHelper::create(backgroundForShop(shopID));
    // The default applies to every texture made after it is set. RGB565 has no alpha, so it must
    // be put back before pictures with transparent parts are loaded.
    qe::Texture2D::setDefaultPixelFormat(saved);
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background);

    // Takes a reference of the scene's own, which the destructor gives back.
    qe::assignRetained(avatar_, TownScreen::addEquippedAvatar(this, ScreenPosition::visibleCenter() - kFarViewOffset,
                                                              kFarViewScale, 0));

    // A closet that cannot be made does not fail the setup: the shop then opens with the avatar,
    // the status bar and the back button only.
    closetLayer_ = ClosetLayer::createWithClosetMode(CLOSET_MODE_SHOP, shopID);
    if (closetLayer_) {
        closetLayer_->setVisible(true);
        addChild(closetLayer_, 1, kInvalidTag);
    }

    TownScreen::addTopStatusBar(this, 3);

    TownScreen::addBackButton(this, 2, [this] { exitPressed(nullptr); });

    // Subscribing comes last, so avatar_ and closetLayer_ already have their final values when a
    // handler first runs.
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    centre->addObserver(this, &ShopScene::avatarItemSelected, CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION);
    centre->addObserver(this, &ShopScene::categoryDressOff, CLOSET_CATEGORY_DRESS_OFF_NOTIFICATION);
    centre->addObserver(this, &ShopScene::categorySelected, CLOSET_CATEGORY_SELECTED_NOTIFICATION);
    centre->addObserver(this, &ShopScene::zoomPressed, CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION);
    centre->addObserver(this, &ShopScene::colorSelected, CLOSET_SELECT_COLOR_NOTIFICATION);
    return true;
}

void ShopScene::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    GameDirector::getInstance()->sceneReportOnEnterTransitEnd();
}

void ShopScene::exitPressed(qe::Ref*) { GameDirector::getInstance()->goScene(SCENE_TYPE_MAIN_STREET, true); }

void ShopScene::avatarItemSelected(qe::Ref* object) { TownScreen::tryOn(avatar_, object); }

void ShopScene::categoryDressOff(qe::Ref* object) { TownScreen::takeOff(avatar_, object); }

// The new category in the notification is not read: dressing her again in the equipped items is
// the same for all of them.
void ShopScene::categorySelected(qe::Ref*) { TownScreen::dressInEquippedItems(avatar_); }

// The swatch recolours the item being tried on, so the girl wears the colour the player buys.
void ShopScene::colorSelected(qe::Ref* object) {
    if (closetLayer_)
        TownScreen::recolourChosenItem(avatar_, closetLayer_->getSelectedItem(), dynamic_cast<SelectColor*>(object));
}

// Moves and scales the avatar's skeleton, which is the node on the screen. With the centre at
// (160, 240), zooming in gives (110, 160) at scale 1.2 and zooming out gives (90, 226) at 0.8.
void ShopScene::placeAvatar(const qe::Vec2& offsetFromCentre, float scale) {
    if (!avatar_) return;
    avatar_->getSkeleton()->setPosition(ScreenPosition::visibleCenter() - offsetFromCentre);
    avatar_->getSkeleton()->setScale(scale);
}

void ShopScene::zoomPressed(qe::Ref* object) {
    // The notification carries the new zoom state, true for zoomed in. An object of another type
    // leaves the avatar where she is.
    auto* zoomed = dynamic_cast<Boolean*>(object);
    if (!zoomed) return;
    if (zoomed->getBoolean())
        placeAvatar(kZoomedInOffset, kZoomedInScale);
    else
        placeAvatar(kZoomedOutOffset, kFarViewScale);
}
