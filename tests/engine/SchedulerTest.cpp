/*
 * Drives scheduled callbacks by running frames through the director and reads the order and number
 * of calls from a log. A recorder runs only once it is in the running scene, so the fixture starts
 * a scene and the tests add their nodes to it. Frame length is chosen where timing matters, which
 * turns a number of frames into a known span of game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace qe;

namespace {

class Recorder : public Node {
public:
    // The constructor is private, so each recorder is on the heap and autoreleased; the scene it
    // is added to keeps it alive.
    static Recorder* create(std::vector<std::string>* log, const std::string& name) {
        auto* r = new Recorder(log, name);
        r->autorelease();
        return r;
    }
    void update(float) override { log_->push_back(name_ + ":update"); }
    void tick(float dt) {
        log_->push_back(name_ + ":tick");
        lastDt = dt;
        // Unscheduling from inside the callback makes the scheduler cope with a timer that
        // disappears while it fires.
        if (stopAfterTick) unschedule(&Recorder::tick);
    }
    float lastDt = 0;
    bool stopAfterTick = false;

private:
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    std::vector<std::string>* log_;
    std::string name_;
};

class SchedulerTest : public qtest::EngineTest {
protected:
    // The base set-up comes first, then the scene is made the running one, so that nodes added by
    // the tests enter at once.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrival) {
    auto* late = Recorder::create(&log, "late");
    auto* early = Recorder::create(&log, "early");
    auto* first = Recorder::create(&log, "first");
    auto* second = Recorder::create(&log, "second");
    for (Node* n :
         {static_cast<Node*>(late), static_cast<Node*>(early), static_cast<Node*>(first), static_cast<Node*>(second)})
        scene->addChild(n);
    // Scheduled in a different order from the expected one, so priority has to decide. The two
    // plain updates share a priority between -5 and 5 and keep their order of scheduling.
    late->scheduleUpdateWithPriority(5);
    first->scheduleUpdate();
    second->scheduleUpdate();
    early->scheduleUpdateWithPriority(-5);
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early:update", "first:update", "second:update", "late:update"}));
}

TEST_F(SchedulerTest, IntervalDelayAndRepeatCountFiringsAndElapsedTime) {
    struct Case {
        float interval, delay;
        unsigned int repeat;
        int frames;
        size_t expectedFirings;
    };
    // 60 frames of 0.1 s = 6 s of game time.
    const Case cases[] = {
        {1.0f, 0, kRepeatForever, 60, 6},     // every second
        {1.0f, 0, 2, 60, 3},                  // repeat 2 = three firings in all
        {0, 0.55f, 0, 60, 1},                 // once, after the delay
        {0, 0, kRepeatForever, 5, 5},         // interval 0 = every frame
        {2.0f, 3.0f, kRepeatForever, 60, 2},  // at 3 s, then 5 s
    };
    // Repeat counts the firings after the first, so 0 fires once and 2 fires three times. With a
    // delay of 3 s and an interval of 2 s, firings fall at 3 s and 5 s; the next would be at 7 s,
    // beyond the 6 s that are run.
    for (const Case& c : cases) {
        log.clear();
        auto* r = Recorder::create(&log, "r");
        scene->addChild(r);
        // The call takes repeat before delay, unlike the order of the fields in Case.
        r->schedule(&Recorder::tick, c.interval, c.repeat, c.delay);
        runFrames(c.frames, 0.1f);
        EXPECT_EQ(log.size(), c.expectedFirings)
            << "interval " << c.interval << ", delay " << c.delay << ", repeat "
            << (c.repeat == kRepeatForever ? "forever" : std::to_string(c.repeat)) << ", " << c.frames << " frames";
        // Takes the recorder out of play; otherwise its timer would go on writing to the log that
        // the next case counts.
        r->removeFromParent();
    }
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndPausedTargetsWait) {
    auto* r = Recorder::create(&log, "r");
    scene->addChild(r);
    r->stopAfterTick = true;
    r->schedule(&Recorder::tick, 0.5f);
    runFrames(20, 0.1f);
    // 20 frames of 0.1 s are 2 s, room for several firings at 0.5 s, so a single entry proves the
    // timer stopped itself.
    EXPECT_EQ(log.size(), 1u);
    // The callback receives the time since it last fired, not the 0.1 s of the frame.
    EXPECT_NEAR(r->lastDt, 0.5f, 1e-4);
    EXPECT_FALSE(r->isScheduled(&Recorder::tick));

    log.clear();
    r->stopAfterTick = false;
    // Scheduled afresh because the first part ended with the timer removed.
    r->schedule(&Recorder::tick, 0);
    r->pauseSchedulerAndActions();
    runFrames(3);
    EXPECT_TRUE(log.empty());
    r->resumeSchedulerAndActions();
    runFrames(3);
    // Three frames after resuming give three ticks; the three paused frames are not made up.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneDoesNotRunUntilItEnters) {
    auto* r = Recorder::create(&log, "r");
    // Scheduling before the node enters is allowed: the request is kept and takes effect when the
    // node joins the running scene.
    r->scheduleUpdate();
    runFrames(2);
    EXPECT_TRUE(log.empty());
    scene->addChild(r);
    runFrames(2);
    EXPECT_EQ(log.size(), 2u);
    r->removeFromParent();  // cleanup unschedules and lets the scheduler release it
    runFrames(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, PausedDirectorRunsNoUpdates) {
    auto* r = Recorder::create(&log, "r");
    scene->addChild(r);
    r->scheduleUpdate();
    Director::getInstance()->pause();
    // Frames still run while the director is paused, but no updates are called. After resuming,
    // one frame gives one update, with nothing caught up.
    runFrames(3);
    EXPECT_TRUE(log.empty());
    Director::getInstance()->resume();
    runFrames(1);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
