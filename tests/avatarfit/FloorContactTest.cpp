// Her soles meet the floor drawn behind her: on every screen that stands the girl (or a boyfriend)
// in front of a drawn floor or stage, built in-process at each frame size the game supports (with
// that frame's resource set and content scale), the bottom of the feet's pictures lies where the
// art tool put the floor edge, the podium's or rug's top (tools/uiart/Footings.h) within a couple
// of points, or on the stretch of open floor it drew for a close view, over her own ground shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/ColorSprite/ColorSkeleton.h"
#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/GameSettings.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Scene/ClubScene.h"
#include "Classes/Scene/CoverScene.h"
#include "Classes/Scene/GachaScene.h"
#include "Classes/Scene/HomeScene.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/Scene/TaskScene.h"
#include "Classes/Scene/WardrobeScene.h"
#include "Classes/ScreenPosition.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "extensions/JsonHelper/Boolean.h"
#include "host/SceneInspector.h"
#include "tests/support/GameScreenTest.h"
#include "tools/uiart/Footings.h"

namespace {

using uiart::Footing;
namespace footing = uiart::footing;

constexpr float kSlack = 2;  // points the feet may miss a floor line by

// A frame the game supports: its pixels, the resource set and the content scale the game picks
// for it. The design is 320 points wide, so the visible height is 480 or 568 points.
struct Frame {
    const char* name;
    float width, height;
    const char* set;
    float contentScale;
};

void PrintTo(const Frame& frame, std::ostream* out) { *out << frame.name; }

// The director's view for laying screens out at a frame size: the design arithmetic of a view,
// with no surface of its own (the shared headless context loads the pictures).
class LayoutView : public qe::GLView {
protected:
    bool makeContextCurrent() override { return false; }
};

enum class Who { Girl, Boyfriend };

struct Stand {
    Who who;
    Footing footing;
};

// One view of a screen: what brings it about once the screen is up (nothing for the first), the
// picture behind the figures, and where each figure stands in it.
struct View {
    const char* name;
    std::function<void(qe::Node* screen)> go;
    const char* background;
    std::vector<Stand> stands;
};

struct Screen {
    const char* name;
    std::function<qe::Node*()> create;
    std::vector<View> views;
};

ShopScene* shop(int id) { return ShopScene::createWithShopID(id); }

ClubScene* clubFloor(int floor) {
    ClubScene* club = ClubScene::create();
    return club && club->initWithFloorID(floor) ? club : nullptr;
}

HomeScene* homeWithBoyfriend(int bfID) {
    PlayerProfile::shareInstance()->setCurrentBFID(bfID);
    return HomeScene::create();
}

void zoomShop(qe::Node* screen, bool in) { static_cast<ShopScene*>(screen)->zoomPressed(Boolean::createWithBool(in)); }

void closeViewAtHome(qe::Node* screen) {
    auto* home = static_cast<HomeScene*>(screen);
    home->closetPressed(nullptr);
    home->closetZoomPressed(Boolean::createWithBool(true));
}

void showCover(qe::Node* screen, int cover) { static_cast<CoverScene*>(screen)->setupCover(cover); }

// A shop's three views: on entering, zoomed in, zoomed out again.
std::vector<View> shopViews(const char* background, const Footing& entry, const Footing& farView) {
    return {
        {"entering", nullptr, background, {{Who::Girl, entry}}},
        {"close view", [](qe::Node* s) { zoomShop(s, true); }, background, {{Who::Girl, footing::kPodiumCloseView}}},
        {"far view", [](qe::Node* s) { zoomShop(s, false); }, background, {{Who::Girl, farView}}}};
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"main street",
         [] { return MainStreetScene::create(); },
         {{"", nullptr, "scene_bg/street_1.png", {{Who::Girl, footing::kStreet}}}}},
        {"boutique", [] { return shop(1); },
         shopViews("scene_bg/shop_1.png", footing::kShopPodiumEntry, footing::kShopPodiumFarView)},
        {"chic", [] { return shop(2); },
         shopViews("scene_bg/shop_2.png", footing::kShopPodiumEntry, footing::kShopPodiumFarView)},
        {"dressing room (shop 0)", [] { return shop(0); },
         shopViews("scene_bg/bar_bg.png", footing::kLoungeStageEntry, footing::kLoungeStageFarView)},
        {"wardrobe",
         [] { return WardrobeScene::create(); },
         {{"", nullptr, "scene_bg/bar_bg.png", {{Who::Girl, footing::kLoungeStageWardrobe}}}}},
        {"club floor 1",
         [] { return clubFloor(1); },
         {{"",
           nullptr,
           "scene_bg/bar_bg.png",
           {{Who::Girl, footing::kLoungeStageFarView}, {Who::Boyfriend, footing::kLoungeStageFarView}}}}},
        {"home",
         [] { return HomeScene::create(); },
         {{"far view", nullptr, "scene_bg/home_bg.png", {{Who::Girl, footing::kHomeRug}}},
          {"close view", closeViewAtHome, "scene_bg/home_bg.png", {{Who::Girl, footing::kHomeCloseView}}}}},
        {"home with a boyfriend",
         [] { return homeWithBoyfriend(1); },
         {{"far view",
           nullptr,
           "scene_bg/home_bg.png",
           {{Who::Girl, footing::kHomeRug}, {Who::Boyfriend, footing::kHomeRug}}},
          {"close view", closeViewAtHome, "scene_bg/home_bg.png", {{Who::Girl, footing::kHomeCloseView}}}}},
        {"job centre",
         [] { return TaskScene::create(); },
         {{"", nullptr, "scene_bg/job_center_bg.png", {{Who::Girl, footing::kJobMat}}}}},
        {"gacha",
         [] { return GachaScene::create(); },
         {{"", nullptr, "scene_bg/fashion_fotune_bg_v2.png", {{Who::Girl, footing::kGachaSpot}}}}},
        {"cover shoot",
         [] { return CoverScene::create(); },
         {{"cover 1", nullptr, "cover/photo_01_bg.png", {{Who::Girl, footing::kCoverSpot}}},
          {"cover 2",
           [](qe::Node* s) { showCover(s, 2); },
           "cover/photo_02_bg.png",
           {{Who::Girl, footing::kBeachCover}}},
          {"cover 3",
           [](qe::Node* s) { showCover(s, 3); },
           "cover/photo_03_bg.png",
           {{Who::Girl, footing::kCoverSpot}}},
          {"cover 4",
           [](qe::Node* s) { showCover(s, 4); },
           "cover/photo_04_bg.png",
           {{Who::Girl, footing::kCoverSpot}}}}},
    };
    return all;
}

