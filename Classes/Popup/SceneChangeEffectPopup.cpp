/*
 * Covers the window in black and fades it in or out around a scene change. One of the two init
 * methods must choose the direction before the popup is shown.
 */
#include "Classes/Popup/SceneChangeEffectPopup.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

void SceneChangeEffectPopup::initExitScene() {
    isEnterScene_ = false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_NONE);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_FADE_IN);
}

void SceneChangeEffectPopup::initEnterScene() {
    isEnterScene_ = true;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_FADE_OUT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_NONE);
}

void SceneChangeEffectPopup::loadPopup() {
    qe::Size window = qe::Director::getInstance()->getWinSize();
    addChild(qe::LayerColor::create(qe::Color4B(0, 0, 0, 255), window.width, window.height));
}

// Hiding follows at once for both directions; for an exit curtain, that hide is the visible fade.
void SceneChangeEffectPopup::showAnimationEnd() {
    BasePopup::showAnimationEnd();
    hide();
}
