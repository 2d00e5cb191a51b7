/*
 * Runs popups through queuing, animating, hiding and scene replacement, and checks what the player
 * and any listeners would notice. The fixture starts a scene and records the four popup
 * notifications in events as "NOTICE:popup", so tests can compare their order. A test acts through
 * show() and hide(), moves time on with runFrames() and reads the outcome from onScreen(), events
 * or the static state of PopupManager. Frames drain the autorelease pool, so a popup still needed
 * after it has left the scene is held with retain().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Popup/AbsorbTouchLayer.h"
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/BlockUIPopup.h"
#include "Classes/Popup/PopupManager.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Scene.h"
#include "tests/support/Describe.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectedMessages.h"

using namespace qe;

namespace {

// A popup with one child layer (standing in for its menu) and chosen animations.
class TestPopup : public BasePopup {
public:
    // With the default animations, show() and hide() complete without a frame being run; tests of
    // slides and fades pass their own types.
    static TestPopup* create(std::string name, BASEPOPUP_ANIMATION_TYPE show = BASEPOPUP_ANIMATION_NONE,
                             BASEPOPUP_ANIMATION_TYPE hide = BASEPOPUP_ANIMATION_NONE) {
        TestPopup* p = createInstance<TestPopup>();
        p->name = std::move(name);
        p->setAnimationTypeShow(show);
        p->setAnimationTypeHide(hide);
        return p;
    }
    // Counts its runs, so a test can tell that a waiting popup has not been built. The layer gives
    // the priority tests something to read, and the label inside it shows whether a fade reaches
    // grandchildren.
    void loadPopup() override {
        ++loads;
        controls = Layer::create();
        addChild(controls);
        label = NodeRGBA::create();
        controls->addChild(label);
    }
    std::string name;
    int loads = 0;
    // Both pointers are null until loadPopup() has run, so read them only once the popup has come
    // up.
    Layer* controls = nullptr;
    NodeRGBA* label = nullptr;

private:
    // The constructor is private, so createInstance<TestPopup>() depends on this friendship to
    // build the object.
    friend class BasePopup;
    TestPopup() = default;
};

class PopupFrameworkTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        for (const char* name : {POPUP_WILL_APPEAR, POPUP_DID_APPEAR, POPUP_WILL_DISAPPEAR, POPUP_DID_DISAPPEAR}) {
            // The lambda keeps its own copy of the string, because the loop variable is gone when
            // a notification arrives.
            std::string n = name;
            NotificationCenter::getInstance()->addObserver(
                &observer,
                [this, n](Ref* object) {
                    // An object of another class, or none at all, gives null here and is recorded
                    // as "?".
                    auto* p = dynamic_cast<TestPopup*>(object);
                    events.push_back(n + ":" + (p ? p->name : "?"));
                },
                name);
        }
    }
    // The callbacks capture this, so they have to go before the fixture and its events do.
    void TearDown() override {
        NotificationCenter::getInstance()->removeAllObservers(&observer);
        EngineTest::TearDown();
    }
    // The last group of the stack is the topmost. Waiting popups are in its list too, so the one
    // on screen is told by its parent. Gives null when there is no stack, no group or no attached
    // popup. The casts are unchecked: call it only while the top group holds nothing but
    // TestPopups.
    TestPopup* onScreen() {
        PopupManager* top = PopupManager::getGroupStack()
                                ? static_cast<PopupManager*>(PopupManager::getGroupStack()->lastObject())
                                : nullptr;
        if (!top) return nullptr;
        for (Ref* r : *top->getPopups())
            if (static_cast<TestPopup*>(r)->getParent()) return static_cast<TestPopup*>(r);
        return nullptr;
    }

    // Carries no data: its address is the key under which the callbacks are added and later
    // removed together.
    class Observer : public Ref {
    } observer;
    Scene* scene = nullptr;
    std::vector<std::string> events;
};

TEST_F(PopupFrameworkTest, PopupsOfOneGroupComeUpFirstThenLastThenMiddle) {
    TestPopup* a = TestPopup::create("A");
    TestPopup* b = TestPopup::create("B");
    TestPopup* c = TestPopup::create("C");
    a->show();
    b->show();
    c->show();
    EXPECT_EQ(onScreen(), a);
    EXPECT_EQ(b->loads + c->loads, 0);  // waiting popups are not built yet
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        TestPopup* front = onScreen();
        ASSERT_NE(front, nullptr);
        order.push_back(front->name);
        front->hide();
        runFrames(1);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
    // The stack outlives its last group and is merely empty, whereas replacing the scene makes
    // getGroupStack() return null.
    EXPECT_EQ(PopupManager::getGroupStack()->count(), 0u);
}

TEST_F(PopupFrameworkTest, ZeroZeroPopupPostsAppearOnEntryAndDisappearInHide) {
    TestPopup* a = TestPopup::create("A");
    a->retain();
    a->show();
    EXPECT_EQ(events, (std::vector<std::string>{"POPUP_WILL_APPEAR:A", "POPUP_DID_APPEAR:A"}));
    EXPECT_EQ(a->getPopupState(), BASEPOPUP_STATE_IDLE);
    a->hide();
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2], "POPUP_WILL_DISAPPEAR:A");
    EXPECT_EQ(events[3], "POPUP_DID_DISAPPEAR:A");
    EXPECT_EQ(a->getParent(), nullptr);
    a->release();
}

// A lower number is nearer to the player. Each group here uses two: the absorb layer takes the
// first and the popup's controls the next, so the base group has -30000 and -30001, and the inner
// one -30002 and -30003.
TEST_F(PopupFrameworkTest, InternalPopupGetsItsOwnGroupTwoPrioritiesNearer) {
    TestPopup* base = TestPopup::create("base");
    base->show();
    PopupManager* first = base->getOwnerGroup();
    EXPECT_EQ(first->getAbsorbLayer()->getTouchPriority(), -30000);
    EXPECT_EQ(base->controls->getTouchPriority(), -30001);

    TestPopup* inner = TestPopup::create("inner");
    // Unlike a plain show(), which would queue the popup in the current group, this opens a second
    // group on top.
    PopupManager::getFrontIDLE()->showInternalPopup(inner);
    PopupManager* second = inner->getOwnerGroup();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->getAbsorbLayer()->getTouchPriority(), -30002);
    EXPECT_EQ(inner->controls->getTouchPriority(), base->controls->getTouchPriority() - 2);
    EXPECT_EQ(PopupManager::getFront(), inner);

    // Removal works on the topmost group: the back key closes only the inner popup.
    KeypadDispatcher::getInstance().dispatchBackClicked();
    EXPECT_EQ(inner->getParent(), nullptr);
    EXPECT_EQ(PopupManager::getFront(), base);
    runFrames(1);  // the closed group ends with the frame's autorelease pool and gives its priorities back
    EXPECT_EQ(PopupManager::getCurrentTouchPriority(), -30002);
}

// hide() counts only while the popup is idle. The first call falls in the slide in and the third
// in the slide out, so the middle one alone closes the popup.
TEST_F(PopupFrameworkTest, HideDuringAnimationsIsIgnored) {
    TestPopup* p = TestPopup::create("P", BASEPOPUP_ANIMATION_MOVE_IN_LEFT, BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    p->show();
    runFrames(2);
    p->hide();  // still sliding in
    EXPECT_FALSE(p->getIsHiding());
    runFrames(30);
    EXPECT_EQ(p->getPopupState(), BASEPOPUP_STATE_IDLE);
    p->hide();
    runFrames(2);
    p->hide();  // second hide while sliding out
    runFrames(30);
    // The outcome is read from events and not from p, which was not retained and may be gone by
    // now.
    int disappears = 0;
    for (auto& e : events) disappears += e == "POPUP_WILL_DISAPPEAR:P";
    EXPECT_EQ(disappears, 1);
    EXPECT_EQ(events.back(), "POPUP_DID_DISAPPEAR:P");
}

TEST_F(PopupFrameworkTest, MoveInStartsBeyondTheEdgeAndEndsAtTheSavedPlaceAfterTheAnimation) {
    TestPopup* p = TestPopup::create("P", BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM, BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM);
    p->setPosition(Vec2(0, 0));
    p->show();
    // show() has already moved the popup one full height down, before any frame could draw it in
    // its final place.
    EXPECT_EQ(p->getPosition(), Vec2(0, -p->getContentSize().height));
    runFrames(1);
    runFrames(18);  // 0.3 s
    EXPECT_EQ(p->getPopupState(), BASEPOPUP_STATE_IDLE);
    EXPECT_EQ(p->getPosition(), Vec2(0, 0));
    EXPECT_EQ(events.back(), "POPUP_DID_APPEAR:P");
}

TEST_F(PopupFrameworkTest, EverySlideStartsOrEndsJustBeyondItsEdge) {
    Size window = Director::getInstance()->getWinSize();
    struct Case {
        const char* edge;
        BASEPOPUP_ANIMATION_TYPE show, hide;
        Vec2 beyond;  // where the slide in starts and the slide out ends, for a window-sized popup at (0, 0)
    };
    const Case cases[] = {
        {"left", BASEPOPUP_ANIMATION_MOVE_IN_LEFT, BASEPOPUP_ANIMATION_MOVE_OUT_LEFT, Vec2(-window.width, 0)},
        {"right", BASEPOPUP_ANIMATION_MOVE_IN_RIGHT, BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT, Vec2(window.width, 0)},
        {"top", BASEPOPUP_ANIMATION_MOVE_IN_TOP, BASEPOPUP_ANIMATION_MOVE_OUT_TOP, Vec2(0, 2 * window.height)},
        {"bottom", BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM, BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM, Vec2(0, -window.height)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("slides at the ") + c.edge + " edge, beyond it at " + testsupport::describe(c.beyond));
        TestPopup* p = TestPopup::create("P", c.show, c.hide);
        p->retain();
        p->show();
        EXPECT_EQ(p->getPosition(), c.beyond);
        runFrames(20);
        ASSERT_EQ(p->getPopupState(), BASEPOPUP_STATE_IDLE);
        // No case expects (-1, -1), so a notice that never arrives fails the comparison below.
        Vec2 endedAt(-1, -1);
        Observer watcher;
        NotificationCenter::getInstance()->addObserver(
            &watcher, [&](Ref* object) { endedAt = static_cast<TestPopup*>(object)->getPosition(); },
            POPUP_DID_DISAPPEAR);
        p->hide();
        runFrames(20);
        // The callback refers to locals of this turn of the loop, so it must be removed before
        // they go out of scope.
        NotificationCenter::getInstance()->removeAllObservers(&watcher);
        EXPECT_EQ(endedAt, c.beyond);
        EXPECT_FALSE(p->isRunning());
        p->release();
    }
}

TEST_F(PopupFrameworkTest, FadeInPopupStartsTransparentAndFadesItsTree) {
    TestPopup* p = TestPopup::create("P", BASEPOPUP_ANIMATION_FADE_IN, BASEPOPUP_ANIMATION_FADE_OUT);
    p->show();
    EXPECT_EQ(p->label->getOpacity(), 0);
    EXPECT_EQ(p->getOpacity(), 255);  // the popup's own value never changes
    runFrames(1);
    runFrames(18);
    EXPECT_EQ(p->label->getOpacity(), 255);
}

TEST_F(PopupFrameworkTest, BackKeyRespectsClosableAndTheAbsorbLayerSwallowsTouches) {
    BlockUIPopup* block = BlockUIPopup::create();
    block->show();
    KeypadDispatcher::getInstance().dispatchBackClicked();
    EXPECT_TRUE(block->isRunning());

    // Something under the popup would claim the touch, but the absorb layer takes it first.
    struct Under : Layer {
        bool ccTouchBegan(Touch*, Event*) override {
            touched = true;
            return true;
        }
        void registerWithTouchDispatcher() override {
            // Priority 0 comes after the absorb layer's, which lies around -30000, so this layer
            // is asked only if the popup lets the touch through.
            TouchDispatcher::getInstance().addTargetedDelegate(this, 0, true);
        }
        bool touched = false;
    };
    auto* under = new Under();
    under->init();
    under->setTouchEnabled(true);
    scene->addChild(under);
    // Gives up the reference from new; the scene holds its own, which keeps the layer valid for
    // the checks below.
    under->release();
    TouchDispatcher::getInstance().touchBegan(Touch::create(1, Vec2(5, 5)));
    EXPECT_FALSE(under->touched);
    block->hide();
    // The same point now reaches the layer, which proves that the popup, and not the layer's own
    // setup, held back the first touch.
    TouchDispatcher::getInstance().touchBegan(Touch::create(2, Vec2(5, 5)));
    EXPECT_TRUE(under->touched);
}

TEST_F(PopupFrameworkTest, ReplacingTheSceneDropsEveryGroup) {
    TestPopup::create("A")->show();
    PopupManager::getFrontIDLE()->showInternalPopup(TestPopup::create("B"));
    EXPECT_EQ(PopupManager::getGroupStack()->count(), 2u);
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(1);
    EXPECT_EQ(PopupManager::getGroupStack(), nullptr);
    EXPECT_EQ(PopupManager::getCurrentTouchPriority(), -30000);
    EXPECT_EQ(PopupManager::getExitSceneDetector(), nullptr);
    TestPopup* fresh = TestPopup::create("C");
    fresh->show();
    // Numbering starts afresh instead of continuing below the two dropped groups, which had
    // reached -30003.
    EXPECT_EQ(fresh->getOwnerGroup()->getGroupTouchPriority(), -30000);
}

TEST_F(PopupFrameworkTest, BrokenPreconditionsAreReportedNotFatal) {
    TestPopup* p = TestPopup::create("P");
    p->retain();
    p->show();
    // Both expectations are set up before the calls that raise the boxes, and each stands for
    // exactly one.
    qtest::ExpectMessageBox alreadyShown("Assert error", "function:show ", 1);
    qtest::ExpectMessageBox orphanPriority("Assert error", "function:resetTouchPriority ", 1);
    p->show();  // already has a group
    ASSERT_EQ(MessageBox::log().size(), 1u);
    EXPECT_EQ(MessageBox::log()[0].title, "Assert error");
    EXPECT_NE(MessageBox::log()[0].text.find("function:show line:"), std::string::npos);
    p->hide();
    TestPopup* orphan = TestPopup::create("O");
    // This popup was never shown, so it has no group to take a priority from.
    orphan->resetTouchPriority();
    EXPECT_EQ(MessageBox::log().size(), 2u);
    p->release();
}

}  // namespace
