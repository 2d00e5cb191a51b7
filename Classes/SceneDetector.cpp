/*
 * Passes each back key press on as a notification without an object, listening from onEnter to
 * onExit, so a scene gains this by having a detector as its child.
 */
#include "Classes/SceneDetector.h"

#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"

const char* const ANDROID_KEY_BACK_NOTIFICATION = "ANDROID_KEY_BACK_NOTIFICATION";

SceneDetector* SceneDetector::create() {
    auto* layer = new SceneDetector();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

qe::Scene* SceneDetector::attachTo(qe::Scene* scene) {
    // When no detector can be made, the scene is still returned, just without one.
    if (scene)
        if (SceneDetector* detector = create()) scene->addChild(detector);
    return scene;
}

void SceneDetector::onEnter() {
    qe::Layer::onEnter();
    setKeypadEnabled(true);
}

void SceneDetector::onExit() {
    setKeypadEnabled(false);
    qe::Layer::onExit();
}

void SceneDetector::keyBackClicked() {
    qe::NotificationCenter::getInstance()->postNotification(ANDROID_KEY_BACK_NOTIFICATION, nullptr);
}
