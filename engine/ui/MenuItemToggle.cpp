/*
 * Holds the state items in an array and keeps just the current one as a child. setSelectedIndex()
 * does the swap, and both activation and the adding of a first item go through it. Press and
 * release are forwarded to the current item, while a change of the enabled flag reaches every item
 * in the array.
 */
#include "engine/ui/MenuItemToggle.h"

namespace qe {

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    if (!toggle->initWithItems(std::move(callback), items)) {
        delete toggle;
        return nullptr;
    }
    toggle->autorelease();
    return toggle;
}

MenuItemToggle::~MenuItemToggle() { releaseAndNull(subItems_); }

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(std::move(callback))) return false;
    subItems_ = Array::create();
    // The destructor's releaseAndNull() gives this reference back.
    subItems_->retain();
    // Null entries are skipped and take no index: from {a, null, b}, b gets index 1.
    for (MenuItem* item : items)
        if (item) subItems_->addObject(item);
    if (subItems_->count() > 0) setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_->addObject(item);
    if (subItems_->count() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    if (selectedIndex_ >= subItems_->count()) return nullptr;
    return static_cast<MenuItem*>(subItems_->objectAtIndex(selectedIndex_));
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= subItems_->count()) return;
    // The index starts at 0, so without the test of shown_ the first call with 0 would return and
    // display nothing.
    if (shown_ && index == selectedIndex_) return;
    selectedIndex_ = index;
    // The outgoing item stays in subItems_ and can be shown again, hence false here.
    if (shown_) removeChild(shown_, false);
    shown_ = getSelectedItem();
    addChild(shown_);
    const Size size = shown_->getContentSize();
    setContentSize(size);
    shown_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate() {
    if (!isEnabled() || subItems_->count() == 0) return;
    // With three items, index 2 moves to (2 + 1) % 3 = 0. The count check above keeps the divisor
    // from being zero.
    setSelectedIndex((selectedIndex_ + 1) % subItems_->count());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    MenuItem::setEnabled(enabled);
    for (Ref* item : *subItems_) static_cast<MenuItem*>(item)->setEnabled(enabled);
}

}  // namespace qe
