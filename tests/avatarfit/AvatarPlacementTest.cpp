// Where the screens put the girl and the boyfriends, worked out from the placements themselves
// (position from the visible centre, scale) and the shipped skeletons: on every screen that shows
// her, on a 320 × 480 and a 320 × 568 point screen (the 640 × 960 and 640 × 1136 frames), her
// whole figure in every pose she plays there stays under the status bar, and only a close view may
// lose her feet below the screen. Screens still being built inherit the check from this table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Classes/ColorSprite/ColorSkeleton.h"
#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/UI/TopStatusBar.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/SlotData.h"

namespace {

// Design sizes of the frames the game must fit: fixed width 320, height from the frame's shape.
struct Screen {
    const char* frame;
    float height;
};
const Screen kScreens[] = {{"320x480", 480}, {"640x960", 480}, {"640x1136", 568}};

enum class Figure { Girl, Boyfriend };
enum class View {
    Full,   // all of her on screen, head below the status bar
    Close,  // head below the status bar; the legs may leave the screen
};

struct Placement {
    const char* screen;
    Figure figure;
    qe::Vec2 fromCentre;  // skeleton position relative to the visible centre
    float scale;
    View view;
    std::vector<const char*> moves;  // one-shot poses the screen plays there, besides the idle loop
};

// Every place a screen puts an avatar.
const Placement kPlacements[] = {
    {"main street", Figure::Girl, {-100, -100}, 1.0f, View::Full, {}},
    {"shop", Figure::Girl, {-60, 0}, 0.8f, View::Full, {}},
    {"shop and home, close view", Figure::Girl, {-50, -80}, 1.2f, View::Close, {}},
    {"shop, home with a boyfriend, job centre and club: far view",
     Figure::Girl,
     {-70, -14},
     0.8f,
     View::Full,
     {"flirt", "flirt_finish"}},
    {"home without a boyfriend, far view", Figure::Girl, {-50, -14}, 0.8f, View::Full, {}},
    {"wardrobe", Figure::Girl, {-60, 0}, 0.9f, View::Full, {}},
    {"gacha", Figure::Girl, {-100, -50}, 0.7f, View::Full, {"lucky_draw"}},
    {"home and club: the boyfriend",
     Figure::Boyfriend,
     {70, -60},
     0.8f,
     View::Full,
     {"flirt_finish", "flirt_finish_2"}},
};

const std::vector<const char*> kGirlIdle = {"pose_1", "pose_2-copy", "pose_3-copy"};
const std::vector<const char*> kBoyIdle = {"pose_1", "pose_2", "pose_3"};

// A figure's box in design points at node scale 1 (skeleton read as at content scale 1), in the
// setup pose and through each pose it plays, sampled along its length: the whole figure (every
// picture's frame, transparent margins and all), and the face alone, which must be on screen across
// too (the hair's wide frames may reach past the edge where the street puts her, near it).
struct Reach {
    std::map<std::string, qe::Rect> whole, face;
    qe::Rect over(const std::map<std::string, qe::Rect>& boxes, const std::vector<const char*>& poses) const {
        qe::Rect box = boxes.at("");
        for (const char* pose : poses) box = box.unionWithRect(boxes.at(pose));
        return box;
    }
};

class AvatarPlacementTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setResourceDirectory("sd");
        qe::MessageBox::clearLog();
        ColorSkeleton* girl =
            ColorSkeleton::createWithFile("avatar/female/skeleton.json", "avatar/female/body.txt", 0.5f);
        ASSERT_NE(girl, nullptr);
        std::vector<const char*> girlPoses = kGirlIdle;
        girlPoses.insert(girlPoses.end(), {"lucky_draw", "flirt", "flirt_finish"});
        girl_.whole = poseBoxes(girl, girlPoses);
        girl_.face = poseBoxes(faceOnly(girl), girlPoses);
        SkeletonExt* boy = SkeletonExt::createWithFile("avatar/male/skeleton.json", "avatar/male/bf_1.txt", 0.5f);
        ASSERT_NE(boy, nullptr);
        ASSERT_TRUE(boy->setSkin("bf_1"));
        std::vector<const char*> boyPoses = kBoyIdle;
        boyPoses.insert(boyPoses.end(), {"flirt_finish", "flirt_finish_2"});
        boy_.whole = poseBoxes(boy, boyPoses);
        boy_.face = poseBoxes(faceOnly(boy), boyPoses);
        qe::Image* photo = qe::Image::create();
        ASSERT_TRUE(
            photo->initWithImageFile(qe::FileUtils::getInstance().fullPathForFilename("cover/photo_01_bg.png")));
        photo_ = qe::Size(float(photo->getWidth()), float(photo->getHeight()));
        qe::AutoreleasePool::getInstance().drain();
        EXPECT_TRUE(qe::MessageBox::log().empty());
    }
    static void TearDownTestSuite() {
        qe::FileUtils::getInstance().setResourceDirectory("");
        qe::FileUtils::getInstance().setResourceRoot("");
    }

    static qe::SkeletonNode* faceOnly(qe::SkeletonNode* node) {
        for (qe::Slot* slot : node->getSkeleton()->getDrawOrder()) {
            const std::string& name = slot->getData().name;
            if (name != "face") node->setAttachment(name, "");
        }
        return node;
    }
    // Under "" the setup pose; under each pose's name what it covers through the pose.
    static std::map<std::string, qe::Rect> poseBoxes(qe::SkeletonNode* node, const std::vector<const char*>& poses) {
        std::map<std::string, qe::Rect> boxes;
        auto setup = [&] {
            node->getSkeleton()->setBonesToSetupPose();
            node->getSkeleton()->updateWorldTransform();
        };
        setup();
        boxes[""] = node->getAttachmentBounds();
        for (const char* pose : poses) {
            setup();
            EXPECT_NE(node->setAnimation(0, pose, false), nullptr) << pose;
            qe::Rect box = node->getAttachmentBounds();
            for (int step = 0; step < 40; ++step) {
                node->update(0.1f);
                box = box.unionWithRect(node->getAttachmentBounds());
            }
            boxes[pose] = box;
        }
        return boxes;
    }
    static qe::Rect placed(const qe::Rect& box, qe::Vec2 position, float scale) {
        return qe::Rect(position.x + box.origin.x * scale, position.y + box.origin.y * scale, box.size.width * scale,
                        box.size.height * scale);
    }

    static Reach girl_, boy_;
    static qe::Size photo_;
};

