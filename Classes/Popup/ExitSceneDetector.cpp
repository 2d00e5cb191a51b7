/*
 * Listens for the back key while its scene is active and passes key presses and cleanup on to
 * PopupManager.
 */
#include "Classes/Popup/ExitSceneDetector.h"

#include "Classes/Popup/PopupManager.h"

ExitSceneDetector* ExitSceneDetector::create() {
    auto* layer = new ExitSceneDetector();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void ExitSceneDetector::onEnter() {
    qe::Layer::onEnter();
    setKeypadEnabled(true);
}

void ExitSceneDetector::onExit() {
    setKeypadEnabled(false);
    qe::Layer::onExit();
    PopupManager::dropAllGroups();
    // Kept last: nothing of this layer is used after the manager lets go of it.
    PopupManager::releaseExitSceneDetector();
}

void ExitSceneDetector::keyBackClicked() { PopupManager::popFrontByBackButton(); }
