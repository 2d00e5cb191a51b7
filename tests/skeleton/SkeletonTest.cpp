/*
 * Checks the numbers behind a pose without drawing a frame: bone matrices, attachment corners,
 * texture coordinates, flips, skins and draw order. Tests work on the fixture's skeleton_, and
 * those that change a bone, a flip or the skeleton's position call updateWorldTransform before
 * reading results, because corners are computed from the bones' stored world matrices. Attachment
 * and draw order changes take effect at once and need no such call.
 */
#include "tests/skeleton/SkeletonFixture.h"

#include "engine/skeleton/RegionAttachment.h"

using namespace qe;

namespace {

using SkeletonTest = SkeletonFixture;

// Returns four x, y pairs in the attachment's own corner order. The slot must exist and currently
// hold a RegionAttachment.
std::vector<float> worldQuad(Skeleton& skeleton, const char* slotName) {
    Slot* slot = skeleton.findSlot(slotName);
    auto* region = dynamic_cast<const RegionAttachment*>(slot->getAttachment());
    std::vector<float> vertices(8);
    region->computeWorldVertices(slot->getBone(), vertices.data());
    return vertices;
}

// The size check comes first because the loop indexes both vectors; on a mismatch it leaves this
// helper only, not the calling test.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "component " << i;
}

// With body turned 90 degrees, the arm's offset (5, 0) becomes (0, 5) in the world, so it sits at
// (10, 25). The pair a, c is the bone's x axis, here (0, 2) from the doubled scale; b, d is its y
// axis, (-1, 0).
TEST_F(SkeletonTest, WorldTransformsFollowTheParentChain) {
    // body stands upright at (10, 20); arm sits 5 along it, stretched twice along its own x.
    const Bone& arm = bone("arm");
    EXPECT_NEAR(arm.worldX, 10, 1e-4);
    EXPECT_NEAR(arm.worldY, 25, 1e-4);
    EXPECT_NEAR(arm.a, 0, 1e-6);
    EXPECT_NEAR(arm.b, -1, 1e-6);
    EXPECT_NEAR(arm.c, 2, 1e-6);
    EXPECT_NEAR(arm.d, 0, 1e-6);
    EXPECT_NEAR(arm.getWorldRotation(), 90, 1e-4);

    // Shear leans the y axis on its own.
    Bone& root = bone("root");
    // The y axis normally stands 90 degrees ahead of the x axis; a shear of -90 brings it to angle
    // 0, so b = 1 and d = 0 while a is untouched.
    root.shearY = -90;
    skeleton_->updateWorldTransform();
    EXPECT_NEAR(root.b, 1, 1e-6);
    EXPECT_NEAR(root.d, 0, 1e-6);
    EXPECT_NEAR(root.a, 1, 1e-6);
}

TEST_F(SkeletonTest, RegionQuadsInWorldSpace) {
    // Sprite attachment: its own size and placement on the arm.
    expectNear(worldQuad(*skeleton_, "S"), {11, 23, 5, 23, 5, 31, 11, 31});
    // Trimmed atlas region: only the kept part of the 16 × 8 rectangle, at its offset.
    expectNear(worldQuad(*skeleton_, "B"), {13, 14, 9, 14, 9, 22, 13, 22});

    // The skeleton's position enters the bone matrices on the next update, so each x grows by 100
    // and no y changes.
    skeleton_->x = 100;
    skeleton_->updateWorldTransform();
    expectNear(worldQuad(*skeleton_, "B"), {113, 14, 109, 14, 109, 22, 113, 22});
}

// On the plain region the first edge runs along v, from (0, 0.25) to (0, 0). On the rotated one it
// runs along u, from 0.625 to 0.5, because the picture lies a quarter turn round on the page.
TEST_F(SkeletonTest, TextureCoordinatesOfPlainAndRotatedRegions) {
    auto* plain = dynamic_cast<const RegionAttachment*>(skeleton_->getAttachment(0, "a"));
    auto* rotated = dynamic_cast<const RegionAttachment*>(skeleton_->getAttachment(0, "r"));
    ASSERT_TRUE(plain && rotated);
    expectNear(std::vector<float>(plain->getUVs(), plain->getUVs() + 8), {0, 0.25f, 0, 0, 0.25f, 0, 0.25f, 0.25f});
    expectNear(std::vector<float>(rotated->getUVs(), rotated->getUVs() + 8),
               {0.625f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0.625f, 0});
}

