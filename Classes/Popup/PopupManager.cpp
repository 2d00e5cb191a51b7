/*
 * Queues popups in groups and puts the front one of a group on the running scene, above a layer
 * that absorbs touches. Adding a popup picks or creates a group, and showNext then loads and
 * attaches the popup at index 0 unless it is already on screen. Removing it shows the next one or
 * takes the emptied group off the stack. The stack, the scene detector and the touch priority
 * counter are shared by all groups, so creation and destruction of groups must keep the counter in
 * balance.
 */
#include "Classes/Popup/PopupManager.h"

#include <climits>

#include "Classes/Popup/AbsorbTouchLayer.h"
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/ExitSceneDetector.h"
#include "engine/base/SoftAssert.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
// The touch dispatcher serves lower numbers first; popups live far in front of every screen.
constexpr int kFirstGroupTouchPriority = -30000;
// Each group uses two numbers, one for its absorbing layer and one for its popups: the first group
// takes -30000 and -30001, the second -30002 and -30003.
constexpr int kGroupPriorityStep = 2;

qe::Array* groupStack = nullptr;
ExitSceneDetector* exitSceneDetector = nullptr;
int nextGroupTouchPriority = kFirstGroupTouchPriority;
}  // namespace

PopupManager* PopupManager::create() {
    auto* group = new PopupManager();
    if (!group->init()) {
        group->release();
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool PopupManager::init() {
    groupTouchPriority_ = nextGroupTouchPriority;
    popups_ = qe::Array::create();
    popups_->retain();
    absorbLayer_ = AbsorbTouchLayer::create();
    if (!absorbLayer_) return false;
    absorbLayer_->setTouchPriority(groupTouchPriority_);
    absorbLayer_->retain();
    // The counter moves only after everything that can fail. A group whose layer could not be made
    // leaves initialised_ false, and its destructor then gives nothing back.
    nextGroupTouchPriority -= kGroupPriorityStep;
    initialised_ = true;
    return true;
}

PopupManager::~PopupManager() {
    qe::releaseAndNull(popups_);
    qe::releaseAndNull(absorbLayer_);
    if (initialised_) nextGroupTouchPriority += kGroupPriorityStep;
}

PopupManager* PopupManager::topmost() {
    if (!groupStack) return nullptr;
    return static_cast<PopupManager*>(groupStack->lastObject());
}

PopupManager* PopupManager::addPopup(BasePopup* popup) {
    if (!groupStack) {
        groupStack = qe::Array::create();
        groupStack->retain();
    }
    // An internal popup always opens a group, so it can show at once over the current one. Any
    // other popup joins the topmost group and waits its turn there.
    if (groupStack->empty() || popup->getIsInternal()) {
        PopupManager* group = create();
        if (!group) return nullptr;
        groupStack->addObject(group);
    }
    PopupManager* group = topmost();
    group->_addPopup(popup);
    return group;
}

void PopupManager::removePopup(BasePopup* popup) {
    // The popup's own group, which need not be the topmost: a popup can close while another
    // group (a connecting popup, a message) stands above it.
    if (holdsGroup(popup->getOwnerGroup()) && popup->getOwnerGroup()->popups_->containsObject(popup))
        popup->getOwnerGroup()->_removePopup(popup);
    else if (PopupManager* group = topmost())
        group->_removePopup(popup);
}

// Compares addresses only and never reads through `group`, so removePopup can ask about a group
// that may already be destroyed before it touches its members.
bool PopupManager::holdsGroup(const PopupManager* group) {
    if (!group || !groupStack) return false;
    for (qe::Ref* object : *groupStack)
        if (object == group) return true;
    return false;
}

template <class Test>
BasePopup* PopupManager::firstRunning(Test test) {
    PopupManager* group = topmost();
    if (!group) return nullptr;
    for (qe::Ref* object : *group->popups_) {
        auto* popup = static_cast<BasePopup*>(object);
        if (popup->isRunning() && test(popup)) return popup;
    }
    return nullptr;
}

BasePopup* PopupManager::getFront() {
    return firstRunning([](BasePopup*) { return true; });
}

BasePopup* PopupManager::getFrontIDLE() {
    return firstRunning([](BasePopup* p) { return p->getPopupState() == BASEPOPUP_STATE_IDLE; });
}

void PopupManager::popFront() {
    if (BasePopup* popup = getFront()) popup->hide();
}

void PopupManager::popFrontByBackButton() {
    if (BasePopup* popup = firstRunning([](BasePopup* p) { return p->isClosableByBackKey(); })) popup->hide();
}

void PopupManager::purgeInstance(PopupManager* group) {
    if (groupStack) groupStack->removeObject(group);
}

int PopupManager::getCurrentTouchPriority() { return nextGroupTouchPriority; }

qe::Array* PopupManager::getGroupStack() { return groupStack; }

void PopupManager::dropAllGroups() {
    if (!groupStack) return;
    // The shared pointer is cleared before the groups are released, so code that runs during their
    // destruction finds no stack instead of one that is being emptied.
    qe::Array* stack = groupStack;
    groupStack = nullptr;
    stack->removeAllObjects();
    stack->release();
}

ExitSceneDetector* PopupManager::getExitSceneDetector() { return exitSceneDetector; }

void PopupManager::releaseExitSceneDetector() { qe::releaseAndNull(exitSceneDetector); }

void PopupManager::_addPopup(BasePopup* popup) {
    if (popup->getIsInternal())
        popups_->insertObject(popup, 0);
    else
        popups_->addObject(popup);
    showNext();
}

void PopupManager::_removePopup(BasePopup* popup) {
    retain();  // popping this group off the stack below must not end it mid-call
    popups_->fastRemoveObject(popup);
    popup->removeFromParentAndCleanup(true);
    // The layer is detached even when more popups wait; showNext puts it back on whichever scene
    // is running then.
    if (absorbLayer_->getParent()) absorbLayer_->removeFromParentAndCleanup(true);
    if (popups_->empty()) {
        // Only the topmost group may leave. With groups at -30000, -30002 and -30004, ending the
        // middle one would move the counter from -30006 back to -30004, and the next group would
        // share the top one's priority.
        if (groupStack && groupStack->lastObject() == this) groupStack->removeLastObject();
    } else {
        showNext();
    }
    release();
}

void PopupManager::_dropWaitingPopup(BasePopup* popup) {
    if (popup->getParent()) return;  // on screen: it leaves through hide()
    // Taking this group off the stack can release its last reference, so it is held until the work
    // on its members is done.
    retain();
    popups_->removeObject(popup);
    // An emptied group below others stays stacked, keeping the touch priorities in order.
    if (popups_->empty() && groupStack && groupStack->lastObject() == this) groupStack->removeLastObject();
    release();
}

void PopupManager::showNext() {
    auto* popup = static_cast<BasePopup*>(popups_->objectAtIndex(0));
    // A front popup with a parent is already showing, so a popup added behind it just stays in the
    // queue. The null check covers an empty group.
    if (!popup || popup->getParent()) return;
    qe::Scene* scene = qe::Director::getInstance()->getRunningScene();
    if (!scene) {
        // Nothing to show it on: it waits at the front of its group, unloaded, for the next
        // popup shown while a scene runs.
        QE_SOFT_ASSERT_FAILED();
        return;
    }
    // Loading comes first because it builds the child nodes; the recursive priority call can only
    // reach children that exist.
    popup->loadPopup();
    popup->saveNodeProperties();
    setPopupTouchPriority(popup);
    absorbLayer_->addChild(popup);
    if (!absorbLayer_->getParent()) scene->addChild(absorbLayer_, INT_MAX);
    if (!exitSceneDetector) {
        exitSceneDetector = ExitSceneDetector::create();
        // The detector is kept in a shared pointer across scenes, so it needs its own reference
        // besides the one its parent holds.
        exitSceneDetector->retain();
    }
    if (!exitSceneDetector->getParent()) scene->addChild(exitSceneDetector);
}

void PopupManager::setPopupTouchPriority(BasePopup* popup) {
    // One lower than the absorbing layer, so the popup's controls get a touch before the layer
    // swallows it.
    BasePopup::setTouchPriorityRecursive(popup, groupTouchPriority_ - 1);
}