// The shown skeleton of the girl (a ColorSkeleton) or of a boyfriend under `root`, or null.
qe::SkeletonNode* findFigure(qe::Node* root, Who who) {
    if (auto* skeleton = dynamic_cast<SkeletonExt*>(root))
        if (qhost::SceneInspector::isDrawn(skeleton) &&
            (dynamic_cast<ColorSkeleton*>(skeleton) != nullptr) == (who == Who::Girl))
            return skeleton;
    for (qe::Ref* child : *root->getChildren())
        if (qe::SkeletonNode* found = findFigure(static_cast<qe::Node*>(child), who)) return found;
    return nullptr;
}

bool isFoot(const std::string& slot) { return slot.find("foot") != std::string::npos || slot.rfind("shoes", 0) == 0; }
bool isShadow(const std::string& slot) { return slot == "shadow"; }

// The world box that the pictures of the chosen slots cover in the skeleton's present pose.
qe::Rect drawnBox(qe::SkeletonNode* node, bool (*chosen)(const std::string& slot)) {
    std::vector<std::pair<qe::Slot*, const qe::Attachment*>> others;
    for (qe::Slot* slot : node->getSkeleton()->getDrawOrder())
        if (!chosen(slot->getData().name) && slot->getAttachment()) {
            others.emplace_back(slot, slot->getAttachment());
            slot->setAttachment(nullptr);
        }
    const qe::Rect box = node->nodeToWorldTransform().applyToRect(node->getAttachmentBounds());
    for (const auto& [slot, attachment] : others) slot->setAttachment(attachment);
    return box;
}

std::string describe(const char* what, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.1f", what, y);
    return text;
}

