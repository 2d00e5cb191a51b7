/*
 * Runs scene changes as a chain of popup notifications and answers the same notifications with
 * sounds. A request stores the wanted type and shows an exit curtain; when that curtain has
 * disappeared, the destination is built from the stored type and replaces the running scene. The
 * new scene then reports back, which starts its music and shows the enter curtain. Shop and club
 * floor ids are read only when the destination is built, so they must be set before the exit
 * curtain is gone.
 */
#include "Classes/GameDirector.h"

#include "Classes/Item/AvatarItem.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/Popup/SceneChangeEffectPopup.h"
#include "Classes/Scene/ClubFloorScene.h"
#include "Classes/Scene/ClubScene.h"
#include "Classes/Scene/GachaScene.h"
#include "Classes/Scene/HomeScene.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/Scene/TaskScene.h"
#include "Classes/SceneDetector.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/SoundManager.h"
#include "Localization/LocalizedString.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "extensions/JsonHelper/Number.h"
#include "extensions/LoadingScene/CustomLoadingScene.h"

namespace {
const char* const kClickSound = "sound/sfx/generic_click.mp3";
const char* const kPopupOpenSound = "sound/sfx/popup_open.mp3";
const char* const kPopupCloseSound = "sound/sfx/popup_close.mp3";
const char* const kCameraShutterSound = "sound/sfx/CameraShutter.mp3";

// The photo-shoot flash plays the shutter instead of the popup sound; it is told apart by class
// name so this module does not depend on the photo screens.
bool isPhotoShootEffect(qe::Ref* object) {
    // A null object, or one that is not a node, gives false.
    auto* node = dynamic_cast<qe::Node*>(object);
    return node && node->getDescription() == "PhotoShootEffectPopup";
}
}  // namespace

// Created on first use and not deleted here, so its observers stay registered for the whole run.
GameDirector* GameDirector::getInstance() {
    static GameDirector* director = new GameDirector();
    return director;
}

GameDirector::GameDirector() {
    auto* center = qe::NotificationCenter::getInstance();
    center->addObserver(this, &GameDirector::popupWillAppear, POPUP_WILL_APPEAR);
    center->addObserver(this, &GameDirector::popupWillDisappear, POPUP_WILL_DISAPPEAR);
    center->addObserver(this, &GameDirector::popupDidAppear, POPUP_DID_APPEAR);
    center->addObserver(this, &GameDirector::popupDidDisappear, POPUP_DID_DISAPPEAR);
    TessaraCaller::addObserver(this, &GameDirector::tessaraCallBack_productMessageDidReceive,
                               TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION);
}

GameDirector::~GameDirector() {
    // Observers were registered with two separate centres, so both have to forget this object
    // before it goes.
    qe::NotificationCenter::getInstance()->removeAllObservers(this);
    TessaraCaller::removeAllObservers(this);
    qe::releaseAndNull(welcomeBonusStart_);
    qe::releaseAndNull(adsFeatureTime_);
}

// Gives an empty string rather than null where there is no music, so the caller can test the first
// character directly.
const char* GameDirector::musicForScene(SCENE_TYPE type) {
    switch (type) {
        case SCENE_TYPE_MAIN_STREET: return "sound/bgm/Quillora_street.mp3";
        case SCENE_TYPE_HOME: return "sound/bgm/Quillora_home.mp3";
        case SCENE_TYPE_TASK: return "sound/bgm/Quillora_JobCenter.mp3";
        case SCENE_TYPE_CLUB_FLOOR: return "sound/bgm/Quillora_Club.mp3";
        case SCENE_TYPE_GACHA: return "sound/bgm/Quillora_LuckyDraw.mp3";
        case SCENE_TYPE_SHOP: return "sound/bgm/Quillora_shop.mp3";
        case SCENE_TYPE_CLUB:
        default: return "";
    }
}

