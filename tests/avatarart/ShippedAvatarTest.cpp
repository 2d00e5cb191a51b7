// The avatars on the art the build ships: the names the game code uses exist in the files, every
// catalogue item part has its attachment and picture, every boyfriend has his atlas and skin, and
// a dressed girl drawn in two colours of her top differs only where the top is.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <algorithm>
#include <filesystem>

#include "Classes/ColorSprite/ColorSkeleton.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBManager.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/FemaleAvatarSlots.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/AvatarItemParts.h"
#include "Classes/MaleAvatar.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/GLTest.h"

using namespace qe;

namespace {

// Shares one set of resource paths, a temporary writable directory and one loaded catalogue among
// its tests, as these are the same for all of them. The message log is cleared before each test
// and the textures after it, so neither carries over.
class ShippedAvatarTest : public qtest::GLTest {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/quillora-avatarart-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        writable_ = pattern;
        FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        FileUtils::getInstance().setResourceDirectory("sd");
        FileUtils::getInstance().setWritablePath(writable_);
        AvatarItem::loadAllAvatarItem();
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, so a directory
        // that can't be removed does not fail the suite.
        std::filesystem::remove_all(writable_, ignored);
    }
    void SetUp() override {
        GLTest::SetUp();
        MessageBox::clearLog();
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        GLTest::TearDown();
    }
    static std::string writable_;
};
std::string ShippedAvatarTest::writable_;

TEST_F(ShippedAvatarTest, TheGirlsFileHasEverySlotAndAnimationTheGameNames) {
    FemaleAvatar* avatar = FemaleAvatar::create();
    ASSERT_NE(avatar->getSkeleton(), nullptr);
    Skeleton* skeleton = avatar->getSkeleton()->getSkeleton();
    for (const char* slot : kFemaleAvatarSlots) EXPECT_NE(skeleton->findSlot(slot), nullptr) << slot;
    for (const char* name : {"pose_1", "pose_2-copy", "pose_3-copy", "lucky_draw", "flirt", "flirt_finish"})
        EXPECT_NE(skeleton->getData()->findAnimation(name), nullptr) << name;
}

TEST_F(ShippedAvatarTest, EveryCatalogueItemPartHasItsAttachmentAndPicture) {
    FemaleAvatar* avatar = FemaleAvatar::create();
    ASSERT_NE(avatar->getSkeleton(), nullptr);
    Skeleton* skeleton = avatar->getSkeleton()->getSkeleton();
    int parts = 0;
    for (Ref* object : *DBManager::shareInstance()->loadAvatarItem()) {
        auto* row = as<DBAvatarItem>(object);
        AvatarItem* item = row ? AvatarItem::createWithItemID(row->getItemID()) : nullptr;
        // Rows of another type, and rows whose ID yields no item, are passed over; the count at
        // the end guards against passing over too much.
        if (!item) continue;
        for (Ref* p : *item->getParts()) {
            auto* part = as<AvatarItemParts>(p);
            ++parts;
            Slot* slot = skeleton->findSlot(part->getSlotName());
            // A missing slot ends the test because the next line uses it. The two checks after it
            // let the loop go on, so one run lists all missing attachments and pictures.
            ASSERT_NE(slot, nullptr) << item->getItemID() << ": " << part->getSlotName();
            int slotIndex = slot->getData().index;
            // Attachments are found by slot index and name together, so a part listed under the
            // wrong slot fails even if its attachment exists elsewhere.
            EXPECT_NE(skeleton->getAttachment(slotIndex, part->getAttachmentName()), nullptr)
                << item->getItemID() << ": " << part->getAttachmentName();
            // The attachment name doubles as the picture's path: top/1/top_chest_1 is looked for
            // as avatar/female/spine/top/1/top_chest_1.png.
            EXPECT_TRUE(
                FileUtils::getInstance().isFileExist("avatar/female/spine/" + part->getAttachmentName() + ".png"))
                << part->getAttachmentName();
        }
    }
    // Without a lower bound an empty catalogue would pass, as the loops would check nothing.
    EXPECT_GT(parts, 100);
}

TEST_F(ShippedAvatarTest, EveryCatalogueBoyfriendHasHisAtlasAndSkin) {
    std::vector<int> ids;
    for (Ref* object : *DBManager::shareInstance()->loadBoyfriend()) {
        if (auto* row = as<DBBoyfriend>(object)) ids.push_back(row->getBfID());
    }
    // An empty list would make the loop below pass without testing a single boyfriend.
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        MaleAvatar* avatar = MaleAvatar::create(id);
        ASSERT_NE(avatar->getSkeleton(), nullptr) << id;
        const Skin* skin = avatar->getSkeleton()->getSkeleton()->getSkin();
        ASSERT_NE(skin, nullptr) << id;
        EXPECT_EQ(skin->getName(), "bf_" + std::to_string(id));
    }
    int boxes = 0;
    // The comparison adds 1 for a matching title and 0 otherwise. SetUp cleared the log, so the
    // sum covers this test alone.
    for (const auto& entry : MessageBox::log()) boxes += entry.title == "Assert error";
    EXPECT_EQ(boxes, 0);
}