class FloorContactTest : public qtest::GameScreenTest, public ::testing::WithParamInterface<Frame> {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        PlayerProfile::shareInstance()->newProfile();
        GameSettings::setAllScreensEnabled(false);
        const Frame& frame = GetParam();
        view_.setFrameSize(frame.width, frame.height);
        view_.setDesignResolutionSize(320, 480, qe::ResolutionPolicy::FixedWidth);
        qe::Director* director = qe::Director::getInstance();
        director->setOpenGLView(&view_);
        director->setContentScaleFactor(frame.contentScale);
        qe::FileUtils::getInstance().setResourceDirectory(frame.set);
        ScreenPosition::init(director->getVisibleOrigin(), director->getVisibleSize());
    }
    void TearDown() override {
        scene->removeAllChildren();
        runFrames(1);
        for (const qe::MessageBoxEntry& box : qe::MessageBox::log()) ADD_FAILURE() << box.title << ": " << box.text;
        qe::Director* director = qe::Director::getInstance();
        director->setOpenGLView(nullptr);
        director->setContentScaleFactor(1);
        GameScreenTest::TearDown();
        qe::TextureCache::getInstance().removeUnusedTextures();
    }

    // Where she stands against where the art put her floor, in world points (y up).
    void expectOnFloor(qe::SkeletonNode* figure, const qe::Rect& background, const Footing& footing) {
        const qe::Rect feet = drawnBox(figure, isFoot);
        const float back = background.getMaxY() - float(footing.back);
        const float front = background.getMaxY() - float(footing.front);
        const std::string where =
            describe("feet", feet.getMinY()) + ", " +
            (footing.isLine() ? describe("floor at", back)
                              : describe("floor from", back) + (std::isinf(front) ? "" : describe(" down to", front)));
        EXPECT_LE(feet.getMinY(), back + kSlack) << where;
        EXPECT_GE(feet.getMinY(), front - kSlack) << where;
        if (footing.isLine()) {
            // Over what she stands on, not beside it.
            EXPECT_GE(feet.getMinX(), background.getMinX() + float(footing.left) - kSlack)
                << describe("feet from", feet.getMinX());
            EXPECT_LE(feet.getMaxX(), background.getMinX() + float(footing.right) + kSlack)
                << describe("feet to", feet.getMaxX());
        } else {
            // On open floor only her own shadow shows where she stands.
            const qe::Rect shadow = drawnBox(figure, isShadow);
            EXPECT_GT(shadow.size.height, 0) << "no ground shadow";
            EXPECT_LT(shadow.getMinY(), feet.getMinY()) << describe("shadow's bottom", shadow.getMinY());
            EXPECT_GT(shadow.getMaxY(), feet.getMinY()) << describe("shadow's top", shadow.getMaxY());
        }
    }

    LayoutView view_;
};

}  // namespace

TEST_P(FloorContactTest, HerSolesMeetTheFloorDrawnBehindHerOnEveryScreen) {
    for (const Screen& screen : screens()) {
        qe::Node* built = screen.create();
        ASSERT_NE(built, nullptr) << screen.name;
        scene->addChild(built);
        runFrames(2);
        for (const View& view : screen.views) {
            SCOPED_TRACE(std::string(screen.name) + (*view.name ? ", " : "") + view.name + " at " + GetParam().name);
            if (view.go) {
                view.go(built);
                runFrames(1);
            }
            const auto backgrounds = qhost::SceneInspector::findByImage(scene, view.background);
            ASSERT_FALSE(backgrounds.empty()) << "no " << view.background << " on screen";
            const qe::Rect background = qhost::SceneInspector::worldRect(backgrounds.front().node);
            for (const Stand& stand : view.stands) {
                SCOPED_TRACE(stand.who == Who::Girl ? "the girl" : "the boyfriend");
                qe::SkeletonNode* figure = findFigure(built, stand.who);
                ASSERT_NE(figure, nullptr);
                expectOnFloor(figure, background, stand.footing);
            }
        }
        scene->removeAllChildren();
        runFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, FloorContactTest,
                         ::testing::Values(Frame{"320x480", 320, 480, "sd", 1}, Frame{"640x960", 640, 960, "hd", 2},
                                           Frame{"640x1136", 640, 1136, "hd", 2}),
                         [](const ::testing::TestParamInfo<Frame>& info) {
                             return std::string("frame_") + info.param.name;
                         });
