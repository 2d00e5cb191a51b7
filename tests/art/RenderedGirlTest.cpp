// The girl's art drawn by the game's own skeleton node with palette recolouring, the way every
// screen shows her: a real check that the pictures, the placements and the grey palettes work
// together. The frames are kept as PNGs under the test's build folder for a look.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/ColorSprite/ColorSkeleton.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/GLTest.h"
#include "tools/art/avatar/Figure.h"

namespace {

constexpr int kWidth = 240, kHeight = 400;

class RenderedGirlTest : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setResourceDirectory("sd");
        qe::Director::getInstance()->setContentScaleFactor(1);
        dir_ = qtest::freshTestDirectory("RenderedGirl");
    }
    void TearDown() override {
        qe::FileUtils::getInstance().setResourceDirectory("");
        qe::FileUtils::getInstance().setResourceRoot("");
        GLTest::TearDown();
    }

    // The girl in her setup outfit (a new player's), recoloured, drawn feet at the bottom centre.
    ColorSkeleton* makeGirl() {
        ColorSkeleton* girl =
            ColorSkeleton::createWithFile("avatar/female/skeleton.json", "avatar/female/body.txt", 0.5f);
        if (!girl) return nullptr;
        girl->setSpriteFilePathPrefix("avatar/female/spine/");
        colour(girl,
               {"body/1/face_1", "body/1/chest_1", "body/1/hip_1", "body/1/left_arm_1", "body/1/right_arm_1",
                "body/1/left_shoulder_1", "body/1/right_shoulder_1", "body/1/left_hand_1", "body/1/right_hand_1",
                "body/1/left_upper_leg_1", "body/1/right_upper_leg_1", "body/1/left_lower_leg_1",
                "body/1/right_lower_leg_1", "body/1/left_foot_1", "body/1/right_foot_1"},
               qe::Color3B(246, 210, 184));
        colour(girl, {"hair/1/hair_front_1", "hair/1/hair_back_1"}, qe::Color3B(122, 74, 42));
        colour(girl, {"bottom/1/bottom_hip_1", "bottom/1/bottom_back_1"}, qe::Color3B(74, 90, 168));
        colour(girl, {"shoes/1/shoes_left_1", "shoes/1/shoes_right_1"}, qe::Color3B(200, 56, 72));
        colour(girl, {"lip/lip_1"}, qe::Color3B(216, 80, 112));
        girl->setPosition(toFrame(avatar::femaleFigure().bones.front().origin));  // the root
        return girl;
    }
    // Where a figure point lands in the frame: soles 16 pixels above the bottom, centred, at the
    // data scale 0.5 the girl is read at.
    static qe::Vec2 toFrame(artkit::Point figurePoint) {
        const avatar::Figure& figure = avatar::femaleFigure();
        artkit::Point p = figure.toSkeleton(figurePoint), soles = figure.toSkeleton(artkit::Point{0, 0});
        return qe::Vec2(float(kWidth / 2.0 + p.x * 0.5), float(16 + (p.y - soles.y) * 0.5));
    }
    static void colour(ColorSkeleton* girl, std::initializer_list<const char*> attachments, qe::Color3B c) {
        for (const char* a : attachments) {
            girl->getColorMap()[a] = {c};
            girl->getSpriteDict()->removeObjectForKey(a);  // a fresh sprite in the new colour
        }
    }
    qe::Image* render(ColorSkeleton* girl, const std::string& file) {
        qe::RenderTexture* target = qe::RenderTexture::create(kWidth, kHeight);
        if (!target) return nullptr;
        target->beginWithClear(0.92f, 0.92f, 0.96f, 1);
        target->renderNode(girl);
        target->end();
        EXPECT_TRUE(target->saveToFile(dir_ + file)) << dir_ + file;
        return target->newImage();
    }

    std::string dir_;
};

const std::vector<const char*> kTopParts = {"top/2/top_chest_2",      "top/2/top_waist_2", "top/2/top_l_shoulder_2",
                                            "top/2/top_r_shoulder_2", "top/2/top_l_arm_2", "top/2/top_r_arm_2"};

}  // namespace

TEST_F(RenderedGirlTest, ADressedGirlIsDrawnAndRecolouringTheTopChangesOnlyTheTop) {
    ColorSkeleton* girl = makeGirl();
    ASSERT_NE(girl, nullptr);
    for (const char* a : kTopParts) colour(girl, {a}, qe::Color3B(240, 120, 160));
    qe::Image* pink = render(girl, "girl_pink_top.png");
    for (const char* a : kTopParts) colour(girl, {a}, qe::Color3B(60, 170, 120));
    qe::Image* green = render(girl, "girl_green_top.png");
    ASSERT_TRUE(pink && green);

    // She fills a good part of the frame, and her middle (the top) is where the pictures differ.
    int drawn = 0, changed = 0, changedOutside = 0;
    // The top's box in image rows (top down): every frame of the top's slots, placed as drawn.
    avatar::Box frames = avatar::femaleFigure().slot("top_chest")->frame;
    for (const char* slot : {"top_waist", "top_l_shoulder", "top_r_shoulder", "top_l_arm", "top_r_arm"}) {
        const avatar::Box& b = avatar::femaleFigure().slot(slot)->frame;
        frames = {std::min(frames.x0, b.x0), std::min(frames.y0, b.y0), std::max(frames.x1, b.x1),
                  std::max(frames.y1, b.y1)};
    }
    qe::Vec2 low = toFrame({frames.x0, frames.y0}), high = toFrame({frames.x1, frames.y1});
    const int x0 = int(low.x) - 1, x1 = int(high.x) + 1, y0 = kHeight - int(high.y) - 1, y1 = kHeight - int(low.y) + 1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            qe::Color4B a = pink->getPixel(x, y), b = green->getPixel(x, y);
            if (a.r < 200 || a.g < 200) ++drawn;
            bool differs = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
            if (!differs) continue;
            ++changed;
            if (x < x0 || x > x1 || y < y0 || y > y1) ++changedOutside;
        }
    }
    EXPECT_GT(drawn, kWidth * kHeight / 10);
    EXPECT_GT(changed, 2000);
    EXPECT_EQ(changedOutside, 0);
    // Recoloured, not tinted: the top's middle takes the chosen colour itself.
    qe::Vec2 chestMiddle = toFrame({0, 450});
    qe::Color4B chest = green->getPixel(kWidth / 2, kHeight - int(chestMiddle.y));
    EXPECT_LT(chest.r, chest.g);
    EXPECT_LT(chest.b, chest.g);
}
