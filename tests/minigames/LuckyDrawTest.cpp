// The lucky draw's reels: a stop asked for at any moment of a spin lets the reel make its fixed
// number of turns, each reel runs on its own button and at its own pace, and the picture in the
// window never jumps when the row is rotated under it.
#include <gtest/gtest.h>

#include "Classes/Scene/LuckyDrawLayer.h"
#include "Classes/Scene/LuckyDrawScene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemLabel.h"
#include "tests/support/NodeTap.h"
#include "tests/support/TownTestBase.h"

namespace {

constexpr int kMinuteOfFrames = 3600;

class LuckyDrawTest : public TownTestBase {
protected:
    LuckyDrawScene* open() {
        scene_->removeAllChildren();
        LuckyDrawScene* draw = LuckyDrawScene::create();
        EXPECT_NE(draw, nullptr);
        scene_->addChild(draw);
        frames(1);
        return draw;
    }
    // Runs frames until the reel rests; answers the turns it made, counted as rotations of its row.
    static int turnsUntilRest(LuckyDrawLayer* reel) {
        int turns = 0;
        qe::Sprite* first = reel->getPictures().front();
        for (int frame = 0; frame < kMinuteOfFrames && reel->isSpinning(); ++frame) {
            frames(1);
            if (reel->getPictures().front() != first) {
                ++turns;
                first = reel->getPictures().front();
            }
        }
        return turns;
    }
    static int framesUntilRest(LuckyDrawLayer* reel) {
        int frame = 0;
        while (frame < kMinuteOfFrames && reel->isSpinning()) {
            frames(1);
            ++frame;
        }
        return frame;
    }
};

TEST_F(LuckyDrawTest, AStopAskedForAtAnyMomentStillTurnsTheReelNineTimes) {
    // Asked for before the first picture has moved, during the first slide, and well into the spin.
    for (int framesBeforeStop : {0, 1, 7, 45}) {
        SCOPED_TRACE("stop after " + std::to_string(framesBeforeStop) + " frames");
        LuckyDrawLayer* reel = open()->getReel(0);
        reel->scrollPressed();
        frames(framesBeforeStop);
        reel->scrollPressed();
        EXPECT_EQ(reel->getStopCountdown(), LuckyDrawLayer::kStopTurns);
        EXPECT_EQ(turnsUntilRest(reel), LuckyDrawLayer::kStopTurns);
        EXPECT_FALSE(reel->isSpinning());
        EXPECT_TRUE(reel->isStartAllowed());
        // It rests with a whole picture in the window, and nothing moves any more.
        ASSERT_NE(reel->getPictureInView(), nullptr);
        const qe::Vec2 resting = reel->getReelWindow()->getContentOffset();
        frames(60);
        EXPECT_EQ(reel->getReelWindow()->getContentOffset(), resting);
    }
}

TEST_F(LuckyDrawTest, AThirdPressBeforeTheReelRestsChangesNothingAndARestedReelStartsAgain) {
    LuckyDrawLayer* reel = open()->getReel(1);
    reel->scrollPressed();
    frames(20);
    reel->scrollPressed();
    frames(20);
    const int countdown = reel->getStopCountdown();
    reel->scrollPressed();
    EXPECT_EQ(reel->getStopCountdown(), countdown) << "a press while stopping must not restart the countdown";
    EXPECT_TRUE(reel->isSpinning());
    framesUntilRest(reel);
    ASSERT_FALSE(reel->isSpinning());

    reel->scrollPressed();
    EXPECT_TRUE(reel->isSpinning());
    EXPECT_FALSE(reel->isStartAllowed());
}

TEST_F(LuckyDrawTest, EachButtonRunsOnlyItsReelAndTheSlowerReelsRestLater) {
    LuckyDrawScene* draw = open();
    // The "Scroll" buttons stand beside their reels; tapping the middle one starts only that reel.
    testsupport::tapNode(draw->getReel(1)->getScrollButton());
    frames(2);
    EXPECT_FALSE(draw->getReel(0)->isSpinning());
    EXPECT_TRUE(draw->getReel(1)->isSpinning());
    EXPECT_FALSE(draw->getReel(2)->isSpinning());

    // Started and stopped together, the reels rest in the order of their pace (0.2, 0.3, 0.5 s a
    // picture), each after its nine turns.
    for (int i : {0, 2}) draw->getReel(i)->scrollPressed();
    for (int i = 0; i < LuckyDrawScene::kReelCount; ++i) draw->getReel(i)->scrollPressed();
    int restedAt[LuckyDrawScene::kReelCount] = {-1, -1, -1};
    for (int frame = 0; frame < kMinuteOfFrames; ++frame) {
        frames(1);
        for (int i = 0; i < LuckyDrawScene::kReelCount; ++i)
            if (restedAt[i] < 0 && !draw->getReel(i)->isSpinning()) restedAt[i] = frame;
    }
    for (int at : restedAt) ASSERT_GE(at, 0);
    EXPECT_LT(restedAt[0], restedAt[1]);
    EXPECT_LT(restedAt[1], restedAt[2]);
    // About ten slides of 0.5 s each for the lower reel.
    EXPECT_NEAR(restedAt[2] / 60.0, 10 * 0.5, 0.6);
}

TEST_F(LuckyDrawTest, ThePictureInTheWindowStaysPutWhenTheRowRotatesUnderIt) {
    LuckyDrawLayer* reel = open()->getReel(0);
    reel->scrollPressed();
    int rotations = 0;
    qe::Sprite* first = reel->getPictures().front();
    qe::Sprite* lastInView = nullptr;
    for (int frame = 0; frame < 600 && rotations < 4; ++frame) {
        qe::Sprite* inViewBefore = reel->getPictureInView();
        frames(1);
        if (reel->getPictures().front() != first) {
            ++rotations;
            first = reel->getPictures().front();
            // The jump back by one picture shows the picture the slide had just brought in.
            ASSERT_NE(reel->getPictureInView(), nullptr);
            if (inViewBefore) {
                EXPECT_EQ(reel->getPictureInView(), inViewBefore);
            }
            EXPECT_NE(reel->getPictureInView(), lastInView) << "each turn brings another picture";
            lastInView = reel->getPictureInView();
        }
    }
    EXPECT_EQ(rotations, 4);
}

TEST_F(LuckyDrawTest, ARowTooShortToLoopIsRefused) {
    EXPECT_EQ(LuckyDrawLayer::createWithImage({"minigame/luckydraw/lucky01A.png", "minigame/luckydraw/lucky02A.png"}),
              nullptr);
}

}  // namespace
