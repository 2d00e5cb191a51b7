/*
 * Takes a popup from its queue through its show animation, idle state and hide animation. show()
 * hands it to a PopupManager group; entering the scene starts the show animation, and hide()
 * starts the other one, which ends in PopupManager::removePopup. isAnimating_ is set before either
 * animation starts and cleared by its end method, so show() and hide() are refused in between.
 * Scale and move animations work from the saved position and scale, so saveNodeProperties() has to
 * run before such a popup enters the scene.
 */
#include "Classes/Popup/BasePopup.h"

#include "Classes/Popup/PopupManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/SoftAssert.h"
#include "engine/scene/Director.h"

const char* const POPUP_WILL_APPEAR = "POPUP_WILL_APPEAR";
const char* const POPUP_DID_APPEAR = "POPUP_DID_APPEAR";
const char* const POPUP_WILL_DISAPPEAR = "POPUP_WILL_DISAPPEAR";
const char* const POPUP_DID_DISAPPEAR = "POPUP_DID_DISAPPEAR";

namespace {
constexpr float kScaleInGrowSeconds = 0.2f;
constexpr float kScaleInSettleSeconds = 0.1f;
constexpr float kScaleInStart = 0.1f;
constexpr float kScaleInOvershoot = 1.2f;
constexpr float kScaleOutSeconds = 0.25f;
constexpr float kScaleOutEnd = 0.01f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kMoveSeconds = 0.3f;
constexpr float kMoveEaseRate = 0.4f;
}  // namespace

// Resets both animation types to NONE, so a subclass must call this before it chooses its own.
bool BasePopup::init() {
    if (!qe::Layer::init()) return false;
    animationTypeShow_ = animationTypeHide_ = BASEPOPUP_ANIMATION_NONE;
    savedPosition_ = qe::Vec2();
    opacity_ = 255;
    color_ = qe::Color3B(0, 0, 0);
    closableByBackKey_ = true;
    isHiding_ = isInternal_ = isAnimating_ = false;
    popupState_ = BASEPOPUP_STATE_NONE;
    ownerGroup_ = nullptr;
    return true;
}

void BasePopup::postLifecycle(const char* name) { qe::NotificationCenter::getInstance()->postNotification(name, this); }

void BasePopup::show() {
    if (isAnimating_) return;
    if (ownerGroup_) QE_SOFT_ASSERT_FAILED();
    // The returned group is kept because hide(), dismiss() and onExit() all reach the queue
    // through it.
    ownerGroup_ = PopupManager::addPopup(this);
}

void BasePopup::showInternalPopup(BasePopup* popup) {
    if (!popup || popup->isAnimating_) return;
    if (popup->ownerGroup_) QE_SOFT_ASSERT_FAILED();
    // Has to be set before addPopup: show() makes the same call, so this flag is what can tell the
    // manager that the popup wants a group of its own.
    popup->isInternal_ = true;
    popup->saveNodeProperties();
    popup->ownerGroup_ = PopupManager::addPopup(popup);
}

void BasePopup::hide() {
    if (isAnimating_) return;
    if (!isRunning()) QE_SOFT_ASSERT_FAILED();
    // Must be set before the popup leaves the scene, because onExit() takes an exit without it for
    // the scene going away and purges the whole group.
    isHiding_ = true;
    // Set ahead of the start call: with type NONE the end method runs inside that call and clears
    // the flag again.
    isAnimating_ = true;
    // A popup on its way out takes no more taps: its controls drop behind the group's absorbing
    // layer, which swallows them (a pack tapped on a store sliding out would buy with no store).
    if (PopupManager::holdsGroup(ownerGroup_))
        setTouchPriorityRecursive(this, ownerGroup_->getGroupTouchPriority() + 1);
    postLifecycle(POPUP_WILL_DISAPPEAR);
    hideAnimationStart();
}

void BasePopup::dismiss() {
    if (isRunning()) {
        if (!isHiding_ && !isAnimating_) hide();
        return;
    }
    // A popup that is not running may still be waiting in its group. ownerGroup_ is a plain
    // pointer, so the manager is asked whether it still holds that group before the pointer is
    // used.
    if (!isHiding_ && PopupManager::holdsGroup(ownerGroup_)) ownerGroup_->_dropWaitingPopup(this);
}

