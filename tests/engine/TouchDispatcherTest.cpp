/*
 * Checks which layers a touch is offered to, in what order, and who gets the rest of it. Receivers
 * register themselves with the dispatcher once they are on stage, log each phase, and answer the
 * first phase with a preset claim. A claim decides whether the later phases arrive, and a
 * swallowing claim keeps the touch from receivers further back. The tests send one complete touch
 * at a time and compare the shared log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace qe;

namespace {

// A layer that claims touches as told and logs what it receives.
class Receiver : public Layer {
public:
    // Priority is set before touches are enabled, so it is in place whenever the layer registers.
    // Nothing is received until the layer is added to the scene.
    static Receiver* create(std::vector<std::string>* log, std::string name, int priority, bool claims, bool swallows) {
        auto* r = new Receiver(log, std::move(name), claims, swallows);
        r->init();
        r->autorelease();
        r->setTouchPriority(priority);
        r->setTouchEnabled(true);
        return r;
    }
    // Registers as a targeted delegate, which is offered touches singly, and passes the swallow
    // flag given to create().
    void registerWithTouchDispatcher() override {
        TouchDispatcher::getInstance().addTargetedDelegate(this, getTouchPriority(), swallows_);
    }
    // The return value is the claim: only a receiver that returned true gets the moved and ended
    // phases of this touch.
    bool ccTouchBegan(Touch*, Event*) override {
        log_->push_back(name_ + ":began");
        // Runs during dispatch, so a test can change the set of receivers while it is being
        // walked.
        if (onBegan) onBegan();
        return claims_;
    }
    void ccTouchMoved(Touch*, Event*) override { log_->push_back(name_ + ":moved"); }
    void ccTouchEnded(Touch*, Event*) override { log_->push_back(name_ + ":ended"); }
    std::function<void()> onBegan;

private:
    Receiver(std::vector<std::string>* log, std::string name, bool claims, bool swallows)
        : log_(log), name_(std::move(name)), claims_(claims), swallows_(swallows) {}
    std::vector<std::string>* log_;
    std::string name_;
    bool claims_, swallows_;
};

class TouchDispatcherTest : public qtest::EngineTest {
protected:
    // Receivers need a running scene: adding one to it is what makes it register.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // Plays one touch from start to end. The same Touch object goes through the three phases, as
    // the dispatcher has to match the later ones to the claim made at the first.
    void tap() {
        Touch* t = Touch::create(1, Vec2(10, 10));
        TouchDispatcher::getInstance().touchBegan(t);
        // The location must be updated before the move is reported.
        t->moveTo(Vec2(12, 10));
        TouchDispatcher::getInstance().touchMoved(t);
        TouchDispatcher::getInstance().touchEnded(t);
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchDispatcherTest, LowerPriorityNumberServedFirstAndSwallowingStopsTheRest) {
    scene->addChild(Receiver::create(&log, "popup-controls", -30001, true, true));
    scene->addChild(Receiver::create(&log, "absorb", -30000, true, true));
    scene->addChild(Receiver::create(&log, "screen", 0, true, true));
    tap();
    // The frontmost receiver claims and swallows, so the other two are not even asked.
    EXPECT_EQ(log, (std::vector<std::string>{"popup-controls:began", "popup-controls:moved", "popup-controls:ended"}));
}

TEST_F(TouchDispatcherTest, UnclaimedTouchFallsThroughAndNonSwallowingClaimShares) {
    // Its swallow flag has no effect because it does not claim the touch.
    scene->addChild(Receiver::create(&log, "ignores", -10, false, true));
    // Claims without swallowing, so the touch is still offered to the next receiver and both get
    // the later phases.
    scene->addChild(Receiver::create(&log, "watches", -5, true, false));
    scene->addChild(Receiver::create(&log, "owns", 0, true, true));
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"ignores:began", "watches:began", "owns:began", "watches:moved",
                                             "owns:moved", "watches:ended", "owns:ended"}));
}

TEST_F(TouchDispatcherTest, EqualPrioritiesServeTheLastRegisteredFirst) {
    scene->addChild(Receiver::create(&log, "older", 0, false, true));
    scene->addChild(Receiver::create(&log, "newer", 0, false, true));
    tap();
    // Both decline, so both are asked and the log shows the order. Neither gets the moved or ended
    // phase.
    EXPECT_EQ(log, (std::vector<std::string>{"newer:began", "older:began"}));
}

TEST_F(TouchDispatcherTest, ReceiverAddedDuringDispatchWaitsAndLeavingTheStageUnregisters) {
    Receiver* first = Receiver::create(&log, "first", 0, false, true);
    // Priority -1 would put the new receiver ahead of the one now being served. It is left out of
    // this touch all the same and comes first from the next tap on.
    first->onBegan = [&] { scene->addChild(Receiver::create(&log, "added", -1, false, true)); };
    scene->addChild(first);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"first:began"}));
    // Stops the second tap from adding one more receiver.
    first->onBegan = nullptr;
    log.clear();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"added:began", "first:began"}));

    // Leaving the scene is enough to unregister; the test makes no call to the dispatcher for it.
    first->removeFromParent();
    log.clear();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"added:began"}));
}

TEST_F(TouchDispatcherTest, ChangingPriorityReordersAtOnce) {
    Receiver* a = Receiver::create(&log, "a", 0, true, true);
    Receiver* b = Receiver::create(&log, "b", 5, true, true);
    scene->addChild(a);
    scene->addChild(b);
    // Changed while the layer is already registered. If the order stayed as it was, a would be
    // asked first and swallow the touch, and b would log nothing.
    b->setTouchPriority(-5);
    tap();
    EXPECT_EQ(log.front(), "b:began");
    // Asks the dispatcher rather than the layer, to show that the new value reached the
    // registration itself.
    EXPECT_EQ(TouchDispatcher::getInstance().getPriority(b), -5);
}

}  // namespace
