// The shipped skeleton files read by our own runtime, the way the avatars load them: the girl
// with the game's attachment loader (sprite attachments for item pictures), each boyfriend with
// nothing but his atlas. Placements must put every picture on its slot's frame, and the poses
// must move the bones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Classes/ColorSprite/CustomAttachmentLoader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Slot.h"
#include "tools/art/avatar/Catalogue.h"
#include "tools/art/avatar/Figure.h"

namespace {

const std::string kHd = std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/hd/";

class SkeletonArtRuntimeTest : public ::testing::Test {
protected:
    // Runs after the test body, when its local skeletons are gone, and before the fixture's
    // loader_ is destroyed.
    void TearDown() override { qe::AutoreleasePool::getInstance().drain(); }

    // Read at data scale 1, so skeleton units are the file's own: the figure scaled about its root.
    qe::SkeletonData* readGirl() {
        qe::Atlas* atlas = qe::Atlas::createWithFile(kHd + "avatar/female/body.txt");
        EXPECT_NE(atlas, nullptr);
        if (!atlas) return nullptr;
        // The fixture owns the loader, so it outlives the local reader and stays alive while the
        // test uses the returned data. A second call in the same test would replace it.
        loader_ = CustomAttachmentLoader_create(atlas);
        qe::SkeletonJson reader(*loader_);
        qe::SkeletonData* data = reader.readSkeletonDataFile(kHd + "avatar/female/skeleton.json");
        EXPECT_NE(data, nullptr) << reader.getError();
        return data;
    }

    std::unique_ptr<CustomAttachmentLoader> loader_;
};

// World corners of a slot's attachment, as min/max box.
avatar::Box worldBox(const qe::Slot& slot) {
    // The cast is unchecked: the slot must hold a region attachment. Its bone must also have an
    // up-to-date world transform, as the corners are computed from it.
    const auto* region = static_cast<const qe::RegionAttachment*>(slot.getAttachment());
    float v[8];
    region->computeWorldVertices(slot.getBone(), v);
    // Starts inside out, so the first corner replaces all four limits. The array holds four x, y
    // pairs, hence the step of 2.
    avatar::Box b{1e9, 1e9, -1e9, -1e9};
    for (int i = 0; i < 8; i += 2) {
        b.x0 = std::min<double>(b.x0, v[i]);
        b.x1 = std::max<double>(b.x1, v[i]);
        b.y0 = std::min<double>(b.y0, v[i + 1]);
        b.y1 = std::max<double>(b.y1, v[i + 1]);
    }
    return b;
}

}  // namespace

TEST_F(SkeletonArtRuntimeTest, GirlDressedInEveryCataloguePartPutsEachPictureOnItsSlotFrame) {
    qe::SkeletonData* data = readGirl();
    ASSERT_NE(data, nullptr);
    qe::Skeleton skeleton(data);
    skeleton.setToSetupPose();
    // The world transforms must be computed before any corner is measured. Once is enough, because
    // the loop below changes attachments and never moves a bone.
    skeleton.updateWorldTransform();
    avatar::Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(avatar::readCatalogue(QUILLORA_CATALOGUE_DIR, catalogue, error)) << error;
    for (const avatar::CatalogueItem& item : catalogue.items) {
        for (const avatar::CatalogueItemPart& part : item.parts) {
            // Parts are tried one after another on the same skeleton, each replacing what its slot
            // wore before, so every part is measured on its own.
            ASSERT_TRUE(skeleton.setAttachment(part.slot, part.attachment)) << part.attachment;
            const qe::Slot* slot = skeleton.findSlot(part.slot);
            // The frame is defined in figure coordinates and has to be converted to skeleton units
            // before it can be compared with the world box.
            const avatar::Box expected =
                avatar::femaleFigure().toSkeleton(avatar::femaleFigure().slot(part.slot)->frame);
            avatar::Box got = worldBox(*slot);
            EXPECT_NEAR(got.x0, expected.x0, 0.05) << part.attachment;
            EXPECT_NEAR(got.y0, expected.y0, 0.05) << part.attachment;
            EXPECT_NEAR(got.x1, expected.x1, 0.05) << part.attachment;
            EXPECT_NEAR(got.y1, expected.y1, 0.05) << part.attachment;
        }
    }
}