void BasePopup::onEnter() {
    qe::Layer::onEnter();
    // A popup shown again still carries the flag from its last hide; left set, it would stop
    // onExit() from purging the group when the scene goes.
    isHiding_ = false;
    postLifecycle(POPUP_WILL_APPEAR);
    isAnimating_ = true;
    showAnimationStart();
}

void BasePopup::onExit() {
    // Leaving with the scene (not through hide): the group goes with it.
    if (!isHiding_ && ownerGroup_) PopupManager::purgeInstance(ownerGroup_);
    qe::Layer::onExit();
}

// With a 320 x 480 window, a 300 x 200 popup and a saved position of (10, 140), left gives (-300,
// 140), right (320, 140), top (10, 680) and bottom, the default case, (10, -200).
qe::Vec2 BasePopup::offscreenPoint(BASEPOPUP_ANIMATION_TYPE type) const {
    qe::Size window = qe::Director::getInstance()->getWinSize();
    qe::Size size = getContentSize();
    switch (type) {
        case BASEPOPUP_ANIMATION_MOVE_IN_LEFT:
        case BASEPOPUP_ANIMATION_MOVE_OUT_LEFT: return qe::Vec2(-size.width, savedPosition_.y);
        case BASEPOPUP_ANIMATION_MOVE_IN_RIGHT:
        case BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT: return qe::Vec2(window.width, savedPosition_.y);
        case BASEPOPUP_ANIMATION_MOVE_IN_TOP:
        case BASEPOPUP_ANIMATION_MOVE_OUT_TOP: return qe::Vec2(savedPosition_.x, window.height + size.height);
        default: return qe::Vec2(savedPosition_.x, -size.height);
    }
}

namespace {
// Either direction is accepted for showing and for hiding, so anything other than FADE_IN fades
// out.
qe::FiniteTimeAction* fade(BASEPOPUP_ANIMATION_TYPE type) {
    if (type == BASEPOPUP_ANIMATION_FADE_IN) return qe::FadeIn::create(kFadeSeconds);
    return qe::FadeOut::create(kFadeSeconds);
}

qe::FiniteTimeAction* slideTo(const qe::Vec2& point) {
    return qe::EaseOut::create(qe::MoveTo::create(kMoveSeconds, point), kMoveEaseRate);
}
}  // namespace

// A type of the other direction starts nothing (and the animation never ends): callers never set one.
void BasePopup::showAnimationStart() {
    popupState_ = BASEPOPUP_STATE_SHOWING;
    qe::FiniteTimeAction* animation = nullptr;
    switch (animationTypeShow_) {
        // There is no action to wait for, so the popup is already idle when onEnter() returns.
        case BASEPOPUP_ANIMATION_NONE: showAnimationEnd(); return;
        case BASEPOPUP_ANIMATION_SCALE_IN:
            setScale(kScaleInStart);
            animation = qe::Sequence::create(qe::ScaleTo::create(kScaleInGrowSeconds, kScaleInOvershoot),
                                             qe::ScaleTo::create(kScaleInSettleSeconds, savedScale_));
            break;
        case BASEPOPUP_ANIMATION_FADE_IN:
        case BASEPOPUP_ANIMATION_FADE_OUT: animation = fade(animationTypeShow_); break;
        case BASEPOPUP_ANIMATION_MOVE_IN_LEFT:
        case BASEPOPUP_ANIMATION_MOVE_IN_RIGHT:
        case BASEPOPUP_ANIMATION_MOVE_IN_TOP:
        case BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM:
            // The popup jumps to its starting point first, then slides back to where
            // saveNodeProperties() found it.
            setPosition(offscreenPoint(animationTypeShow_));
            animation = slideTo(savedPosition_);
            break;
        default: return;
    }
    // The callback at the end of the sequence is what clears isAnimating_. An override with its
    // own animation must also finish in showAnimationEnd(), or hide() stays refused.
    runAction(qe::Sequence::create(animation, qe::CallFunc::create(this, &BasePopup::showAnimationEnd)));
}