TEST_F(SkeletonTest, FlipsMirrorEveryVertexAboutTheOrigin) {
    std::vector<float> upright = worldQuad(*skeleton_, "S");
    struct Case {
        bool flipX, flipY;
    };
    // The setters take absolute values, so each case replaces the previous flips instead of adding
    // to them. With flipX alone the corner (11, 23) goes to (-11, 23).
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << ", flipY " << c.flipY);
        skeleton_->setFlipX(c.flipX);
        skeleton_->setFlipY(c.flipY);
        skeleton_->updateWorldTransform();
        std::vector<float> flipped = worldQuad(*skeleton_, "S");
        for (size_t i = 0; i < 8; i += 2) {
            EXPECT_NEAR(flipped[i], c.flipX ? -upright[i] : upright[i], 1e-4);
            EXPECT_NEAR(flipped[i + 1], c.flipY ? -upright[i + 1] : upright[i + 1], 1e-4);
        }
    }
}

TEST_F(SkeletonTest, SetupAttachmentsSkinsAndSetAttachment) {
    EXPECT_EQ(attachmentOf("A"), "a:a");
    EXPECT_EQ(attachmentOf("S"), "s:s");

    // A named skin wins over the default one; what it lacks comes from the default skin.
    ASSERT_TRUE(skeleton_->setSkin("bf_1"));
    EXPECT_EQ(attachmentOf("A"), "a:r");
    EXPECT_EQ(attachmentOf("S"), "s:s");
    // An unknown skin is refused and the current one stays; an empty name goes back to the default
    // skin.
    EXPECT_FALSE(skeleton_->setSkin("bf_2"));
    EXPECT_EQ(skeleton_->getSkin()->getName(), "bf_1");
    ASSERT_TRUE(skeleton_->setSkin(""));
    EXPECT_EQ(attachmentOf("A"), "a:a");

    EXPECT_TRUE(skeleton_->setAttachment("A", "r"));
    EXPECT_EQ(attachmentOf("A"), "r:r");
    // A name that cannot be found leaves the slot as it was, whereas an empty name empties it and
    // succeeds.
    EXPECT_FALSE(skeleton_->setAttachment("A", "nothing"));
    EXPECT_EQ(attachmentOf("A"), "r:r");
    EXPECT_FALSE(skeleton_->setAttachment("nowhere", "a"));
    EXPECT_TRUE(skeleton_->setAttachment("A", ""));
    EXPECT_EQ(attachmentOf("A"), "");

    // Setting a skin again brings back the setup attachments.
    ASSERT_TRUE(skeleton_->setSkin("bf_1"));
    EXPECT_EQ(attachmentOf("A"), "a:r");
}

// Entry i names the slot drawn at place i, counted in setup order, so {2, 0, 1} gives B, A, S. The
// refused lists hold a duplicate, too few entries, an index past the end and a negative one; each
// must leave the earlier order whole.
TEST_F(SkeletonTest, DrawOrderAcceptsOnlyPermutations) {
    auto names = [&] {
        std::string order;
        for (const Slot* s : skeleton_->getDrawOrder()) order += s->getData().name;
        return order;
    };
    EXPECT_EQ(names(), "ASB");
    EXPECT_TRUE(skeleton_->setDrawOrder({2, 0, 1}));
    EXPECT_EQ(names(), "BAS");
    for (const std::vector<int>& bad :
         {std::vector<int>{0, 0, 1}, std::vector<int>{0, 1}, std::vector<int>{0, 1, 3}, std::vector<int>{-1, 0, 1}}) {
        EXPECT_FALSE(skeleton_->setDrawOrder(bad));
        EXPECT_EQ(names(), "BAS");
    }
    skeleton_->setSlotsToSetupPose();
    EXPECT_EQ(names(), "ASB");
}

}  // namespace
