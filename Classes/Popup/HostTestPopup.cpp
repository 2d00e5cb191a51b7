/*
 * A test dialog in two parts: init() picks its slide-in and slide-out animations, and loadPopup()
 * builds a translucent panel with a title over it.
 */
#include "Classes/Popup/HostTestPopup.h"

#include "Classes/ScreenPosition.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LabelTTF.h"

bool HostTestPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_LEFT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    return true;
}

void HostTestPopup::loadPopup() {
    qe::LayerColor* panel = qe::LayerColor::create(qe::Color4B(40, 20, 60, 220), 240, 120);
    // The offset is half the panel's 240 by 120, which centres it on the visible area.
    panel->setPosition(ScreenPosition::visibleCenter() - qe::Vec2(120, 60));
    addChild(panel);
    qe::LabelTTF* title = qe::LabelTTF::create(kTitle, "fonts/Futura.ttf", 18);
    title->setPosition(ScreenPosition::visibleCenter());
    addChild(title);
}
