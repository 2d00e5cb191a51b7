/*
 * Gates the base menu's touch handling with touchHandlingEnabled_ and limits activation through a
 * flag that ccTouchEnded sets and the per-frame update clears. That update is scheduled in onEnter
 * and stopped in onExit. Began and moved touches pass on to the base class, while the end of a
 * touch is handled entirely here.
 */
#include "extensions/TouchesMenu/TouchesMenu.h"

#include "engine/base/SoftAssert.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/MenuItem.h"

TouchesMenu* TouchesMenu::createWithItems(const std::vector<qe::MenuItem*>& items) {
    auto* menu = new TouchesMenu();
    if (!menu->initWithItems(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

void TouchesMenu::onEnter() {
    qe::Menu::onEnter();
    scheduleUpdate();
}

void TouchesMenu::onExit() {
    unscheduleUpdate();
    qe::Menu::onExit();
}

void TouchesMenu::update(float) { activatedThisFrame_ = false; }

void TouchesMenu::registerWithTouchDispatcher() {
    qe::TouchDispatcher::getInstance().addTargetedDelegate(this, getTouchPriority(), true);
}

void TouchesMenu::setTouchEnabled(bool enabled) {
    qe::Menu::setTouchEnabled(enabled);
    touchHandlingEnabled_ = enabled;
    // A press under way must be dropped now, because ccTouchEnded returns early while handling is
    // off and would leave the tracking state set.
    if (!enabled && state_ == State::TRACKING_TOUCH) cancelTracking();
}

bool TouchesMenu::ccTouchBegan(qe::Touch* touch, qe::Event* event) {
    return touchHandlingEnabled_ && qe::Menu::ccTouchBegan(touch, event);
}

void TouchesMenu::ccTouchMoved(qe::Touch* touch, qe::Event* event) {
    if (touchHandlingEnabled_) qe::Menu::ccTouchMoved(touch, event);
}

void TouchesMenu::ccTouchEnded(qe::Touch*, qe::Event*) {
    if (!touchHandlingEnabled_) return;
    if (state_ != State::TRACKING_TOUCH) QE_SOFT_ASSERT_FAILED();
    qe::MenuItem* item = selectedItem_;
    // The selection and state are reset before the callback runs, so code called from activate()
    // finds the menu waiting again.
    selectedItem_ = nullptr;
    state_ = State::WAITING;
    if (!item) return;
    // A second item lifting in the frame of the first does not fire, but is not left highlighted.
    item->unselected();
    if (activatedThisFrame_) return;
    retain();  // the item's callback may take the menu off the screen
    item->activate();
    activatedThisFrame_ = true;
    release();
}
