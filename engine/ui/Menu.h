#pragma once
#include <vector>

#include "engine/scene/Layer.h"

namespace qe {

class MenuItem;

// A group of buttons: a layer that takes single touches at its touch priority and swallows the
// ones that land on an item. The item under the finger at touch-began is selected, the selection
// follows the finger, and the item selected when the finger lifts is activated. Items are tested
// topmost first, in their own space; hidden and disabled items, and any item of a hidden menu
// or of a menu inside a hidden node, are not hit.
class Menu : public LayerRGBA {
public:
    // Menus take touches before ordinary layers.
    static constexpr int kMenuHandlerPriority = -128;
    static constexpr float kDefaultPadding = 5;
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithItems(std::vector<MenuItem*>{first, rest...});
    }
    bool initWithItems(const std::vector<MenuItem*>& items);

    // A menu that is not enabled claims no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;
    std::string getDescription() const override { return "Menu"; }

protected:
    Menu() = default;
    // The topmost visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch);
    // Drops a press in progress: the selected item is unselected and nothing fires.
    void cancelTracking();
    // Whether this menu and every ancestor are visible.
    bool isShownOnScreen() const;

    State state_ = State::WAITING;
    MenuItem* selectedItem_ = nullptr;  // one of the children

private:
    bool enabled_ = true;
};

}  // namespace qe
