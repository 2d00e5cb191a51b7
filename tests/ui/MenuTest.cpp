/*
 * Drives menus and their items through simulated touches and direct calls, and checks which
 * callbacks run and what the items then show. The fixture starts a scene before each test, its
 * helpers build items and put them under a menu in that scene, and a finger then sends touches at
 * screen positions. Callbacks append names to one shared list, so comparing that list checks both
 * which items fired and in what order. Image, toggle and text items are mostly driven by calling
 * selected, unselected and activate on them without a finger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;
using uitest::Finger;

namespace {

// A stand-in for a picture: a coloured node of a size that names its file.
class Picture : public NodeRGBA {
public:
    // The new node goes to the autorelease pool, so a caller that keeps it longer must retain it
    // or hand it to an owner that does.
    static Picture* create(const std::string& file, Size size) {
        auto* p = new Picture();
        p->file_ = file;
        p->setContentSize(size);
        p->autorelease();
        return p;
    }
    // Answers with the file name whether or not the picture is visible.
    std::string getImageFile() const override { return file_; }

private:
    std::string file_;
};

class MenuTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        uitest::useBuiltResources();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    // A 40 × 40 item centred at (x, y) that logs its activations.
    MenuItem* item(const std::string& name, float x, float y) {
        // The name is captured by value because the parameter may refer to a temporary made from a
        // literal, which is gone long before the callback runs.
        MenuItem* i = MenuItem::create([this, name](Ref*) { fired.push_back(name); });
        i->setContentSize(Size(40, 40));
        i->setPosition(Vec2(x, y));
        return i;
    }
    Menu* showMenu(const std::vector<MenuItem*>& items) {
        Menu* menu = Menu::createWithItems(items);
        // With the menu at the origin, item positions can be read directly as touch positions.
        menu->setPosition(Vec2(0, 0));
        scene->addChild(menu);
        return menu;
    }

    Scene* scene = nullptr;
    // Activations in order. GoogleTest builds a new fixture for each test, so it starts empty, but
    // a test with several phases has to clear it between them.
    std::vector<std::string> fired;
};

TEST_F(MenuTest, TapActivatesTheItemUnderTheFingerOnly) {
    MenuItem* a = item("a", 50, 50);
    MenuItem* b = item("b", 150, 50);
    showMenu({a, b});
    Finger f;
    // Item b spans 130..170 by 30..70 and item a spans 30..70 on both axes, so these two taps are
    // off centre but inside. x = 100 falls in the gap from 70 to 130.
    f.tap(150, 60);
    f.tap(50, 35);
    f.tap(100, 50);  // between the two
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a"}));
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndTheItemUnderItWhenLiftedFires) {
    MenuItem* a = item("a", 50, 50);
    MenuItem* b = item("b", 150, 50);
    Menu* menu = showMenu({a, b});
    Finger f;
    f.down(50, 50);
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
    EXPECT_TRUE(a->isSelected());
    f.move(150, 50);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), b);
    f.move(100, 200);  // off every item: nothing selected, lifting fires nothing
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    f.up();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    // The list is still empty here, so a lone "b" at the end shows that the press that began on a
    // left no entry of its own.
    f.down(50, 50);
    f.move(150, 50);
    f.up();
    EXPECT_EQ(fired, std::vector<std::string>{"b"});
    EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuTest, DisabledHiddenAndCoveredItemsAndHiddenMenusAreNotHit) {
    MenuItem* disabled = item("disabled", 50, 50);
    disabled->setEnabled(false);
    MenuItem* hidden = item("hidden", 150, 50);
    hidden->setVisible(false);
    MenuItem* under = item("under", 250, 50);
    MenuItem* over = item("over", 250, 50);  // added later: drawn on top, hit first
    Menu* menu = showMenu({disabled, hidden, under, over});
    Finger f;
    f.tap(50, 50);
    f.tap(150, 50);
    f.tap(250, 50);
    // One name for three taps: the upper item takes the touch and does not pass it on to the one
    // beneath it.
    EXPECT_EQ(fired, std::vector<std::string>{"over"});

    fired.clear();
    Node* holder = Node::create();
    scene->addChild(holder);
    // The menu is moved rather than discarded, hence no cleanup.
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);
    // The menu and its items are still visible themselves. Only their parent is hidden, so the hit
    // test has to take ancestors into account.
    holder->setVisible(false);
    f.tap(250, 50);
    // The parent is shown again first, so that the disabled menu alone accounts for the second
    // miss.
    holder->setVisible(true);
    menu->setEnabled(false);
    f.tap(250, 50);
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, ItemsAreHitInTheirOwnSpace) {
    // Scaled items, items inside a moved menu, and a plain item as large as the screen.
    MenuItem* scaled = item("scaled", 100, 100);
    scaled->setScale(2);  // 80 × 80 on screen: 60..140
    Menu* menu = showMenu({scaled});
    menu->setPosition(Vec2(10, 0));  // now 70..150
    Finger f;
    // The two taps tell the moved range from the unmoved one: 145 is inside 70..150 but outside
    // 60..140, and 65 is the other way round. Ignoring the menu's position would miss the first
    // and hit the second.
    f.tap(145, 100);
    f.tap(65, 100);
    EXPECT_EQ(fired, std::vector<std::string>{"scaled"});

    fired.clear();
    MenuItem* anywhere = MenuItem::create([this](Ref*) { fired.push_back("anywhere"); });
    const Size win = Director::getInstance()->getWinSize();
    anywhere->setContentSize(win);
    anywhere->setPosition(Vec2(win.width / 2, win.height / 2));
    showMenu({anywhere});
    // A point 3 units inside a corner of the screen. The earlier menu is still in the scene, but
    // its item starts at x = 70 and cannot take this tap.
    f.tap(3, win.height - 3);
    EXPECT_EQ(fired, std::vector<std::string>{"anywhere"});
}

TEST_F(MenuTest, CancelledTouchAndLeavingTheSceneDropThePress) {
    MenuItem* a = item("a", 50, 50);
    Menu* menu = showMenu({a});
    Finger f;
    f.down(50, 50);
    f.cancel();
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    f.down(50, 50);
    // Removal drops the scene's reference while the menu is still inspected below, so the test
    // holds one of its own until the release further down.
    menu->retain();
    menu->removeFromParent();  // the press ends with the menu leaving the scene
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    // The finger lifts after the menu has gone, and this late event must not fire the item.
    f.up();
    menu->release();
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    // Declared before the item because the callback captures it by reference. It is null while the
    // item is built and is set by showMenu before the tap reads it.
    Menu* menu = nullptr;
    MenuItem* closer = MenuItem::create([&](Ref* sender) {
        // The sender is compared before the removal, since the menu may not outlive the next
        // statement.
        fired.push_back(sender == menu->getChildren()->objectAtIndex(0) ? "self" : "other");
        menu->removeFromParent();
    });
    closer->setContentSize(Size(40, 40));
    closer->setPosition(Vec2(50, 50));
    menu = showMenu({closer});
    Finger f;
    f.tap(50, 50);
    EXPECT_EQ(fired, std::vector<std::string>{"self"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, MemberFunctionCallbacksReachTheirTarget) {
    // The two handlers add different amounts, 1 and 10, so the total tells which of them ran: one
    // call of each gives 11.
    struct Screen : public Ref {
        int pressed = 0;
        Ref* sender = nullptr;
        void buttonPressed(Ref* s) {
            ++pressed;
            sender = s;
        }
        void exitPressed() { pressed += 10; }
    } screen;
    MenuItem* withSender = MenuItem::create(&screen, &Screen::buttonPressed);
    MenuItem* plain = MenuItem::create(&screen, &Screen::exitPressed);
    withSender->activate();
    plain->activate();
    EXPECT_EQ(screen.pressed, 11);
    EXPECT_EQ(screen.sender, withSender);
    // Activating a disabled item directly is ignored too, so the total stays at 11.
    plain->setEnabled(false);
    plain->activate();
    EXPECT_EQ(screen.pressed, 11);
    // The picture, text and toggle items take the same two forms.
    MenuItemSprite::create(Picture::create("a.png", Size(1, 1)), nullptr, &screen, &Screen::buttonPressed)->activate();
    MenuItemFont::create("Exit", &screen, &Screen::exitPressed)->activate();
    MenuItemToggle::create(&screen, &Screen::buttonPressed, {MenuItem::create()})->activate();
    // The earlier 11, plus 1 from the picture item, 10 from the text item and 1 from the toggle.
    EXPECT_EQ(screen.pressed, 23);
}

TEST_F(MenuTest, ImageItemShowsTheImageOfItsStateAndNamesItsNormalPicture) {
    Picture* normal = Picture::create("general/back_00.png", Size(30, 20));
    Picture* selected = Picture::create("general/back_01.png", Size(30, 20));
    Picture* disabled = Picture::create("general/back_02.png", Size(30, 20));
    MenuItemSprite* button = MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(button->getContentSize(), Size(30, 20));
    // The normal image names its picture while it shows; the item takes over while it does not.
    EXPECT_EQ(button->getImageFile(), "");
    // Writes visibility as one digit per picture in the order normal, selected, disabled, so "010"
    // means that only the selected picture shows.
    auto shown = [&]() {
        std::string s;
        for (Picture* p : {normal, selected, disabled}) s += p->isVisible() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "100");
    button->selected();
    EXPECT_EQ(shown(), "010");
    EXPECT_EQ(button->getImageFile(), "general/back_00.png");
    button->unselected();
    button->setEnabled(false);
    EXPECT_EQ(shown(), "001");
    button->setEnabled(true);
    EXPECT_EQ(shown(), "100");

    // Without a selected image the normal one stays while pressed; a tinted copy may stand in.
    Picture* tinted = Picture::create("general/btn_privacypolicy01.png", Size(30, 20));
    tinted->setColor(Color3B(100, 100, 100));
    MenuItemSprite* privacy =
        MenuItemSprite::create(Picture::create("general/btn_privacypolicy01.png", Size(30, 20)), nullptr);
    privacy->selected();
    EXPECT_TRUE(privacy->getNormalImage()->isVisible());
    // The item is still pressed, so the new image has to take over at once, without another call
    // to selected.
    privacy->setSelectedImage(tinted);
    EXPECT_TRUE(tinted->isVisible());
    EXPECT_FALSE(privacy->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ToggleCyclesItsStatesBeforeTheCallback) {
    std::vector<unsigned int> seen;
    // Set only after create returns. The callback captures the variable by reference and reads it
    // on activation, when it is valid.
    MenuItemToggle* toggle = nullptr;
    MenuItem* on = MenuItemSprite::create(Picture::create("setting/on.png", Size(40, 20)), nullptr);
    MenuItem* off = MenuItemSprite::create(Picture::create("setting/off.png", Size(50, 20)), nullptr);
    toggle = MenuItemToggle::create([&](Ref*) { seen.push_back(toggle->getSelectedIndex()); }, {on, off});
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getContentSize(), Size(40, 20));
    toggle->activate();
    // The toggle takes the size of the state it shows, so its width goes from 40 to 50.
    EXPECT_EQ(toggle->getContentSize(), Size(50, 20));
    EXPECT_EQ(toggle->getSelectedItem(), off);
    // Only the state on show is a child of the toggle. The other has no parent, so the node tree
    // does not keep it alive.
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);
    toggle->activate();
    // The index has already moved when the callback reads it: 0 becomes 1 on the first activation,
    // and the second wraps from 1 back to 0.
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 0}));
    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    toggle->setEnabled(false);
    toggle->activate();
    EXPECT_EQ(seen.size(), 2u);
    // Disabling the toggle reaches the state it shows, which is index 0 again at this point.
    EXPECT_FALSE(on->isEnabled());
}

TEST_F(MenuTest, FontItemsShowTheirTextAndAlignVertically) {
    MenuItemFont* back = MenuItemFont::create("Back", [this](Ref*) { fired.push_back("back"); });
    MenuItemFont* scroll = MenuItemFont::create("Scroll");
    back->setColor(Color3B(255, 0, 0));
    ASSERT_TRUE(back && scroll);
    EXPECT_EQ(back->getLabel()->getDisplayedText(), "Back");
    EXPECT_EQ(static_cast<LabelTTF*>(back->getLabel())->getDisplayedColor(), Color3B(255, 0, 0));
    Menu* menu = showMenu({back, scroll});
    menu->alignItemsVertically();
    EXPECT_EQ(back->getPositionX(), 0);
    // The first item in the list ends up highest, since y grows upwards.
    EXPECT_GT(back->getPositionY(), scroll->getPositionY());
    // The distance between the two centres is half of each height plus one padding.
    EXPECT_NEAR(back->getPositionY() - scroll->getPositionY(),
                (back->getContentSize().height + scroll->getContentSize().height) / 2 + Menu::kDefaultPadding, 0.01);
    EXPECT_NEAR(back->getPositionY() + scroll->getPositionY(),
                (back->getContentSize().height - scroll->getContentSize().height) / 2, 0.01);

    back->setEnabled(false);
    // The disabled colour replaces the one set above, which must be remembered because enabling
    // the item brings it back.
    EXPECT_EQ(back->getColor(), back->getDisabledColor());
    back->setEnabled(true);
    EXPECT_EQ(back->getColor(), Color3B(255, 0, 0));
}

TEST_F(MenuTest, LabelItemGrowsWhilePressedAndReturnsToItsScale) {
    MenuItemFont* item = MenuItemFont::create("Go", [this](Ref*) { fired.push_back("go"); });
    showMenu({item});
    item->setScale(0.5f);
    item->selected();
    runFrames(12);
    // The press enlarges by a fifth of the item's own scale, 0.5 × 1.2 = 0.6, rather than going to
    // a fixed size.
    EXPECT_NEAR(item->getScale(), 0.6f, 1e-4);
    item->unselected();
    runFrames(12);
    EXPECT_NEAR(item->getScale(), 0.5f, 1e-4);
    item->selected();
    item->activate();
    // No frame has run since the item was selected again, so activate itself must put the scale
    // back instead of leaving that to an animation.
    EXPECT_NEAR(item->getScale(), 0.5f, 1e-4);
    EXPECT_EQ(fired, std::vector<std::string>{"go"});
}

}  // namespace

namespace {

TEST_F(MenuTest, AToggleOfTextItemsLeavesNoZoomBehindOnTheStateItHides) {
    MenuItemFont* on = MenuItemFont::create("Sound: on");
    MenuItemFont* off = MenuItemFont::create("Sound: off");
    // An empty callback is allowed: the toggle still changes its state when tapped.
    MenuItemToggle* toggle = MenuItemToggle::create(MenuItem::Callback(), {on, off});
    toggle->setPosition(Vec2(100, 100));
    showMenu({toggle});
    Finger f;
    f.tap(100, 100);  // the pressed state zooms; releasing zooms back while the state changes
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_EQ(on->getParent(), nullptr);
    // A hidden state is out of the scene, so a zoom still attached to it could not finish there
    // and would show when the state comes back. Both the action and the scale are therefore
    // checked.
    EXPECT_EQ(on->getActionByTag(MenuItemLabel::kZoomActionTag), nullptr);
    EXPECT_EQ(on->getScale(), 1);
}

}  // namespace