TEST_F(SkeletonArtRuntimeTest, GirlSetupShowsTheNewPlayersOutfitAndTheShadowFromTheAtlas) {
    qe::SkeletonData* data = readGirl();
    ASSERT_NE(data, nullptr);
    qe::Skeleton skeleton(data);
    skeleton.setToSetupPose();
    const qe::Slot* shadow = skeleton.findSlot("shadow");
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(shadow->getAttachment(), nullptr);
    // A page marks a picture drawn from the atlas. The clothing and face slots below must have
    // none, which shows that the custom loader made sprite attachments for them.
    EXPECT_NE(static_cast<const qe::RegionAttachment*>(shadow->getAttachment())->getPage(), nullptr);
    for (const char* slot : {"face", "hair_front", "top_chest", "bottom_hip", "shoes_left", "eye_shape", "lip"}) {
        const qe::Slot* s = skeleton.findSlot(slot);
        ASSERT_NE(s, nullptr) << slot;
        ASSERT_NE(s->getAttachment(), nullptr) << slot;
        EXPECT_EQ(static_cast<const qe::RegionAttachment*>(s->getAttachment())->getPage(), nullptr)
            << slot;  // a sprite
    }
}

namespace {

// The largest distance any bone's world origin moves from the setup pose during the animation.
double largestMove(qe::SkeletonData* data, const std::string& animation) {
    // Each call builds its own skeleton, so one animation cannot affect the measurement of the
    // next.
    qe::Skeleton skeleton(data);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    std::vector<std::pair<float, float>> setup;
    for (const qe::Bone& b : skeleton.getBones()) setup.push_back({b.worldX, b.worldY});
    qe::AnimationState state(qe::AnimationStateData::create(data));
    EXPECT_NE(state.setAnimation(0, animation, false), nullptr) << animation;
    double largest = 0;
    // Samples the animation every 0.1 seconds up to 3 seconds, without looping. A movement that
    // falls between two samples is not seen.
    for (int step = 0; step < 30; ++step) {
        state.update(0.1f);
        // Bones go back to the setup pose before the animation is applied, so each sample stands
        // alone and nothing adds up from step to step. The world transforms must follow the apply,
        // or the old positions would be measured.
        skeleton.setBonesToSetupPose();
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        for (size_t i = 0; i < setup.size(); ++i) {
            const qe::Bone& b = skeleton.getBones()[i];
            // Straight-line distance: a bone shifted by 3 and 4 units has moved 5, which passes
            // the limit of 4 used below. The indexes match because `setup` was filled from the
            // same bone list.
            largest = std::max<double>(largest, std::hypot(b.worldX - setup[i].first, b.worldY - setup[i].second));
        }
    }
    return largest;
}

}  // namespace

TEST_F(SkeletonArtRuntimeTest, EveryPoseVisiblyMovesTheFigure) {
    qe::SkeletonData* girl = readGirl();
    ASSERT_NE(girl, nullptr);
    for (const char* name : {"pose_1", "pose_2-copy", "pose_3-copy", "lucky_draw", "flirt", "flirt_finish"})
        EXPECT_GT(largestMove(girl, name), 4.0) << name;

    // One boyfriend is enough here, as they all share the same skeleton file and differ in atlas
    // and skin.
    qe::Atlas* atlas = qe::Atlas::createWithFile(kHd + "avatar/male/bf_1.txt");
    ASSERT_NE(atlas, nullptr);
    qe::SkeletonJson reader(atlas);
    qe::SkeletonData* boy = reader.readSkeletonDataFile(kHd + "avatar/male/skeleton.json");
    ASSERT_NE(boy, nullptr) << reader.getError();
    for (const char* name : {"pose_1", "pose_2", "pose_3", "flirt_finish", "flirt_finish_2"})
        EXPECT_GT(largestMove(boy, name), 4.0) << name;
}

TEST_F(SkeletonArtRuntimeTest, EveryBoyfriendReadsWithOnlyHisAtlasAndWearsHisSkin) {
    avatar::Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(avatar::readCatalogue(QUILLORA_CATALOGUE_DIR, catalogue, error)) << error;
    for (int id : catalogue.boyfriends) {
        std::string name = "bf_" + std::to_string(id);
        SCOPED_TRACE(name);
        qe::Atlas* atlas = qe::Atlas::createWithFile(kHd + "avatar/male/" + name + ".txt");
        ASSERT_NE(atlas, nullptr);
        // The plain atlas loader refuses any attachment its atlas lacks.
        qe::SkeletonJson reader(atlas);
        // Half scale is harmless to this test, which checks that attachments are present and
        // measures no positions.
        reader.setScale(0.5f);
        qe::SkeletonData* data = reader.readSkeletonDataFile(kHd + "avatar/male/skeleton.json");
        ASSERT_NE(data, nullptr) << reader.getError();
        qe::Skeleton skeleton(data);
        ASSERT_TRUE(skeleton.setSkin(name));
        // A sample of body and hair slots; each must be filled after choosing the skin, with no
        // separate call to set the setup pose.
        for (const char* slot : {"face", "chest", "hip", "left_arm", "right_foot", "hair_front"}) {
            const qe::Slot* s = skeleton.findSlot(slot);
            ASSERT_NE(s, nullptr) << slot;
            ASSERT_NE(s->getAttachment(), nullptr) << slot;
        }
    }
}
