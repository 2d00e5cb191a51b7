// The runway game: the order always holds each camera twice and is the same within one clock
// second; a camera counts only while the marker crosses the target zone, once a pass, marked right
// or wrong; after the eighth pass the answers go and a new order is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "Classes/Scene/RunwayScene.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "tests/support/TownTestBase.h"

namespace {

// The marker crosses the zone from about 1.5 s to 2.5 s into each 3-second pass.
constexpr int kFramesToZone = 120;
constexpr int kFramesPerPass = 180;

class RunwayTest : public TownTestBase {
protected:
    RunwayScene* open(long second = 1767225600) {
        scene_->removeAllChildren();
        qe::Clock::setManual(static_cast<double>(second));
        RunwayScene* runway = RunwayScene::create();
        EXPECT_NE(runway, nullptr);
        scene_->addChild(runway);
        frames(1);
        return runway;
    }
    // The picture of the answer in a score-bar slot ("" when empty), and of its tick.
    static std::string answerIn(RunwayScene* runway, int slot) {
        qe::Node* holder = runway->getScoreBar()->getChildByTag(slot);
        if (!holder || holder->getChildrenCount() == 0) return "";
        auto* answer = static_cast<qe::Node*>(holder->getChildren()->objectAtIndex(0));
        auto* tick =
            answer->getChildrenCount() ? static_cast<qe::Node*>(answer->getChildren()->objectAtIndex(0)) : nullptr;
        return answer->getImageFile() + (tick ? " " + tick->getImageFile() : "");
    }
    static void press(RunwayScene* runway, int camera) {
        switch (camera) {
            case 1: runway->cam1Pressed(); break;
            case 2: runway->cam2Pressed(); break;
            case 3: runway->cam3Pressed(); break;
            default: runway->cam4Pressed(); break;
        }
    }
    static int wrongCamera(int right) { return right % 4 + 1; }
};

TEST_F(RunwayTest, EveryOrderHoldsEachCameraTwiceAndOneSecondAlwaysShowsTheSameOrder) {
    std::set<std::array<int, RunwayScene::kPassCount>> orders;
    for (long second = 1767225600; second < 1767225620; ++second) {
        const std::array<int, RunwayScene::kPassCount> shown = open(second)->getCameraOrder();
        EXPECT_EQ(open(second)->getCameraOrder(), shown) << "second " << second;
        orders.insert(shown);
        std::array<int, RunwayScene::kPassCount> sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, RunwayScene::kPassCount>{1, 1, 2, 2, 3, 3, 4, 4})) << "second " << second;
    }
    EXPECT_GE(orders.size(), 15u) << "twenty seconds should shuffle nearly twenty different orders";
}

TEST_F(RunwayTest, ACameraCountsOnlyOverTheZoneAndOnlyOnceAPass) {
    RunwayScene* runway = open();
    // Before "start" nothing counts.
    press(runway, runway->getCameraOrder()[0]);
    EXPECT_FALSE(runway->isAnswered(0));
    runway->startPressed();
    EXPECT_FALSE(runway->getOrderBar()->isVisible());
    EXPECT_FALSE(runway->getStartMenu()->isVisible());
    EXPECT_TRUE(runway->getRecBar()->isVisible());

    frames(30);  // the marker is still far to the right of the zone
    EXPECT_FALSE(runway->isRecIconInArea());
    press(runway, runway->getCameraOrder()[0]);
    EXPECT_FALSE(runway->isAnswered(0));
    EXPECT_EQ(answerIn(runway, 0), "");

    frames(kFramesToZone - 30);
    ASSERT_TRUE(runway->isRecIconInArea());
    const int right = runway->getCameraOrder()[0];
    press(runway, right);
    press(runway, wrongCamera(right));  // a second press in the same pass is ignored
    EXPECT_TRUE(runway->isAnswered(0));
    EXPECT_EQ(answerIn(runway, 0),
              "minigame/runway/cam_icon_b_" + std::to_string(right) + ".png minigame/runway/tick_00.png");

    // The next pass, answered wrong.
    frames(kFramesPerPass);
    ASSERT_EQ(runway->getPassIndex(), 1);
    ASSERT_TRUE(runway->isRecIconInArea());
    const int wrong = wrongCamera(runway->getCameraOrder()[1]);
    press(runway, wrong);
    EXPECT_EQ(answerIn(runway, 1),
              "minigame/runway/cam_icon_b_" + std::to_string(wrong) + ".png minigame/runway/tick_01.png");
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

TEST_F(RunwayTest, AfterTheEighthPassTheAnswersGoAndANewOrderIsShown) {
    RunwayScene* runway = open();
    runway->startPressed();
    frames(kFramesToZone);
    press(runway, runway->getCameraOrder()[0]);
    ASSERT_TRUE(runway->isAnswered(0));
    const auto firstOrder = runway->getCameraOrder();

    // Eight passes of three seconds; the clock moves with the frames, so the new round is shuffled
    // from another second.
    for (int frame = 0; frame < RunwayScene::kPassCount * kFramesPerPass && !runway->getOrderBar()->isVisible();
         ++frame) {
        qe::Clock::advance(1.0 / 60);
        frames(1);
    }
    EXPECT_TRUE(runway->getOrderBar()->isVisible());
    EXPECT_TRUE(runway->getStartMenu()->isVisible());
    EXPECT_FALSE(runway->getRecBar()->isVisible());
    EXPECT_EQ(runway->getPassIndex(), 0);
    EXPECT_FALSE(runway->isAnswered(0));
    for (int slot = 0; slot < RunwayScene::kPassCount; ++slot) EXPECT_EQ(answerIn(runway, slot), "") << slot;
    EXPECT_EQ(runway->getOrderBar()->getChildrenCount(), static_cast<size_t>(RunwayScene::kPassCount));
    EXPECT_NE(runway->getCameraOrder(), firstOrder);
}

}  // namespace
