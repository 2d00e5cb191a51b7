/*
 * Keeps a picture on the screen while the game starts, then moves on to the main street. Entering
 * the scene starts a frame-by-frame count, and once the delay has passed update runs the start-up
 * loading and waits for its result. The flag startUpDone is shared by all splash screens of the
 * process, so a later one keeps the delay but skips the loading. prefetchPictures is static and
 * needs no splash screen to exist.
 */
#include "Classes/Scene/SplashScene.h"

#include "Classes/GameDirector.h"
#include "Classes/GameSettings.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
constexpr float kStartUpDelaySeconds = 0.5f;
const qe::Color3B kPressedTint(100, 100, 100);
// prefetchPictures and init share these names, so the pictures decoded early are the ones the
// sprites ask for.
const char* const kBackgroundImage = "scene_bg/splash_bg.png";
const char* const kLoadingImage = "general/icon_loading01.png";
const char* const kPrivacyButtonImage = "general/btn_privacypolicy01.png";
// The full-screen background has no transparency: 16 bits a pixel are enough.
constexpr qe::Texture2D::PixelFormat kBackgroundFormat = qe::Texture2D::PixelFormat::RGB565;

// The start-up loading belongs to the process, not to one splash screen.
bool startUpDone = false;
}  // namespace

qe::Scene* SplashScene::scene() {
    qe::Scene* scene = qe::Scene::create();
    if (SplashScene* layer = create()) scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() {
    auto* layer = new SplashScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void SplashScene::prefetchPictures() {
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    const qe::Texture2D::PixelFormat saved = qe::Texture2D::getDefaultPixelFormat();
    // Follows init: the background alone is requested in the 16-bit format, and the other two
    // after the default is back. A format changed in one place has to change in the other.
    qe::Texture2D::setDefaultPixelFormat(kBackgroundFormat);
    cache.addImageAsync(kBackgroundImage, nullptr);
    qe::Texture2D::setDefaultPixelFormat(saved);
    for (const char* image : {kLoadingImage, kPrivacyButtonImage}) cache.addImageAsync(image, nullptr);
}

bool SplashScene::init() {
    if (!qe::Layer::init()) return false;

    qe::Texture2D::PixelFormat saved = qe::Texture2D::getDefaultPixelFormat();
    qe::Texture2D::setDefaultPixelFormat(kBackgroundFormat);
    qe::Sprite* background = SpriteHelper::create(kBackgroundImage);
    qe::Texture2D::setDefaultPixelFormat(saved);
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background);

    qe::Sprite* loading = SpriteHelper::create(kLoadingImage);
    loading->setPosition(ScreenPosition::visibleBottomLeft() + qe::Vec2(100, 20));
    addChild(loading, 0, kLoadingIconTag);

    qe::Sprite* pressed = SpriteHelper::create(kPrivacyButtonImage);
    // The pressed look is the same picture, darkened: each colour channel is drawn at 100/255,
    // about 39 percent.
    pressed->setColor(kPressedTint);
    auto* privacy = qe::MenuItemSprite::create(SpriteHelper::create(kPrivacyButtonImage), pressed, this,
                                               &SplashScene::buttonCallBack);
    privacy->setPosition(ScreenPosition::visibleTopRight() - qe::Vec2(50, 20));
    TouchesMenu* menu = TouchesMenu::createWithItem(privacy);
    menu->setPosition(qe::Vec2(0, 0));
    addChild(menu);
    return true;
}

void SplashScene::onEnter() {
    qe::Layer::onEnter();
    // Before the first loading, the half second of waiting is also used to get the main street's
    // pictures under way.
    if (!startUpDone) MainStreetScene::prefetchPictures();
    scheduleUpdate();
}

void SplashScene::update(float dt) {
    elapsedTime_ += dt;
    // The delay must be exceeded, not just reached. With frames of 0.2 seconds the third one, at
    // 0.6, goes on.
    if (elapsedTime_ <= kStartUpDelaySeconds) return;
    // Stops the count before the loading and the scene change, so neither can be started again by
    // a later frame.
    unscheduleUpdate();
    if (!startUpDone) {
        // Set before the loading runs and kept whatever it returns, so it is attempted once per
        // process.
        startUpDone = true;
        // Without a readable catalogue there is nothing to play: the splash stays behind the
        // message that asks to reinstall.
        if (!GameDirector::getInstance()->runStartUpLoading()) return;
    }
    GameDirector::getInstance()->goScene(SCENE_TYPE_MAIN_STREET, false);
}

void SplashScene::buttonCallBack(qe::Ref*) {
    qe::Application::getInstance().openURL(GameSettings::getPrivacyPolicyUrl());
}
