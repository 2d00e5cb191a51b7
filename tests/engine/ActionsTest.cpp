/*
 * Runs actions on a node in a running scene and checks positions, scale, opacity and callbacks
 * after a chosen number of frames. Time moves only through runFrames, whose second argument is the
 * length of a frame in seconds. The first frame after runAction starts an action's clock without
 * counting its time, so most tests spend one frame before they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace qe;

namespace {

// The node hangs in the running scene because actions advance only on stage. It is a NodeRGBA so
// that fades and tints, which need opacity and colour, can run on it.
class ActionsTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = NodeRGBA::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    NodeRGBA* node = nullptr;
};

TEST_F(ActionsTest, MoveToReachesTheTargetAfterItsDurationPlusTheStartingFrame) {
    node->runAction(MoveTo::create(1.0f, Vec2(100, 50)));
    runFrames(1, 0.25f);  // the first step only starts the clock
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // Two frames of 0.25 s are half of the 1 s move, hence x = 50. The next two complete it, and
    // the finished action is removed from the node.
    runFrames(2, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    runFrames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequenceRunsEachStepOnceInOrderEvenWhenAFrameJumpsOverThem) {
    std::vector<std::string> log;
    // The steps last 0 + 0.5 + 0 + 0.5 + 0 = 1 s. The first callback takes no time, so it fires on
    // the starting frame, while the rest wait behind the delay.
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("a"); }), DelayTime::create(0.5f),
                                     CallFunc::create([&] { log.push_back("b"); }), MoveBy::create(0.5f, Vec2(10, 0)),
                                     CallFunc::create([&] { log.push_back("c"); })));
    runFrames(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    runFrames(1, 5.0f);  // one huge frame covers everything left
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    // Further frames must not fire a callback again once the sequence is over.
    runFrames(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionsTest, SpawnRepeatAndRepeatForever) {
    node->runAction(Spawn::create(ScaleTo::create(1.0f, 2.0f), FadeTo::create(0.5f, 0)));
    runFrames(1);
    // After 0.5 s the shorter fade is complete while the scale is halfway, 1 + 0.5 x (2 - 1) =
    // 1.5. The spawn lasts as long as its longest part.
    runFrames(1, 0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-3);
    runFrames(1, 0.5f);
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-3);

    int count = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; })), 3));
    runFrames(1);
    // Three rounds of 0.1 s need 0.3 s. Running a full second shows that the count stops at 3.
    runFrames(10, 0.1f);
    EXPECT_EQ(count, 3);

    Node* bobber = Node::create();
    scene->addChild(bobber);
    // One round is 0.4 s up and 0.4 s down, 0.8 s in all. The moves cancel out, so rounds do not
    // drift: the node is back at 0 after a round and at 25 after another 0.4 s.
    bobber->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.4f, Vec2(0, 25)), MoveBy::create(0.4f, Vec2(0, -25)))));
    runFrames(1);
    runFrames(8, 0.1f);  // two full rounds
    EXPECT_NEAR(bobber->getPositionY(), 0, 1e-3);
    runFrames(4, 0.1f);
    EXPECT_NEAR(bobber->getPositionY(), 25, 1e-3);
    EXPECT_EQ(bobber->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, EaseOutReshapesProgressWithItsRate) {
    // Rate 0.4 raises the progress to the power 2.5: a quarter of the way in time is 1/32 of the path.
    node->runAction(EaseOut::create(MoveTo::create(1.0f, Vec2(320, 0)), 0.4f));
    runFrames(1);
    runFrames(1, 0.25f);
    // 1 / 0.4 = 2.5 and 0.25 to the power 2.5 is 1/32, so x = 320 / 32 = 10. At full time the
    // progress is 1, which the power leaves unchanged, so the target is still reached.
    EXPECT_NEAR(node->getPositionX(), 320 * std::pow(0.25f, 2.5f), 1e-2);
    runFrames(3, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 320, 1e-3);
}

TEST_F(ActionsTest, StopByTagAndCleanupStopActions) {
    Action* move = MoveBy::create(1.0f, Vec2(100, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(TintTo::create(1.0f, 0, 0, 0));
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    // The untagged tint survives the stop by tag and is what the cleanup then has to end.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsOfANodeOffStageWaitAndRemoveSelfEndsTheNode) {
    Node* offstage = Node::create();
    offstage->runAction(MoveBy::create(0.1f, Vec2(5, 0)));
    runFrames(10);
    // The frames spent off stage are not owed to the action later: it waits, and makes its whole
    // move after the node joins the scene.
    EXPECT_EQ(offstage->getPositionX(), 0);
    scene->addChild(offstage);
    runFrames(10);
    EXPECT_EQ(offstage->getPositionX(), 5);

    offstage->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    runFrames(10);
    // The child left is the fixture's node; the other has removed itself.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
