#pragma once
#include <vector>

#include "engine/base/Array.h"
#include "engine/ui/MenuItem.h"

namespace qe {

// A button with several states, each shown by its own item (a sound switch with "on" and "off"
// pictures). Activating it moves to the next state, wrapping around, and then runs the callback,
// which reads the new state with getSelectedIndex().
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
    template <class T, class M, class = IfMethod<M>>
    static MenuItemToggle* create(T* target, M method, const std::vector<MenuItem*>& items) {
        return create(bind(target, method), items);
    }
    ~MenuItemToggle() override;
    bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    Array* getSubItems() const { return subItems_; }
    // Shows the state; an index out of range is ignored.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string getDescription() const override { return "MenuItemToggle"; }

protected:
    MenuItemToggle() = default;

private:
    Array* subItems_ = nullptr;
    unsigned int selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;  // the child showing the state
};

}  // namespace qe
