#pragma once
#include <vector>

#include "engine/ui/Menu.h"

// The menu of every button group of the game. It takes touches at its own layer priority (so the
// popup framework can lift a popup's buttons above the popup's touch-absorbing layer), lets at
// most one of its items fire per frame, and drops a press in progress when its touch handling is
// switched off.
class TouchesMenu : public qe::Menu {
public:
    static TouchesMenu* node() { return createWithItems({}); }
    static TouchesMenu* createWithItem(qe::MenuItem* item) { return createWithItems({item}); }
    static TouchesMenu* createWithItems(const std::vector<qe::MenuItem*>& items);
    template <class... Items>
    static TouchesMenu* create(qe::MenuItem* first, Items*... rest) {
        return createWithItems(std::vector<qe::MenuItem*>{first, rest...});
    }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    void setTouchEnabled(bool enabled) override;
    bool ccTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void ccTouchMoved(qe::Touch* touch, qe::Event* event) override;
    void ccTouchEnded(qe::Touch* touch, qe::Event* event) override;

    bool isTouchHandlingEnabled() const { return touchHandlingEnabled_; }
    std::string getDescription() const override { return "TouchesMenu"; }

private:
    TouchesMenu() = default;
    bool activatedThisFrame_ = false;
    bool touchHandlingEnabled_ = true;
};
