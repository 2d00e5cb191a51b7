// The game builds its own menu and table on the engine's (a menu that fires once a frame and can
// be switched off mid-press, a table that scrolls only past a drag threshold). These subclasses
// do the same through the protected interface, so a change that takes it away fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;
using uitest::Finger;

namespace {

// A menu that replaces the registration and the end of a touch, and otherwise keeps the base
// class's tracking. It needs state_, selectedItem_ and cancelTracking() to stay within a
// subclass's reach.
class OncePerFrameMenu : public Menu {
public:
    static OncePerFrameMenu* create(const std::vector<MenuItem*>& items) {
        auto* menu = new OncePerFrameMenu();
        menu->initWithItems(items);
        menu->autorelease();
        return menu;
    }
    void registerWithTouchDispatcher() override {
        TouchDispatcher::getInstance().addTargetedDelegate(this, getTouchPriority(), true);
    }
    void ccTouchEnded(Touch*, Event*) override {
        // A release counts only while a press is tracked. This is what makes lifting the finger
        // after switchOffMidPress() do nothing.
        if (state_ != State::TRACKING_TOUCH) return;
        // The item is copied out first because the next lines clear the tracking. They do so
        // before activate(), so a callback finds the menu already waiting and with no selected
        // item.
        MenuItem* item = selectedItem_;
        state_ = State::WAITING;
        selectedItem_ = nullptr;
        // Checked after the reset, so a second release in the same frame still ends its own press;
        // it just fires nothing. The item is null when the finger was lifted with none selected.
        if (!item || firedThisFrame) return;
        item->unselected();
        item->activate();
        firedThisFrame = true;
    }
    void switchOffMidPress() { cancelTracking(); }
    // Set by the first item that fires. The class does not clear it itself: the test does, to
    // stand for the start of a new frame.
    bool firedThisFrame = false;
};

// The table is its own data source: ten cells of 40 make 400 units of content in a view 120 high,
// so there is something to scroll.
class ThresholdTable : public TableView, public TableViewDataSource {
public:
    static ThresholdTable* create(TableViewDelegate* delegate) {
        auto* table = new ThresholdTable();
        table->initWithViewSize(Size(100, 120));
        table->autorelease();
        // The source is set before the two updates below, which need the number and size of the
        // cells.
        table->setDataSource(table);
        table->setDelegate(delegate);
        table->updateCellPositions();
        table->updateContentSize(false);
        return table;
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return 10; }
    Size cellSizeForTable(TableView*) override { return Size(100, 40); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
    bool ccTouchBegan(Touch* touch, Event* event) override {
        // A touch the base class refuses must not arm the threshold, so the start point is noted
        // only after it accepts.
        if (!TableView::ccTouchBegan(touch, event)) return false;
        start_ = touch->getLocation();
        pending_ = true;
        return true;
    }
    void ccTouchMoved(Touch* touch, Event* event) override {
        // Moves less than 10 units up or down from the start are held back: 100 to 109 is 9 and
        // stays here, 100 to 110 is 10 and goes on. After the first one passes, pending_ is false
        // and later moves go through, even back near the start.
        if (pending_ && std::fabs(touch->getLocation().y - start_.y) < 10) return;
        pending_ = false;
        TableView::ccTouchMoved(touch, event);
    }
    Vec2 getOffsetFromIndex(unsigned int idx) const { return offsetFromIndex(idx); }

private:
    // Holds the touch's starting point and has meaning only while pending_ is true.
    Vec2 start_;
    bool pending_ = false;
};

class Taps : public TableViewDelegate {
public:
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    std::vector<unsigned int> touched;
};

class ExtensionPointsTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    Scene* scene = nullptr;
};

TEST_F(ExtensionPointsTest, AMenuSubclassFiresOncePerFrameAndCancelsAPress) {
    int fired = 0;
    auto item = [&](float x) {
        MenuItem* i = MenuItem::create([&](Ref*) { ++fired; });
        i->setContentSize(Size(40, 40));
        i->setPosition(Vec2(x, 50));
        return i;
    };
    OncePerFrameMenu* menu = OncePerFrameMenu::create({item(50), item(150)});
    menu->setPosition(Vec2(0, 0));
    menu->setTouchPriority(-300);
    scene->addChild(menu);
    EXPECT_EQ(TouchDispatcher::getInstance().getPriority(menu), -300);
    Finger a(1), b(2);
    // No frame passes between the two taps, so the second release finds firedThisFrame set and the
    // count stays at 1.
    a.tap(50, 50);
    b.tap(150, 50);
    EXPECT_EQ(fired, 1);
    // With the flag cleared, only the cancelled press can keep the count at 1 below; otherwise the
    // once-per-frame guard would hide a failure.
    menu->firedThisFrame = false;
    a.down(50, 50);
    menu->switchOffMidPress();
    a.up();
    EXPECT_EQ(fired, 1);
}

TEST_F(ExtensionPointsTest, ATableSubclassScrollsOnlyPastItsThreshold) {
    Taps taps;
    ThresholdTable* table = ThresholdTable::create(&taps);
    scene->addChild(table);
    const Vec2 start = table->getContentOffset();
    Finger f;
    f.down(50, 100);
    f.move(50, 109);
    f.up();
    EXPECT_EQ(taps.touched.size(), 1u);
    EXPECT_EQ(table->getContentOffset(), start);
    f.down(50, 100);
    f.move(50, 110);
    f.up();
    EXPECT_EQ(taps.touched.size(), 1u);
    // The table moves by the full 10 units of the drag, not just by the part beyond the threshold.
    EXPECT_EQ(table->getContentOffset().y, start.y + 10);
    EXPECT_EQ(table->getOffsetFromIndex(3), Vec2(0, 120));  // filled from the bottom by default
}

}  // namespace
