/*
 * Checks how the girl's avatar turns worn items into slot attachments, colour map entries and
 * drawn pixels, and how her idle loop and one-shot animations take turns. Each test starts from a
 * new avatar with all its slots emptied and its skeleton in the running scene. Tests dress her
 * through wear, then compare the item dictionary (worn) with the skeleton (slot), since the two
 * must change together. Timing tests start an animation and let run carry the scheduler past the
 * next idle step.
 */
#include <gtest/gtest.h>

#include "Classes/ColorSprite/ColorSkeleton.h"
#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "Classes/ColorSprite/SpriteQuad.h"
#include "Classes/FemaleAvatar.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/render/Image.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/avatar/AvatarTestBase.h"

using namespace qe;

namespace {

class FemaleAvatarTest : public AvatarTestBase {
protected:
    void SetUp() override {
        AvatarTestBase::SetUp();
        avatar_ = FemaleAvatar::create();
        // The fixture holds its own reference, so the avatar outlives a drain of the autorelease
        // pool until TearDown or a test lets go of it.
        avatar_->retain();
        ASSERT_NE(avatar_->getSkeleton(), nullptr);
        skeleton_ = as<ColorSkeleton>(avatar_->getSkeleton());
        ASSERT_NE(skeleton_, nullptr);
        avatar_->clearAllAttachment();
        // The skeleton is read at half the content scale: twice its size puts it on the package's
        // placements, one point per pixel.
        skeleton_->setScale(2);
        show(skeleton_);
    }
    void TearDown() override {
        // The last test has already released and nulled avatar_ when this runs, so the call also
        // meets a null pointer.
        releaseAndNull(avatar_);
        AvatarTestBase::TearDown();
    }
    void wear(const char* itemID) { avatar_->addAvatarItem(AvatarItem::createWithItemID(itemID)); }
    std::string worn(int category) {
        // Worn items are keyed by category number as a long. A category with nothing on gives an
        // empty string, which the tests compare with.
        auto* item = as<AvatarItem>(avatar_->getAvatarItemDict()->objectForKey(long(category)));
        return item ? item->getItemID() : "";
    }
    std::string slot(const char* name) { return attachmentIn(skeleton_, name); }