void GameDirector::goScene(SCENE_TYPE type, bool playClick) {
    if (playClick) SoundManager::getInstance()->playEffect(kClickSound, false);
    // The type is kept because the scene is built later, in popupDidDisappear, and its music is
    // chosen later still. A second request before the curtain has gone replaces the first
    // destination.
    currentSceneType_ = type;
    SceneChangeEffectPopup* curtain = SceneChangeEffectPopup::create();
    if (!curtain) return;
    curtain->initExitScene();
    // When a popup is in front, the curtain is shown through it instead of on its own.
    if (BasePopup* front = PopupManager::getFrontIDLE())
        front->showInternalPopup(curtain);
    else
        curtain->show();
}

qe::Scene* GameDirector::buildDestination(SCENE_TYPE type) {
    switch (type) {
        // Each town screen joins this table as it is built; until then its type builds nothing
        // and the running scene stays, as for an unknown type.
        case SCENE_TYPE_MAIN_STREET: return MainStreetScene::scene();
        // Home is the one destination wrapped by the scene detector; the others are returned as
        // they are built.
        case SCENE_TYPE_HOME: return SceneDetector::attachTo(HomeScene::scene());
        case SCENE_TYPE_SHOP: return ShopScene::sceneWithShopID(shopID_);
        case SCENE_TYPE_TASK: return TaskScene::scene();
        case SCENE_TYPE_GACHA: return GachaScene::scene();
        case SCENE_TYPE_CLUB: return ClubScene::sceneWithFloorID(clubFloorID_);
        case SCENE_TYPE_CLUB_FLOOR: return ClubFloorScene::scene();
        default: return nullptr;
    }
}

// Called for every popup that closes, so all but the exit curtain must be turned away. Letting the
// enter curtain through would build the scene again, whose report shows another enter curtain, and
// so on without end.
void GameDirector::popupDidDisappear(qe::Ref* object) {
    auto* curtain = dynamic_cast<SceneChangeEffectPopup*>(object);
    if (!curtain || curtain->getIsEnterScene()) return;
    qe::Scene* destination = buildDestination(currentSceneType_);
    if (!destination) return;
    // The club replaces the running scene directly, while the other destinations are handed to a
    // loading scene that takes their place first.
    if (currentSceneType_ == SCENE_TYPE_CLUB) {
        qe::Director::getInstance()->replaceScene(destination);
        return;
    }
    if (auto* loading = CustomLoadingScene::createWithDelegate(destination))
        qe::Director::getInstance()->replaceScene(loading);
}

// Relies on the type stored by goScene, or on the main street when no change was requested yet. An
// empty music name skips the call, so whatever was playing goes on.
void GameDirector::sceneReportOnEnterTransitEnd() {
    const char* music = musicForScene(currentSceneType_);
    if (*music) qe::AudioEngine::getInstance().playMusic(music, true);
    SceneChangeEffectPopup* curtain = SceneChangeEffectPopup::create();
    if (!curtain) return;
    curtain->initEnterScene();
    curtain->show();
}

bool GameDirector::runStartUpLoading() {
    Preload_LocalizedString(getCurrentLanguageString());
    SoundManager::getInstance()->preloadAllEffect();
    AvatarItem::loadAllAvatarItem();
    handleAppStartLoadProfile();
    // The flag is set by the profile step just above, so its value is the outcome of that step and
    // not of the three before it.
    return loadProfileDone_;
}

void GameDirector::popupWillAppear(qe::Ref* object) {
    if (isPhotoShootEffect(object)) {
        SoundManager::getInstance()->playEffect(kCameraShutterSound, false);
        return;
    }
    // The curtain belongs to a scene change, not to a popup the player opened, so it makes no
    // popup sound.
    if (dynamic_cast<SceneChangeEffectPopup*>(object)) return;
    SoundManager::getInstance()->playEffect(kPopupOpenSound, false);
}

void GameDirector::popupDidAppear(qe::Ref*) {}

// The photo flash has already played its shutter on appearing and the curtain is silent both ways,
// so neither gets the closing sound.
void GameDirector::popupWillDisappear(qe::Ref* object) {
    if (isPhotoShootEffect(object) || dynamic_cast<SceneChangeEffectPopup*>(object)) return;
    SoundManager::getInstance()->playEffect(kPopupCloseSound, false);
}
