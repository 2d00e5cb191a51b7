#include "Classes/Popup/ConnectingPopup.h"

#include "Classes/Popup/PopupLayout.h"
#include "Classes/ScreenPosition.h"
#include "engine/ui/LabelTTF.h"

bool ConnectingPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_NONE);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_NONE);
    setClosableByBackKey(false);
    return true;
}

void ConnectingPopup::loadPopup() {
    qe::LabelTTF* text = PopupLayout::createLabel(PopupLayout::text("connecting_text"), 22, qe::Color3B(255, 255, 255));
    text->setPosition(ScreenPosition::visibleCenter());
    addChild(text);
}