    FemaleAvatar* avatar_ = nullptr;
    ColorSkeleton* skeleton_ = nullptr;
};

TEST_F(FemaleAvatarTest, BuildsTheGirlWithHerPrefixAndMixes) {
    EXPECT_EQ(skeleton_->getSpriteFilePathPrefix(), "avatar/female/spine/");
    const SkeletonData* data = skeleton_->getSkeleton()->getData();
    AnimationStateData* mixes = skeleton_->getAnimationStateData();
    EXPECT_FLOAT_EQ(mixes->getMix(data->findAnimation("pose_1"), data->findAnimation("pose_2-copy")), 0.5f);
    EXPECT_FLOAT_EQ(mixes->getMix(data->findAnimation("pose_3-copy"), data->findAnimation("lucky_draw")), 0.2f);
    EXPECT_FLOAT_EQ(mixes->getMix(data->findAnimation("flirt"), data->findAnimation("pose_1")), 0.5f);
    // Mixes have a direction and are set pair by pair. The idle loop goes from pose_2-copy to
    // pose_3-copy and not back to pose_1, so this pair has none and would switch at once.
    EXPECT_FLOAT_EQ(mixes->getMix(data->findAnimation("pose_2-copy"), data->findAnimation("pose_1")), 0);
    // clearAllAttachment emptied even the slots the skeleton file fills.
    EXPECT_EQ(slot("face"), "");
}

TEST_F(FemaleAvatarTest, AOnePieceTakesOffTopAndBottomAndATopBringsBackTheDefaultBottom) {
    wear("top_1");
    wear("bottom_2");
    wear("one_piece_1");
    // Category 9 is the top, 10 the bottom and 11 the one-piece. A one-piece excludes the other
    // two, so both dictionary entries must go along with the attachments they filled.
    EXPECT_EQ(worn(9), "");
    EXPECT_EQ(worn(10), "");
    EXPECT_EQ(worn(11), "one_piece_1");
    EXPECT_EQ(slot("top_chest"), "");
    EXPECT_EQ(slot("bottom_hip"), "");
    EXPECT_EQ(slot("bottom_back"), "");
    EXPECT_EQ(slot("one_piece_chest"), "one_piece/1/one_piece_chest_1");

    wear("top_1");
    EXPECT_EQ(worn(11), "");
    EXPECT_EQ(worn(9), "top_1");
    // What comes back is the default bottom, not the one worn before: she had bottom_2 on when the
    // one-piece replaced it, yet gets bottom_1.
    EXPECT_EQ(worn(10), "bottom_1");
    EXPECT_EQ(slot("one_piece_chest"), "");
    EXPECT_EQ(slot("top_chest"), "top/1/top_chest_1");
    EXPECT_EQ(slot("bottom_hip"), "bottom/1/bottom_hip_1");

    wear("one_piece_1");
    wear("bottom_2");
    // The same holds the other way round: a bottom put on over a one-piece brings top_2, although
    // top_1 was the last top worn.
    EXPECT_EQ(worn(9), "top_2");
    EXPECT_EQ(slot("top_l_arm"), "top/2/top_l_arm_2");
    EXPECT_EQ(slot("bottom_back"), "bottom/2/bottom_back_2");
}

TEST_F(FemaleAvatarTest, ReplacingAnItemEmptiesTheSlotsOnlyTheOldOneUsed) {
    wear("top_2");
    EXPECT_EQ(slot("top_l_arm"), "top/2/top_l_arm_2");
    // The colour map is keyed by attachment name, so a replaced item must take its old names out
    // as well as add the new ones.
    EXPECT_EQ(skeleton_->getColorMap().count("top/2/top_chest_2"), 1u);
    wear("top_1");
    EXPECT_EQ(slot("top_chest"), "top/1/top_chest_1");
    // top_2 has a left arm part and top_1 has none, so nothing overwrites this slot; the change of
    // item itself has to empty it.
    EXPECT_EQ(slot("top_l_arm"), "");
    EXPECT_EQ(skeleton_->getColorMap().count("top/2/top_chest_2"), 0u);
    EXPECT_EQ(skeleton_->getColorMap().count("top/1/top_chest_1"), 1u);
}

TEST_F(FemaleAvatarTest, TheAvatarWearsACopyOfTheGivenItem) {
    AvatarItem* item = AvatarItem::createWithItemID("top_1");
    avatar_->addAvatarItem(item);
    // Recolouring the original after it was put on must not reach the avatar: the worn copy and
    // the colour map both stay at 255, 0, 0.
    item->setCurrentColor(Color3B(1, 2, 3));
    auto* copy = as<AvatarItem>(avatar_->getAvatarItemDict()->objectForKey(9L));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_EQ(copy->getCurrentColor(), Color3B(255, 0, 0));
    EXPECT_EQ(skeleton_->getColorMap()["top/1/top_chest_1"], ColorList{Color3B(255, 0, 0)});
}

TEST_F(FemaleAvatarTest, RecolouringOneItemChangesOnlyItsPixels) {
    wear("top_1");
    wear("bottom_1");
    drawFrame(skeleton_);
    Ref* bottomSprite = skeleton_->getSpriteDict()->objectForKey("bottom/1/bottom_hip_1");
    ASSERT_NE(as<ColorSpriteExt>(bottomSprite), nullptr);
    Image* red = lastFrame_;
    // The next drawFrame puts another image in lastFrame_, so the first frame needs a reference of
    // its own to be compared later.
    red->retain();

    avatar_->modifyItemColor(9, Color3B(0, 0, 255));
    EXPECT_EQ(skeleton_->getColorMap()["top/1/top_chest_1"], ColorList{Color3B(0, 0, 255)});
    EXPECT_EQ(skeleton_->getColorMap()["bottom/1/bottom_hip_1"], ColorList{Color3B(0, 255, 0)});
    drawFrame(skeleton_);
    // The same sprite object as before the recolouring shows that the bottom's sprite was kept and
    // not built again.
    EXPECT_EQ(skeleton_->getSpriteDict()->objectForKey("bottom/1/bottom_hip_1"), bottomSprite);
    Image* blue = lastFrame_;

    const avatarpackage::Placement& top = avatarpackage::placementOf("top/1/top_chest_1");
    int differing = 0;
    for (int y = 0; y < red->getHeight(); ++y) {
        for (int x = 0; x < red->getWidth(); ++x) {
            if (red->getPixel(x, y) == blue->getPixel(x, y)) continue;
            ++differing;
            // Image rows count from the top and placements from the bottom, so the row is flipped;
            // the half moves from a pixel's corner to its centre.
            float fromBottom = float(red->getHeight() - 1 - y) + 0.5f, cx = x + 0.5f;
            EXPECT_TRUE(std::abs(cx - top.x) < top.width / 2 && std::abs(fromBottom - top.y) < top.height / 2)
                << x << ", " << fromBottom;
        }
    }
    // At one point per pixel the count must be exact: a pixel of the top that kept its colour
    // lowers it, and one changed outside would raise it.
    EXPECT_EQ(differing, int(top.width * top.height));
    EXPECT_GT(red->getPixel(int(top.x), red->getHeight() - 1 - int(top.y)).r, 200);
    EXPECT_GT(blue->getPixel(int(top.x), blue->getHeight() - 1 - int(top.y)).b, 200);
    red->release();
}

TEST_F(FemaleAvatarTest, EyeShapesStayUncolouredThoughTheItemHasColour) {
    wear("eye_shape_1");
    ASSERT_TRUE(AvatarItem::createWithItemID("eye_shape_1")->gethasColor());
    EXPECT_EQ(slot("eye_shape"), "eye_shape/1/eye_shape_1");
    // The item has a colour, but the slot decides: isSlotCanColorize refuses eye_shape, so no
    // entry is made and the part is drawn with a SpriteQuad.
    EXPECT_EQ(skeleton_->getColorMap().count("eye_shape/1/eye_shape_1"), 0u);
    EXPECT_FALSE(avatar_->isSlotCanColorize("eye_shape"));
    EXPECT_TRUE(avatar_->isSlotCanColorize("eye_ball"));
    drawFrame(skeleton_);
    EXPECT_NE(as<SpriteQuad>(skeleton_->getSpriteDict()->objectForKey("eye_shape/1/eye_shape_1")), nullptr);
}

TEST_F(FemaleAvatarTest, TakingOffAnEmptyCategoryChangesNothingAndTakingAllOffEmptiesEverything) {
    wear("top_2");
    wear("necklace_1");
    avatar_->removeAvatarItem(10);
    // Two items, the top and the necklace: a top brings a default bottom only when it replaces a
    // one-piece.
    EXPECT_EQ(avatar_->getAvatarItemDict()->count(), 2u);
    EXPECT_EQ(slot("top_chest"), "top/2/top_chest_2");

    avatar_->removeAvatarItem(12);
    EXPECT_EQ(slot("necklace"), "");
    EXPECT_EQ(worn(12), "");

    // This attachment belongs to no worn item, so taking off the items one by one would leave it;
    // removeAllAvatarItem has to clear the slots themselves.
    skeleton_->setAttachmentByName("face", "face");
    avatar_->removeAllAvatarItem();
    EXPECT_EQ(avatar_->getAvatarItemDict()->count(), 0u);
    EXPECT_EQ(slot("top_chest"), "");
    EXPECT_EQ(slot("face"), "");
    EXPECT_TRUE(skeleton_->getColorMap().empty());
}

TEST_F(FemaleAvatarTest, IdlePosesCycleEveryFourSeconds) {
    const char* expected[] = {"pose_1", "pose_2-copy", "pose_3-copy", "pose_1"};
    avatar_->loopIdleAnimation();
    // The loop variable refers to the array element itself, so its address minus the array gives
    // the step number for the message.
    for (const char* const& pose : expected) {
        EXPECT_EQ(skeleton_->getAnimationName(), pose) << "idle step " << &pose - expected;
        // Half a second more than a step keeps the checks clear of the switches: they fall at 0,
        // 4.5, 9 and 13.5 seconds, the switches at 4, 8 and 12.
        run(4.5f);
    }
}

TEST_F(FemaleAvatarTest, AfterAFlirtTheNextIdleStepPlaysPoseOneOnce) {
    avatar_->loopIdleAnimation();
    avatar_->flirtAnimation();
    EXPECT_EQ(avatar_->getAnimationState(), 4);
    EXPECT_EQ(skeleton_->getAnimationName(), "flirt");
    // Six seconds is longer than the four of an idle step, so a step left scheduled would have
    // replaced the flirt by now.
    run(6);  // the pending idle step was cancelled
    EXPECT_EQ(skeleton_->getAnimationName(), "flirt");

    avatar_->loopIdleAnimation();
    EXPECT_EQ(skeleton_->getAnimationName(), "pose_1");
    run(4.5f);
    EXPECT_EQ(skeleton_->getAnimationName(), "pose_2-copy");
}

TEST_F(FemaleAvatarTest, AFlirtDoesNotRestartUntilItHasFinished) {
    avatar_->flirtAnimation();
    TrackEntry* first = skeleton_->getAnimationState()->getCurrent(0);
    run(1);
    avatar_->flirtAnimation();
    // The track entry identifies one start of the animation: the same pointer means the second
    // call left the running flirt alone.
    EXPECT_EQ(skeleton_->getAnimationState()->getCurrent(0), first);
    // About 2.2 seconds have now passed since the flirt began. It is over by then, so the next
    // call makes a new entry.
    run(1.2f);
    avatar_->flirtAnimation();
    EXPECT_NE(skeleton_->getAnimationState()->getCurrent(0), first);

    avatar_->luckyDrawAnimation();
    EXPECT_EQ(avatar_->getAnimationState(), 3);
    EXPECT_EQ(skeleton_->getAnimationName(), "lucky_draw");
    avatar_->flirtFinishAnimation();
    EXPECT_EQ(avatar_->getAnimationState(), 5);
    EXPECT_EQ(skeleton_->getAnimationName(), "flirt_finish");
}

TEST_F(FemaleAvatarTest, AnAvatarGoneBeforeItsIdleStepLeavesNothingBehind) {
    avatar_->loopIdleAnimation();
    skeleton_->retain();
    releaseAndNull(avatar_);
    // Draining drops the reference the pool may still hold from create, so the avatar is really
    // gone before time moves on.
    AutoreleasePool::getInstance().drain();
    run(5);  // the node lives on in the scene; no step may call into the freed avatar
    // Five seconds is past the first idle step, which would have changed the pose to pose_2-copy.
    EXPECT_EQ(skeleton_->getAnimationName(), "pose_1");
    skeleton_->release();
}

}  // namespace
