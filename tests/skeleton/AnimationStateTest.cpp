/*
 * Drives an AnimationState over the shared test skeleton and checks crossfades, completion events,
 * tracks and time scale. The tests put animations on numbered tracks, advance time through step()
 * and read the bones' local values or the current track entry. The expected angles follow from the
 * fixture data: body rests at 90 degrees and "turn" adds 90 within its first second, while "wrap"
 * and "ease" move the arm, which rests at 0.
 */
#include "tests/skeleton/SkeletonFixture.h"

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"

using namespace qe;

namespace {

class AnimationStateTest : public SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        stateData_ = AnimationStateData::create(data_);
        state_ = std::make_unique<AnimationState>(stateData_);
    }
    void TearDown() override {
        // state_ was built on stateData_, so it goes before the base class drops the skeleton and
        // drains the autorelease pool.
        state_.reset();
        SkeletonFixture::TearDown();
    }
    // Time moves first, then the pose is written, then the world transforms are derived from it.
    // step(0) applies the state again without advancing time.
    void step(float seconds) {
        state_->update(seconds);
        state_->apply(*skeleton_);
        skeleton_->updateWorldTransform();
    }

    AnimationStateData* stateData_ = nullptr;
    std::unique_ptr<AnimationState> state_;
};

TEST_F(AnimationStateTest, CrossfadesOverTheMixDurationOfThePair) {
    ASSERT_TRUE(stateData_->setMix("turn", "wrap", 1));
    EXPECT_FALSE(stateData_->setMix("turn", "nothing", 1));
    ASSERT_NE(state_->setAnimation(0, "turn", false), nullptr);
    step(1);
    EXPECT_NEAR(bone("body").rotation, 180, 1e-3);

    state_->setAnimation(0, "wrap", false);
    step(0.5f);
    // Halfway: body (moved only by "turn") halfway back to its setup angle, arm (moved only by
    // "wrap") halfway from setup to wrap's pose.
    EXPECT_NEAR(bone("body").rotation, 135, 1e-3);
    // "wrap" turns from 170 to -170 through 180, so at 0.5 s it stands at 180, and half the mix
    // from 0 gives 90.
    EXPECT_NEAR(bone("arm").rotation, 90, 1e-3);
    ASSERT_NE(state_->getCurrent(0)->mixingFrom, nullptr);

    // 0.5 + 0.6 = 1.1 s exceeds the 1 s mix, so "turn" is dropped and body is back at 90; "wrap"
    // lasts 1 s and holds its last key.
    step(0.6f);
    EXPECT_EQ(state_->getCurrent(0)->mixingFrom, nullptr);
    EXPECT_NEAR(bone("body").rotation, 90, 1e-3);
    EXPECT_NEAR(bone("arm").rotation, -170, 1e-3);
    EXPECT_EQ(state_->getCurrent(0)->animation->getName(), "wrap");
}

TEST_F(AnimationStateTest, WithoutAMixTheNewAnimationTakesOverAtOnce) {
    state_->setAnimation(0, "turn", false);
    step(1);
    state_->setAnimation(0, "wrap", false);
    EXPECT_EQ(state_->getCurrent(0)->mixingFrom, nullptr);
    step(0);
    EXPECT_NEAR(bone("body").rotation, 90, 1e-3);
}

TEST_F(AnimationStateTest, InterruptedCrossfadesStayContinuous) {
    stateData_->setDefaultMix(1);
    state_->setAnimation(0, "turn", false);
    step(1);
    state_->setAnimation(0, "wrap", false);
    step(0.5f);
    float before = bone("body").rotation;
    state_->setAnimation(0, "ease", false);
    // No time passes here, so replacing a half-done fade must leave body at the 135 degrees it had
    // reached.
    step(0);
    EXPECT_NEAR(bone("body").rotation, before, 1e-3);
    for (int i = 0; i < 20; ++i) {
        state_->setAnimation(0, i % 2 ? "turn" : "wrap", false);
        step(0.01f);
    }
    // Two seconds outlast the one-second default mix, so nothing of the interrupted fades may be
    // left.
    step(2);
    EXPECT_EQ(state_->getCurrent(0)->mixingFrom, nullptr);
}

TEST_F(AnimationStateTest, CompletionOnceForOneShotsAndPerLoopForLoops) {
    std::vector<std::string> events;
    state_->setCompleteListener([&](int track, const std::string& name, int loops) {
        events.push_back(std::to_string(track) + name + std::to_string(loops));
    });
    state_->setAnimation(0, "turn", false);
    step(1.9f);
    EXPECT_FALSE(state_->getCurrent(0)->isComplete());
    // 1.9 + 0.2 = 2.1 s passes the 2 s duration of "turn"; the further second must not report it
    // again.
    step(0.2f);
    EXPECT_TRUE(state_->getCurrent(0)->isComplete());
    step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"0turn1"}));

    events.clear();
    state_->setAnimation(1, "wrap", true);
    step(0.5f);
    EXPECT_FALSE(state_->getCurrent(1)->isComplete());
    // "wrap" lasts 1 s, so 2.5 s contain two full loops; both end within this one step and arrive
    // as a single event with count 2.
    step(2);
    EXPECT_TRUE(state_->getCurrent(1)->isComplete());
    EXPECT_EQ(events, (std::vector<std::string>{"1wrap2"}));
}

TEST_F(AnimationStateTest, AListenerMayStartTheNextAnimation) {
    // The listener runs inside step() and replaces the entry on the very track being reported.
    state_->setCompleteListener([&](int track, const std::string&, int) { state_->setAnimation(track, "wrap", true); });
    state_->setAnimation(0, "turn", false);
    step(3);
    EXPECT_EQ(state_->getCurrent(0)->animation->getName(), "wrap");
    step(0.5f);
    EXPECT_NEAR(wrapDegrees(bone("arm").rotation), 180, 1e-3);
}

TEST_F(AnimationStateTest, HigherTracksApplyOverLowerOnesAndTimeScaleSpeedsUp) {
    state_->setAnimation(0, "turn", true);
    state_->setAnimation(1, "ease", true);
    state_->setTimeScale(2);
    // 0.25 s at time scale 2 is 0.5 s of animation: body is at 90 + 45 = 135, and "ease" is at the
    // middle of its symmetric curve, 50 of 100.
    step(0.25f);
    EXPECT_NEAR(bone("body").rotation, 135, 1e-3);
    EXPECT_NEAR(bone("arm").rotation, 50, 1e-3);
    state_->clearTrack(1);
    // step() does not reset the pose itself, so the state's apply has to bring the arm back to its
    // setup angle.
    step(0);
    EXPECT_NEAR(bone("arm").rotation, 0, 1e-3);
}

TEST_F(AnimationStateTest, UnknownAnimationsAndTracksAreRefused) {
    EXPECT_EQ(state_->setAnimation(0, "nothing", false), nullptr);
    EXPECT_EQ(state_->setAnimation(-1, "turn", false), nullptr);
    // kMaxTracks is the first index past the end. The refused calls must also leave track 0 empty.
    EXPECT_EQ(state_->setAnimation(AnimationState::kMaxTracks, "turn", false), nullptr);
    EXPECT_EQ(state_->getCurrent(0), nullptr);
    EXPECT_EQ(state_->getCurrent(7), nullptr);
}

}  // namespace
