#include "Classes/Popup/ConnectingPopup.h"

#include "Classes/Popup/PopupLayout.h"
#include "Classes/ScreenPosition.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
const char* const kPlateImage = "popup/connecting_bg.png";
constexpr float kPlatePadding = 14;
}  // namespace

bool ConnectingPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_NONE);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_NONE);
    setClosableByBackKey(false);
    return true;
}

// The text shows over any screen, pale panels included: it stands on a dark, half-clear plate
// a little larger than itself so that it reads everywhere.
void ConnectingPopup::loadPopup() {
    qe::LabelTTF* text = PopupLayout::createLabel(PopupLayout::text("connecting_text"), 22, qe::Color3B(255, 255, 255));
    qe::Node* plate = qe::Scale9Sprite::create(kPlateImage, qe::Rect(0, 0, 24, 24), qe::Rect(10, 10, 4, 4));
    if (!plate) {
        text->setPosition(ScreenPosition::visibleCenter());
        addChild(text);
        return;
    }
    const qe::Size size = text->getContentSize();
    plate->setContentSize(qe::Size(size.width + 2 * kPlatePadding, size.height + kPlatePadding));
    plate->setPosition(ScreenPosition::visibleCenter());
    text->setPosition(qe::Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2));
    plate->addChild(text);
    addChild(plate);
}
