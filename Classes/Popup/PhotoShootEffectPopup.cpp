/*
 * Covers the window with opaque white and replaces the base popup's animations with two fades,
 * each reporting its end itself.
 */
#include "Classes/Popup/PhotoShootEffectPopup.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

void PhotoShootEffectPopup::loadPopup() {
    const qe::Size window = qe::Director::getInstance()->getWinSize();
    addChild(qe::LayerColor::create(qe::Color4B(255, 255, 255, 255), window.width, window.height));
}

void PhotoShootEffectPopup::showAnimationStart() {
    // The layer is created fully opaque, so without this the flash would start at full white.
    setOpacity(0);
    // The callback must come last in the sequence: it announces that the popup has appeared.
    runAction(
        qe::Sequence::create(qe::FadeIn::create(kFlareSeconds), qe::CallFunc::create([this] { showAnimationEnd(); })));
}

void PhotoShootEffectPopup::hideAnimationStart() {
    runAction(
        qe::Sequence::create(qe::FadeOut::create(kFadeSeconds), qe::CallFunc::create([this] { hideAnimationEnd(); })));
}