Reach AvatarPlacementTest::girl_, AvatarPlacementTest::boy_;
qe::Size AvatarPlacementTest::photo_;

}  // namespace

TEST_F(AvatarPlacementTest, EveryScreenShowsTheHeadBelowTheStatusBarAndTheFeetOnScreen) {
    for (const Screen& screen : kScreens) {
        const qe::Vec2 centre(160, screen.height / 2);
        const float barBottom = screen.height - TopStatusBar::kHeight;
        for (const Placement& p : kPlacements) {
            const Reach& reach = p.figure == Figure::Girl ? girl_ : boy_;
            std::vector<const char*> poses = p.figure == Figure::Girl ? kGirlIdle : kBoyIdle;
            poses.insert(poses.end(), p.moves.begin(), p.moves.end());
            qe::Rect box = placed(reach.over(reach.whole, poses), centre + p.fromCentre, p.scale);
            qe::Rect head = placed(reach.over(reach.face, poses), centre + p.fromCentre, p.scale);
            SCOPED_TRACE(std::string(p.screen) + " on " + screen.frame);
            EXPECT_LE(box.getMaxY(), barBottom) << "head top " << box.getMaxY();
            EXPECT_GE(head.getMinX(), 0);
            EXPECT_LE(head.getMaxX(), 320);
            if (p.view == View::Full) {
                EXPECT_GE(box.getMinY(), 0) << "feet " << box.getMinY();
            }
        }
    }
}

TEST_F(AvatarPlacementTest, TheBoyfriendStandsOnTheGirlsFloorAndIsTheTaller) {
    // Home with a boyfriend and the club: her at the far view, him beside her.
    qe::Rect girl = placed(girl_.whole.at(""), qe::Vec2(160, 240) + qe::Vec2(-70, -14), 0.8f);
    qe::Rect boy = placed(boy_.whole.at(""), qe::Vec2(160, 240) + qe::Vec2(70, -60), 0.8f);
    EXPECT_NEAR(boy.getMinY(), girl.getMinY(), 6);
    EXPECT_GT(boy.getMaxY(), girl.getMaxY());
}

TEST_F(AvatarPlacementTest, EveryCoverShowsHerWholeHeadInsideThePhoto) {
    // Inside the photo: covers 1, 3 and 4, and the closer cover 2. The photo is a close view.
    struct Cover {
        int id;
        float below;  // how far under the photo's middle she stands
        float scale;
    };
    for (const Cover& c : {Cover{1, 60, 1.4f}, Cover{2, 120, 1.8f}, Cover{3, 60, 1.4f}, Cover{4, 60, 1.4f}}) {
        qe::Vec2 position(photo_.width / 2, photo_.height / 2 - c.below);
        qe::Rect box = placed(girl_.over(girl_.whole, kGirlIdle), position, c.scale);
        qe::Rect head = placed(girl_.over(girl_.face, kGirlIdle), position, c.scale);
        EXPECT_LE(box.getMaxY(), photo_.height) << "cover " << c.id;
        EXPECT_GE(head.getMinX(), 0) << "cover " << c.id;
        EXPECT_LE(head.getMaxX(), photo_.width) << "cover " << c.id;
    }
}
