/*
 * Tracks one touch at a time over the child items and activates the one under the finger when it
 * lifts. state_ and selectedItem_ carry the press between the touch callbacks: began starts it,
 * moved shifts the selection, and ended or cancelled returns to WAITING. Leaving the scene also
 * drops the press. The align methods stack the children around the menu's origin.
 */
#include "engine/ui/Menu.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace qe {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithItems({item}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kMenuHandlerPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    // Placed at the window's centre like the layer it fills; screens usually move it to (0, 0)
    // and give the items positions in the parent's space.
    const Size win = Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Later items get a higher z. A null entry is skipped without using one up: {a, null, b} gives
    // a 0 and b 1.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance().addTargetedDelegate(this, kMenuHandlerPriority, true);
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    Array* children = getChildren();
    // Counts down with i - 1 as the index because size_t cannot go below zero.
    for (size_t i = children->count(); i > 0; --i) {
        auto* item = as<MenuItem>(children->objectAtIndex(i - 1));
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation()))
            return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    // While one finger is tracked the state is not WAITING, so a second finger is refused.
    if (state_ != State::WAITING || !enabled_ || !isShownOnScreen()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    state_ = State::TRACKING_TOUCH;
    selectedItem_->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    MenuItem* current = itemForTouch(touch);
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    // This may be null when the finger slides off; tracking goes on, so sliding back onto an item
    // selects it again.
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::ccTouchEnded(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    // The press is fully reset before the callback runs, so code called from it finds the menu
    // waiting with nothing selected.
    state_ = State::WAITING;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    // The item's callback may take the menu off the screen.
    retain();
    item->unselected();
    item->activate();
    release();
}

void Menu::ccTouchCancelled(Touch*, Event*) { cancelTracking(); }

void Menu::cancelTracking() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::WAITING;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // selectedItem_ is a plain pointer, so it must be forgotten before the child is removed and
    // possibly destroyed.
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    LayerRGBA::removeChild(child, cleanup);
}

void Menu::onExit() {
    cancelTracking();
    LayerRGBA::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    Array* children = getChildren();
    // Starting at minus one padding leaves gaps only between items: two items 40 high with padding
    // 5 give -5 + 45 + 45 = 85.
    float height = -padding;
    for (Ref* child : *children) {
        auto* node = static_cast<Node*>(child);
        height += node->getContentSize().height * node->getScaleY() + padding;
    }
    float y = height / 2;
    for (Ref* child : *children) {
        auto* node = static_cast<Node*>(child);
        const float h = node->getContentSize().height * node->getScaleY();
        // Places the centre of each item, top down: in that example y starts at 42.5 and the
        // centres land at 22.5 and -22.5.
        node->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    Array* children = getChildren();
    float width = -padding;
    for (Ref* child : *children) {
        auto* node = static_cast<Node*>(child);
        width += node->getContentSize().width * node->getScaleX() + padding;
    }
    // Runs left to right: widths 30 and 50 with padding 5 total 85, so the centres are -27.5 and
    // 17.5.
    float x = -width / 2;
    for (Ref* child : *children) {
        auto* node = static_cast<Node*>(child);
        const float w = node->getContentSize().width * node->getScaleX();
        node->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace qe