void BasePopup::showAnimationEnd() {
    // State and flag change before the notification, so an observer of POPUP_DID_APPEAR can
    // already call hide() or resetTouchPriority().
    popupState_ = BASEPOPUP_STATE_IDLE;
    isAnimating_ = false;
    postLifecycle(POPUP_DID_APPEAR);
}

void BasePopup::hideAnimationStart() {
    popupState_ = BASEPOPUP_STATE_HIDING;
    qe::FiniteTimeAction* animation = nullptr;
    switch (animationTypeHide_) {
        // Without an animation the popup is removed before hide() returns.
        case BASEPOPUP_ANIMATION_NONE: hideAnimationEnd(); return;
        case BASEPOPUP_ANIMATION_SCALE_OUT:
            setScale(savedScale_);
            animation = qe::ScaleTo::create(kScaleOutSeconds, kScaleOutEnd);
            break;
        case BASEPOPUP_ANIMATION_FADE_IN:
        case BASEPOPUP_ANIMATION_FADE_OUT: animation = fade(animationTypeHide_); break;
        case BASEPOPUP_ANIMATION_MOVE_OUT_LEFT:
        case BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT:
        case BASEPOPUP_ANIMATION_MOVE_OUT_TOP:
        case BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM: animation = slideTo(offscreenPoint(animationTypeHide_)); break;
        default: return;
    }
    runAction(qe::Sequence::create(animation, qe::CallFunc::create(this, &BasePopup::hideAnimationEnd)));
}

void BasePopup::hideAnimationEnd() {
    // Taking the popup off screen may drop the last reference to it; keep it alive to the end.
    retain();
    // Observers hear of it before removePopup runs, and can still read the popup's tag, data and
    // result. isAnimating_ stays set until both calls are done, so a hide() made from an observer
    // is refused.
    postLifecycle(POPUP_DID_DISAPPEAR);
    PopupManager::removePopup(this);
    isAnimating_ = false;
    release();
}

void BasePopup::saveNodeProperties() {
    savedPosition_ = getPosition();
    savedScale_ = getScale();
    savedRotation_ = getRotation();
    // Prepares the tree for a fade, and FADE_IN on either side wins: show FADE_IN with hide
    // FADE_OUT starts at 0. setOpacity() walks the children present now, so content has to be
    // loaded before this call.
    if (animationTypeShow_ == BASEPOPUP_ANIMATION_FADE_IN || animationTypeHide_ == BASEPOPUP_ANIMATION_FADE_IN)
        setOpacity(0);
    else if (animationTypeShow_ == BASEPOPUP_ANIMATION_FADE_OUT || animationTypeHide_ == BASEPOPUP_ANIMATION_FADE_OUT)
        setOpacity(255);
}

void BasePopup::setOpacityRecursive(qe::Node* node, unsigned char opacity) {
    for (qe::Ref* child : *node->getChildren()) setOpacityRecursive(static_cast<qe::Node*>(child), opacity);
    // The popup's own setOpacity() calls this method, so setting it here would recurse without
    // end.
    if (node == this) return;
    if (auto* rgba = dynamic_cast<qe::RGBAProtocol*>(node)) rgba->setOpacity(opacity);
}

void BasePopup::setTouchPriorityRecursive(qe::Node* node, int priority) {
    for (qe::Ref* child : *node->getChildren()) setTouchPriorityRecursive(static_cast<qe::Node*>(child), priority);
    // Only layers carry a touch priority; other nodes are just passed through to reach layers
    // below them.
    if (auto* layer = dynamic_cast<qe::Layer*>(node)) layer->setTouchPriority(priority);
}

void BasePopup::resetTouchPriority() {
    if (!ownerGroup_) {
        QE_SOFT_ASSERT_FAILED();
        return;
    }
    // Limited to the idle state because hide() has just dropped the controls behind the absorbing
    // layer, and raising them again would let a leaving popup take taps.
    if (popupState_ == BASEPOPUP_STATE_IDLE) ownerGroup_->setPopupTouchPriority(this);
}
