/*
 * Turns off both animations and back-key closing on top of the base setup.
 */
#include "Classes/Popup/BlockUIPopup.h"

bool BlockUIPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_NONE);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_NONE);
    setClosableByBackKey(false);
    return true;
}
