/*
 * Checks that a boyfriend's number picks his skin and pictures, that an unknown number leaves an
 * avatar without a skeleton, and that his idle loop and flirts follow each other in order. These
 * tests use the shared fixture directly and make their own avatars, since the number differs from
 * test to test.
 */
#include <gtest/gtest.h>

#include "Classes/MaleAvatar.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "tests/avatar/AvatarTestBase.h"
#include "tests/support/ExpectedMessages.h"

using namespace qe;

namespace {

using MaleAvatarTest = AvatarTestBase;

TEST_F(MaleAvatarTest, EachBoyfriendHasHisAtlasAndSkin) {
    for (int n : {1, 2}) {
        SCOPED_TRACE("boyfriend " + std::to_string(n));
        MaleAvatar* avatar = MaleAvatar::create(n);
        SkeletonExt* skeleton = avatar->getSkeleton();
        ASSERT_NE(skeleton, nullptr);
        // The number is part of each name: boyfriend 2 wears skin bf_2, and his head picture is
        // bf2_head.
        EXPECT_EQ(skeleton->getSkeleton()->getSkin()->getName(), "bf_" + std::to_string(n));
        EXPECT_EQ(skeleton->getSpriteFilePathPrefix(), "avatar/male/");
        auto* head = dynamic_cast<const RegionAttachment*>(skeleton->getSkeleton()->findSlot("head")->getAttachment());
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->getPath(), "bf" + std::to_string(n) + "_head");
        EXPECT_NE(head->getPage(), nullptr);  // drawn from his own atlas
        const SkeletonData* data = skeleton->getSkeleton()->getData();
        EXPECT_FLOAT_EQ(
            skeleton->getAnimationStateData()->getMix(data->findAnimation("pose_2"), data->findAnimation("pose_3")),
            0.4f);
    }
}

TEST_F(MaleAvatarTest, AMissingBoyfriendGivesAnAssertionAndNoSkeleton) {
    // The expectation stands before create because the box is raised while the skeleton is being
    // made; exactly one is expected.
    qtest::ExpectMessageBox reported("Assert error", "function:createSkeletonData ", 1);
    MaleAvatar* avatar = MaleAvatar::create(9);
    EXPECT_EQ(avatar->getSkeleton(), nullptr);
    EXPECT_EQ(avatarpackage::assertBoxes(), 1);
    // Both calls must cope with the null skeleton, since create still hands out an avatar.
    avatar->loopIdleAnimation();
    avatar->flirtAnimation();
}

TEST_F(MaleAvatarTest, AfterAFlirtTheIdleLoopPlaysPoseOneTwice) {
    MaleAvatar* avatar = MaleAvatar::create(1);
    SkeletonExt* skeleton = avatar->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    show(skeleton);
    avatar->flirtAnimation();
    // His numbering differs from the girl's: flirtAnimation gives state 3 and plays flirt_finish,
    // while flirtFinishAnimation gives state 4 and plays flirt_finish_2.
    EXPECT_EQ(avatar->getAnimationState(), 3);
    EXPECT_EQ(skeleton->getAnimationName(), "flirt_finish");

    // After a flirt the loop plays pose_1 once outside the cycle, then starts the cycle at pose_1
    // again. Each run below carries it over one switch.
    const char* expected[] = {"pose_1", "pose_1", "pose_2", "pose_3", "pose_1"};
    avatar->loopIdleAnimation();
    for (const char* const& pose : expected) {
        EXPECT_EQ(skeleton->getAnimationName(), pose) << "idle step " << &pose - expected;
        run(3.5f);
    }

    avatar->flirtFinishAnimation();
    EXPECT_EQ(avatar->getAnimationState(), 4);
    EXPECT_EQ(skeleton->getAnimationName(), "flirt_finish_2");
    avatar->loopIdleAnimation();
    // Restarting the loop also takes the state back from 4 to 0.
    EXPECT_EQ(avatar->getAnimationState(), 0);
    EXPECT_EQ(skeleton->getAnimationName(), "pose_1");
}

}  // namespace
