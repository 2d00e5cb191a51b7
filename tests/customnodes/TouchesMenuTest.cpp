/*
 * Checks how a menu handles several fingers, being switched off in the middle of a press, and
 * lying inside a popup. Items add their name to one shared list when activated, so a test compares
 * that list to see which fired and in what order. Frames matter: the menu accepts one activation
 * per frame, and the tests run a frame where a further one is to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Popup/BasePopup.h"
#include "engine/base/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "extensions/TouchesMenu/TouchesMenu.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;
using uitest::Finger;

namespace {

// A popup holding a menu built by the test, to see the menu lifted above the absorbing layer.
class MenuPopup : public BasePopup {
public:
    // The popup keeps a plain pointer to the menu, which must be set before loadPopup() adds it as
    // a child.
    static MenuPopup* create(TouchesMenu* menu) {
        MenuPopup* p = createInstance<MenuPopup>();
        p->menu_ = menu;
        return p;
    }
    void loadPopup() override { addChild(menu_); }

private:
    // The constructor is private, so the base class needs access to build the popup in
    // createInstance().
    friend class BasePopup;
    MenuPopup() = default;
    TouchesMenu* menu_ = nullptr;
};

class TouchesMenuTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    // A 40 × 40 item centred at (x, y) that logs its activations.
    MenuItem* item(const std::string& name, float x, float y) {
        // The name is copied into the callback, which outlives this call; the fixture is captured
        // by pointer and must outlive the item.
        MenuItem* i = MenuItem::create([this, name](Ref*) { fired.push_back(name); });
        i->setContentSize(Size(40, 40));
        i->setPosition(Vec2(x, y));
        return i;
    }
    TouchesMenu* menuOf(MenuItem* a, MenuItem* b) {
        TouchesMenu* menu = TouchesMenu::create(a, b);
        // With the menu at the origin, item positions equal the points the fingers tap.
        menu->setPosition(Vec2(0, 0));
        return menu;
    }

    Scene* scene = nullptr;
    std::vector<std::string> fired;
};

// Both taps end before a frame has run, so the second item is refused and also loses its
// highlight. After one frame the same tap on it works.
TEST_F(TouchesMenuTest, OnlyTheFirstOfTwoItemsLiftedInOneFrameFires) {
    MenuItem* a = item("a", 50, 50);
    MenuItem* b = item("b", 150, 50);
    scene->addChild(menuOf(a, b));
    Finger first(1), second(2);
    first.tap(50, 50);
    second.tap(150, 50);  // same frame
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(b->isSelected()) << "the refused item must not stay highlighted";

    runFrames(1);
    second.tap(150, 50);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(MessageBox::log().empty());
}

// Switching off deselects the pressed item and returns the menu to waiting at once, so lifting the
// finger afterwards activates nothing. Switching on again restores normal taps.
TEST_F(TouchesMenuTest, SwitchingTouchOffCancelsThePressInProgress) {
    MenuItem* a = item("a", 50, 50);
    TouchesMenu* menu = menuOf(a, item("b", 150, 50));
    scene->addChild(menu);
    Finger f;
    f.down(50, 50);
    ASSERT_TRUE(a->isSelected());
    menu->setTouchEnabled(false);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    f.up();
    f.tap(50, 50);  // not claimed while off
    EXPECT_TRUE(fired.empty());

    menu->setTouchEnabled(true);
    runFrames(1);
    f.tap(50, 50);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(MessageBox::log().empty());
}

// Both menus have an item at (50, 50), and the popup's one must win. The item at (150, 150) exists
// only underneath, so that tap must fire nothing.
TEST_F(TouchesMenuTest, ButtonsOfAPopupGetTheTouchesItsLayerAbsorbs) {
    TouchesMenu* underneath = menuOf(item("under", 50, 50), item("other", 150, 150));
    scene->addChild(underneath);
    TouchesMenu* buttons = menuOf(item("popup", 50, 50), item("far", 250, 250));
    MenuPopup::create(buttons)->show();
    runFrames(1);
    Finger f;
    f.tap(50, 50);
    f.tap(150, 150);  // swallowed by the popup's layer
    runFrames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"popup"}));
}

}  // namespace
