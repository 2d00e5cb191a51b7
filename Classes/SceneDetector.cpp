#include "Classes/SceneDetector.h"

#include "engine/base/NotificationCenter.h"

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