TEST_F(ShippedAvatarTest, PosesMoveTheGirl) {
    FemaleAvatar* avatar = FemaleAvatar::create();
    ASSERT_NE(avatar->getSkeleton(), nullptr);
    SkeletonExt* node = avatar->getSkeleton();
    Skeleton* skeleton = node->getSkeleton();
    for (const char* pose : {"pose_1", "pose_2-copy", "pose_3-copy", "lucky_draw", "flirt", "flirt_finish"}) {
        // Back to the setup pose first, so that bones the new animation does not move keep nothing
        // of the one before.
        skeleton->setToSetupPose();
        node->setAnimation(0, pose, false);
        // A zero step applies the animation's first frame without moving time on, so the start is
        // measured in the pose and not in the setup pose.
        node->update(0);
        std::vector<float> start;
        // Three floats per bone in skeleton order: the bone at index 2 has its values at 6, 7 and
        // 8, which the loop below reads back in the same order.
        for (const Bone& bone : skeleton->getBones()) start.insert(start.end(), {bone.worldX, bone.worldY, bone.a});
        float largest = 0;
        for (int step = 0; step < 20; ++step) {
            node->update(0.1f);
            size_t i = 0;
            for (const Bone& bone : skeleton->getBones()) {
                // The matrix term is small beside the positions, so it is scaled up to count: a
                // change of 0.03 becomes 3 and passes the limit of 2, even if the bone turns in
                // place.
                largest = std::max({largest, std::abs(bone.worldX - start[i]), std::abs(bone.worldY - start[i + 1]),
                                    100 * std::abs(bone.a - start[i + 2])});
                i += 3;
            }
        }
        EXPECT_GT(largest, 2) << pose;
    }
}

TEST_F(ShippedAvatarTest, TwoColoursOfOneTopDifferOnlyWhereTheTopIs) {
    FemaleAvatar* avatar = FemaleAvatar::create();
    ASSERT_NE(avatar->getSkeleton(), nullptr);
    auto* node = as<ColorSkeleton>(avatar->getSkeleton());
    avatar->clearAllAttachment();
    for (Ref* object : *DBManager::shareInstance()->loadAvatarItem()) {
        auto* row = as<DBAvatarItem>(object);
        // Dressing her in the catalogue's default items gives the top neighbours, whose pixels
        // must stay the same.
        if (row && row->getDefault()) avatar->addAvatarItem(AvatarItem::createWithItemID(row->getItemID()));
    }
    auto* top = as<AvatarItem>(avatar->getAvatarItemDict()->objectForKey(long(FemaleAvatar::CATEGORY_TOP)));
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->gethasColor());
    // The whole girl fits the 64 × 64 frame at this scale.
    node->setScale(0.07f);
    node->setPosition(32, 2);
    auto draw = [&] {
        beginFrame(Color4B(40, 40, 60, 255));
        node->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
        // The second draw replaces lastFrame_, so each image is retained here and released at the
        // end of the test.
        lastFrame_->retain();
        return lastFrame_;
    };
    avatar->modifyItemColor(FemaleAvatar::CATEGORY_TOP, Color3B(220, 30, 30));
    Image* red = draw();
    avatar->modifyItemColor(FemaleAvatar::CATEGORY_TOP, Color3B(30, 30, 220));
    Image* blue = draw();

    // Where the top's parts lie on the frame, one pixel of margin for the linear filtering.
    Rect area;
    bool first = true;
    // Looked up again after the two recolourings, so the parts come from the item the dictionary
    // holds now.
    top = as<AvatarItem>(avatar->getAvatarItemDict()->objectForKey(long(FemaleAvatar::CATEGORY_TOP)));
    AffineTransform toWorld = node->nodeToWorldTransform();
    for (Ref* p : *top->getParts()) {
        Slot* slot = node->getSkeleton()->findSlot(as<AvatarItemParts>(p)->getSlotName());
        auto* region = dynamic_cast<const RegionAttachment*>(slot->getAttachment());
        ASSERT_NE(region, nullptr);
        float v[8];
        region->computeWorldVertices(slot->getBone(), v);
        // The eight floats are four corners as x, y pairs. They are in the skeleton's space, and
        // the node's transform takes them to the frame: at scale 0.07 a part 100 units wide covers
        // 7 pixels.
        for (int i = 0; i < 8; i += 2) {
            Vec2 corner = toWorld.apply(Vec2(v[i], v[i + 1]));
            Rect point(corner.x, corner.y, 0, 0);
            // The first corner starts the area; joining it to the default rectangle instead could
            // stretch the area beyond the top and weaken the check.
            area = first ? point : area.unionWithRect(point);
            first = false;
        }
    }
    int differing = 0;
    for (int y = 0; y < red->getHeight(); ++y) {
        for (int x = 0; x < red->getWidth(); ++x) {
            // Near colours count as equal, so small rounding differences between the two draws are
            // not taken for a change.
            if (qtest::colorNear(red->getPixel(x, y), blue->getPixel(x, y))) continue;
            ++differing;
            // Pixel centres with y upwards: in a frame 64 high, row 0 lies at 63.5 and row 63 at
            // 0.5.
            float px = x + 0.5f, py = float(red->getHeight() - 1 - y) + 0.5f;
            EXPECT_TRUE(px > area.getMinX() - 1 && px < area.getMaxX() + 1 && py > area.getMinY() - 1 &&
                        py < area.getMaxY() + 1)
                << px << ", " << py;
        }
    }
    // The check above also passes when nothing differs, so this makes sure that the top was drawn
    // and did change colour.
    EXPECT_GT(differing, 10);
    red->release();
    blue->release();
}

}  // namespace
