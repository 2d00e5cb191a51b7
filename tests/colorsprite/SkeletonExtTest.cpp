/*
 * Draws small skeletons into a test frame and checks the pixels, the sprites behind them and the
 * number of draw calls. The skeleton mixes two regions of an atlas page with two pictures that the
 * atlas lacks; those are loaded from files under the sprite prefix when a frame is drawn and are
 * then kept in the node's sprite dictionary under the attachment name. Several tests need two
 * frames, because the first one makes the sprites and the next one draws them from a packed
 * texture. Removing a dictionary entry makes the next frame build that sprite anew.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/ColorSprite/ColorSkeleton.h"
#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "Classes/ColorSprite/SpriteQuad.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"
#include "tests/support/IndexedPng.h"

using namespace qe;

namespace {

// One page of 32 by 16 pixels, split into region a on the left and region b on the right. The
// attachments s and top/1/top_chest are left out on purpose, so they have to come from picture
// files.
const char* kAtlas =
    "\nbody.png\nsize: 32,16\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "a\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
    "b\n  rotate: false\n  xy: 16, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";

// Along y = 32: A (atlas) x 4–20, S (sprite "s") x 16–40, B (atlas) x 32–48. Along y = 12: the
// coloured top, x 8–24.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "A", "bone": "root", "attachment": "a"},
            {"name": "S", "bone": "root", "attachment": "s"},
            {"name": "B", "bone": "root", "attachment": "b"},
            {"name": "top_chest", "bone": "root", "attachment": "top/1/top_chest"}],
  "skins": {"default": {
    "A": {"a": {"x": 12, "y": 32, "width": 16, "height": 16}},
    "S": {"s": {"x": 28, "y": 32, "width": 24, "height": 16}},
    "B": {"b": {"x": 40, "y": 32, "width": 16, "height": 16}},
    "top_chest": {"top/1/top_chest": {"x": 16, "y": 12, "width": 16, "height": 8}}}},
  "animations": {"lift": {"bones": {"root": {"translate": [{"time": 0, "y": 0}, {"time": 1, "y": -16}]}}}}
})";

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// Gives each test a directory with the skeleton, the atlas text, the page picture and the two
// sprite pictures. Tests may overwrite or delete these files before the first frame, since the
// sprite pictures are read only when drawn.
class SkeletonExtTest : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The tests reuse the same file names with different pictures, so a texture kept from an
        // earlier test could hide the new file.
        TextureCache::getInstance().removeAllTextures();
        MessageBox::clearLog();
        dir_ = qtest::freshTestDirectory("skeleton_ext");
        write("skeleton.json", kSkeleton);
        write("body.txt", kAtlas);
        std::filesystem::create_directories(dir_ + "spine");
        qtest::writeSolidPNG(dir_ + "body.png", 32, 16, kRed);
        qtest::writeSolidPNG(dir_ + "spine/s.png", 4, 4, kGreen);
        // A grey-palette item picture, as every item of the game is drawn.
        testsupport::IndexedPng top;
        top.width = top.height = 4;
        top.palette = {Color3B(128, 128, 128)};
        top.indices.assign(16, 0);
        ASSERT_TRUE(testsupport::writeBytes(dir_ + "spine/top/1/top_chest.png", testsupport::encodeIndexedPng(top)));
    }
    void TearDown() override {
        // One test sets the factor to 2. Restoring it here works even when a failed assertion ends
        // that test early.
        Director::getInstance()->setContentScaleFactor(1);
        TextureCache::getInstance().removeAllTextures();
        GLTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(testsupport::writeBytes(dir_ + name, std::vector<uint8_t>(text.begin(), text.end())));
    }
    // Creates either kind of node from the standard files, or answers null if that fails. The
    // prefix has to be set before the first frame, which is when the sprite pictures are looked
    // up.
    template <class Node>
    Node* make() {
        Node* node = Node::createWithFile(dir_ + "skeleton.json", dir_ + "body.txt", 1);
        if (node) node->setSpriteFilePathPrefix(dir_ + "spine/");
        return node;
    }
    // Draws one complete frame with the node at the origin. The pixel checks and the draw call
    // count that follow refer to this frame.
    void drawFrame(SkeletonExt* node) {
        beginFrame();
        node->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }
    // Counts only the assertion boxes logged since the last clearLog; the comparison adds 1 or 0
    // for each entry.
    static int assertBoxes() {
        int count = 0;
        for (const auto& entry : MessageBox::log()) count += entry.title == "Assert error";
        return count;
    }

    std::string dir_;
};

TEST_F(SkeletonExtTest, UnreadableFilesGiveAnAssertionAndNoNode) {
    write("unknown_bone.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nope"}]})");
    // The first 200 characters end in the middle of the slot list, so the JSON is never closed.
    write("truncated.json", std::string(kSkeleton).substr(0, 200));
    write("not_json.json", "skeleton");
    // The region starts at x 30 and is 16 wide, so it would end at 46 on a page only 32 wide.
    write("broken.txt", "body.png\nsize: 32,16\na\n  xy: 30, 0\n  size: 16, 16\n");
    struct Case {
        const char* skeleton;
        const char* atlas;
    };
    for (Case c : {Case{"skeleton.json", "missing.txt"}, Case{"skeleton.json", "broken.txt"},
                   Case{"missing.json", "body.txt"}, Case{"unknown_bone.json", "body.txt"},
                   Case{"truncated.json", "body.txt"}, Case{"not_json.json", "body.txt"}}) {
        SCOPED_TRACE(std::string(c.skeleton) + " with " + c.atlas);
        // Cleared for each pair of files, so that the count of 1 below belongs to this pair alone.
        MessageBox::clearLog();
        qtest::ExpectMessageBox reported("Assert error", "function:createSkeletonData ", 1);
        EXPECT_EQ(SkeletonExt::createWithFile(dir_ + c.skeleton, dir_ + c.atlas, 1), nullptr);
        EXPECT_EQ(assertBoxes(), 1);
    }
}

// Slot order is A, S, B, yet S ends up on top of both. It covers x 16–40, so it hides A at 18 and
// B at 36, while 8 and 44 lie outside it and show the page's red.
TEST_F(SkeletonExtTest, AtlasQuadsTogetherThenTheSpriteAtItsOwnPlace) {
    SkeletonExt* node = make<SkeletonExt>();
    ASSERT_NE(node, nullptr);
    drawFrame(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 32), kRed));
    EXPECT_TRUE(qtest::colorNear(pixelAt(18, 32), kGreen));
    EXPECT_TRUE(qtest::colorNear(pixelAt(36, 32), kGreen));  // S was drawn after B
    EXPECT_TRUE(qtest::colorNear(pixelAt(44, 32), kRed));
    EXPECT_NE(as<SpriteQuad>(node->getSpriteDict()->objectForKey("s")), nullptr);
    EXPECT_EQ(assertBoxes(), 0);
}

TEST_F(SkeletonExtTest, AMissingPictureIsReportedOnceLeavesItsSlotEmptyAndIsLookedUpAgain) {
    std::filesystem::remove(dir_ + "spine/s.png");
    SkeletonExt* node = make<SkeletonExt>();
    ASSERT_NE(node, nullptr);
    {
        // The block limits both expectations to these three frames. The missing file may be
        // reported once and no more, however often the slot is drawn.
        qtest::ExpectEngineError missing("spine/s.png");
        qtest::ExpectMessageBox reported("Assert error", "function:reportMissingPicture ", 1);
        for (int frame = 0; frame < 3; ++frame) drawFrame(node);
    }
    EXPECT_EQ(assertBoxes(), 1);
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 32), kRed));
    // Only S covers x 24, so the background shows there. At 36 the red of B is no longer hidden.
    EXPECT_TRUE(qtest::colorNear(pixelAt(24, 32), kBlack));
    EXPECT_TRUE(qtest::colorNear(pixelAt(36, 32), kRed));

    // The failed lookup must not be remembered: once the file exists, the next frame shows it
    // without any call on the node.
    qtest::writeSolidPNG(dir_ + "spine/s.png", 4, 4, kGreen);
    drawFrame(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(24, 32), kGreen));
}

TEST_F(SkeletonExtTest, AnEmptyAttachmentNameClearsTheSlotLikeUnset) {
    SkeletonExt* node = make<SkeletonExt>();
    ASSERT_NE(node, nullptr);
    Skeleton* skeleton = node->getSkeleton();
    node->setAttachmentByName("A", "");
    node->unsetAttachmentByName("B");
    EXPECT_EQ(skeleton->findSlot("A")->getAttachment(), nullptr);
    EXPECT_EQ(skeleton->findSlot("B")->getAttachment(), nullptr);
    drawFrame(node);
    // The points 8 and 44 are covered by A and B alone, as S ends at 40, so an emptied slot leaves
    // them black.
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 32), kBlack));
    EXPECT_TRUE(qtest::colorNear(pixelAt(44, 32), kBlack));
    // Clearing a slot leaves the attachment in the skin, so it can be put back by name.
    node->setAttachmentByName("A", "a");
    EXPECT_NE(skeleton->findSlot("A")->getAttachment(), nullptr);
}

TEST_F(SkeletonExtTest, OpacityAndTheSpritesOwnColourTintItsQuad) {
    SkeletonExt* node = make<SkeletonExt>();
    ASSERT_NE(node, nullptr);
    node->setOpacity(128);
    drawFrame(node);
    // Opacity scales the colour channels as well as alpha, as premultiplied blending needs. The
    // tolerance allows for rounding in the float colour.
    EXPECT_NEAR(node->getSkeleton()->color.r * 255, 128, 1e-3);
    EXPECT_NEAR(node->getSkeleton()->color.a * 255, 128, 1e-3);
    // Premultiplied green at half opacity over black.
    EXPECT_TRUE(qtest::colorNear(pixelAt(24, 32), Color4B(0, 128, 0, 255)));

    node->setOpacity(255);
    // The sprite exists in the dictionary only because a frame was drawn before. Its own colour
    // multiplies the picture: green 255 times 102 / 255 gives 102.
    as<Sprite>(node->getSpriteDict()->objectForKey("s"))->setColor(Color3B(255, 102, 255));
    drawFrame(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(24, 32), Color4B(0, 102, 0, 255)));
}

TEST_F(SkeletonExtTest, WhilePausedTheSkeletonKeepsItsPose) {
    SkeletonExt* node = make<SkeletonExt>();
    ASSERT_NE(node, nullptr);
    // The animation moves the root from y 0 to y -16 within one second, so a single update of 1
    // shows whether time has passed. While paused the bone stays at 0; afterwards the same step
    // reaches the end, and the animation counts as complete.
    node->setAnimation(0, "lift", false);
    node->setPaused(true);
    node->update(1);
    EXPECT_FLOAT_EQ(node->getSkeleton()->findBone("root")->worldY, 0);
    node->setPaused(false);
    node->update(1);
    EXPECT_FLOAT_EQ(node->getSkeleton()->findBone("root")->worldY, -16);
    EXPECT_TRUE(node->isAnimationComplete());
    EXPECT_EQ(node->getAnimationName(), "lift");
}

TEST_F(SkeletonExtTest, ScalesAreGivenAndAnsweredInDesignTerms) {
    Director::getInstance()->setContentScaleFactor(2);
    SkeletonExt* node = make<SkeletonExt>();
    ASSERT_NE(node, nullptr);
    // With a factor of 2, setScale stores 0.9 / 2 = 0.45 in the node and getScale multiplies it
    // back to 0.9.
    node->setScale(0.9f);
    EXPECT_FLOAT_EQ(node->getScale(), 0.9f);
    // The cast reaches the base class's own methods, which answer the stored value without the
    // factor.
    EXPECT_FLOAT_EQ(static_cast<Node*>(node)->getScaleX(), 0.45f);
    // Unlike setScale, setScaleY stores the value as given: the node holds 3, and getScaleY
    // answers 3 * 2 = 6.
    node->setScaleY(3);
    EXPECT_FLOAT_EQ(static_cast<Node*>(node)->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 6);
}

TEST_F(SkeletonExtTest, ColourMapEntriesGiveRecolouredSpritesAndOnlyTheirPixelsChange) {
    ColorSkeleton* node = make<ColorSkeleton>();
    ASSERT_NE(node, nullptr);
    drawFrame(node);
    // Without an entry in the colour map even a ColorSkeleton makes a plain SpriteQuad.
    EXPECT_NE(as<SpriteQuad>(node->getSpriteDict()->objectForKey("top/1/top_chest")), nullptr);

    // Draws the top in the given colour and answers the frame, which the caller has to release.
    // The dictionary entry is removed because a sprite already made would be used again in its old
    // colour. The frame is retained because the next one replaces lastFrame_.
    auto frameWith = [&](const Color3B& colour) {
        node->getColorMap()["top/1/top_chest"] = ColorList{colour};
        node->getSpriteDict()->removeObjectForKey("top/1/top_chest");
        drawFrame(node);
        EXPECT_NE(as<ColorSpriteExt>(node->getSpriteDict()->objectForKey("top/1/top_chest")), nullptr);
        Image* frame = lastFrame_;
        frame->retain();
        return frame;
    };
    Image* red = frameWith(Color3B(255, 0, 0));
    Image* blue = frameWith(Color3B(0, 0, 255));
    // Images count rows from the top while the skeleton's y runs upwards, so in a frame 64 pixels
    // high y 12 is row 63 - 12 = 51.
    EXPECT_GT(red->getPixel(16, 63 - 12).r, 200);
    EXPECT_GT(blue->getPixel(16, 63 - 12).b, 200);
    int differing = 0;
    for (int y = 0; y < red->getHeight(); ++y) {
        for (int x = 0; x < red->getWidth(); ++x) {
            if (red->getPixel(x, y) == blue->getPixel(x, y)) continue;
            ++differing;
            int fromBottom = red->getHeight() - 1 - y;
            // The top is centred at 16, 12 and measures 16 by 8, so it covers x 8–24 and y 8–16.
            // No pixel outside this box may differ between the two colours.
            EXPECT_TRUE(x >= 8 && x < 24 && fromBottom >= 8 && fromBottom < 16) << x << ", " << fromBottom;
        }
    }
    // Together with the check in the loop, this proves that each pixel of the box changed: 16 * 8
    // = 128.
    EXPECT_EQ(differing, 16 * 8);
    red->release();
    blue->release();
}

// The frame that makes the sprites draws each from its own texture; from the next one they come
// from one packed texture, in fewer calls, and the frame must not change. The sprite's picture has
// a different colour in each column, so a texture coordinate put in the wrong place shows.
TEST_F(SkeletonExtTest, SpritePicturesArePackedIntoOneTextureAndDrawTheSame) {
    testsupport::IndexedPng columns;
    columns.width = columns.height = 4;
    columns.palette = {Color3B(255, 0, 0), Color3B(0, 255, 0), Color3B(0, 0, 255), Color3B(255, 255, 255)};
    // The pixel index modulo the width is the column, so column i shows palette entry i. Stretched
    // to 24 pixels, each column is 6 wide on screen.
    for (int i = 0; i < 16; ++i) columns.indices.push_back(uint8_t(i % 4));
    ASSERT_TRUE(testsupport::writeBytes(dir_ + "spine/s.png", testsupport::encodeIndexedPng(columns)));
    // The page's two regions in two colours: a quad stretched past its own region shows.
    testsupport::IndexedPng page;
    page.width = 32;
    page.height = 16;
    page.palette = {Color3B(255, 0, 0), Color3B(0, 255, 0)};
    // Within a row of 32 pixels the first 16 use entry 0, red, and the rest entry 1, green, which
    // matches regions a and b.
    for (int i = 0; i < 32 * 16; ++i) page.indices.push_back(uint8_t(i % 32 >= 16));
    ASSERT_TRUE(testsupport::writeBytes(dir_ + "body.png", testsupport::encodeIndexedPng(page)));
    ColorSkeleton* node = make<ColorSkeleton>();
    ASSERT_NE(node, nullptr);
    node->getColorMap()["top/1/top_chest"] = ColorList{Color3B(0, 0, 255)};

    drawFrame(node);
    // Read before the next frame is drawn, as the counter holds only the latest one. The frame
    // itself is retained for the same reason and released at the end of the test.
    const unsigned apartCalls = Renderer::getInstance().getDrawCallsLastFrame();
    Image* apart = lastFrame_;
    apart->retain();
    drawFrame(node);
    const unsigned packedCalls = Renderer::getInstance().getDrawCallsLastFrame();

    // Only find's answer matters here; the placement it fills in is not looked at.
    SpriteAtlas::Placement box;
    auto* s = as<Sprite>(node->getSpriteDict()->objectForKey("s"));
    auto* top = as<Sprite>(node->getSpriteDict()->objectForKey("top/1/top_chest"));
    ASSERT_TRUE(s && top && node->getSpriteAtlas());
    EXPECT_TRUE(node->getSpriteAtlas()->find(s->getTexture(), box));
    EXPECT_TRUE(node->getSpriteAtlas()->find(top->getTexture(), box));
    // Apart: the atlas page (A and B together), then S and the top from one texture. Packed, the
    // page's picture is in the same texture as theirs: one call.
    EXPECT_EQ(apartCalls, 3u);
    EXPECT_EQ(packedCalls, 1u);
    // Compares the packed frame with the retained one pixel by pixel and stops at the first
    // difference.
    for (int y = 0; y < apart->getHeight(); ++y)
        for (int x = 0; x < apart->getWidth(); ++x)
            ASSERT_TRUE(qtest::colorNear(lastFrame_->getPixel(x, y), apart->getPixel(x, y))) << x << ", " << y;
    EXPECT_TRUE(qtest::colorNear(apart->getPixel(17, 63 - 32), kRed)) << "the picture's first column";
    EXPECT_TRUE(qtest::colorNear(apart->getPixel(8, 63 - 32), kRed)) << "region a";
    EXPECT_TRUE(qtest::colorNear(apart->getPixel(44, 63 - 32), kGreen)) << "region b";
    // Without S, the gap between A and B stays empty: each region's quad keeps to its region.
    node->unsetAttachmentByName("S");
    drawFrame(node);
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 1u);
    EXPECT_TRUE(qtest::colorNear(lastFrame_->getPixel(8, 63 - 32), kRed));
    // A ends at x 20 and B starts at 32, so 26 lies in the gap that S used to cover.
    EXPECT_TRUE(qtest::colorNear(lastFrame_->getPixel(26, 63 - 32), kBlack));
    EXPECT_TRUE(qtest::colorNear(lastFrame_->getPixel(44, 63 - 32), kGreen));
    node->setAttachmentByName("S", "s");

    // A new colour is a new picture: packed again from the next frame, the old one let go.
    node->getColorMap()["top/1/top_chest"] = ColorList{Color3B(255, 0, 0)};
    // The first of the two frames below makes the red sprite, the second draws it after packing.
    // The pointer `top` is fetched again because the sprite it named has been taken out of the
    // dictionary.
    node->getSpriteDict()->removeObjectForKey("top/1/top_chest");
    drawFrame(node);
    drawFrame(node);
    top = as<Sprite>(node->getSpriteDict()->objectForKey("top/1/top_chest"));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(node->getSpriteAtlas()->find(top->getTexture(), box));
    EXPECT_GT(lastFrame_->getPixel(16, 63 - 12).r, 200);
    apart->release();
}

// A big atlas page stays a batch of its own: packing it would only copy it whole.
TEST_F(SkeletonExtTest, ABigAtlasPageIsNotCopiedIntoThePacking) {
    std::string big = kAtlas;
    // The 20 characters replaced are exactly the page name, the line break and the size line up to
    // 32,16. The regions keep their coordinates, which fit easily within 300 by 300.
    big.replace(big.find("body.png\nsize: 32,16"), 20, "big.png\nsize: 300,300");
    write("big.txt", big);
    qtest::writeSolidPNG(dir_ + "big.png", 300, 300, kRed);
    // Built by hand because make always uses body.txt, so the sprite prefix has to be set here as
    // well.
    SkeletonExt* node = SkeletonExt::createWithFile(dir_ + "skeleton.json", dir_ + "big.txt", 1);
    ASSERT_NE(node, nullptr);
    node->setSpriteFilePathPrefix(dir_ + "spine/");
    // The first frame makes the sprites and the second can use their packing; the draw calls below
    // are those of the second.
    drawFrame(node);
    drawFrame(node);
    ASSERT_NE(node->getSpriteAtlas(), nullptr);
    SpriteAtlas::Placement box;
    auto* s = as<Sprite>(node->getSpriteDict()->objectForKey("s"));
    ASSERT_NE(s, nullptr);
    // The page being too big does not prevent packing for the sprites: s must still be found
    // there.
    EXPECT_TRUE(node->getSpriteAtlas()->find(s->getTexture(), box));
    // The page (A and B), then the sprites from their packing.
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 2u);
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 32), kRed));
    EXPECT_TRUE(qtest::colorNear(pixelAt(44, 32), kRed));
}

// Figures wearing the same pictures sample one packed texture; one whose colour changes gets a
// packing of her own, and the others keep drawing from theirs.
TEST_F(SkeletonExtTest, FiguresShowingTheSamePicturesShareOnePacking) {
    ColorSkeleton* first = make<ColorSkeleton>();
    ColorSkeleton* second = make<ColorSkeleton>();
    ASSERT_TRUE(first && second);
    for (ColorSkeleton* node : {first, second}) node->getColorMap()["top/1/top_chest"] = ColorList{Color3B(0, 0, 255)};
    // Draws both figures in one frame and at the same place, so the second covers the first and
    // the call count is for the two together.
    auto drawBoth = [&] {
        beginFrame();
        for (ColorSkeleton* node : {first, second}) node->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    };
    drawBoth();
    drawBoth();
    ASSERT_TRUE(first->getSpriteAtlas() && second->getSpriteAtlas());
    // Compares pointers: both nodes must hold the very same packing, not two with equal contents.
    EXPECT_EQ(first->getSpriteAtlas(), second->getSpriteAtlas());
    // Everything both draw is in one texture: one call for the two.
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 1u);

    second->getColorMap()["top/1/top_chest"] = ColorList{Color3B(255, 0, 0)};
    // Only the second figure's sprite is dropped, so the first one has no reason to pack again.
    second->getSpriteDict()->removeObjectForKey("top/1/top_chest");
    drawBoth();
    drawBoth();
    ASSERT_TRUE(first->getSpriteAtlas() && second->getSpriteAtlas());
    EXPECT_NE(first->getSpriteAtlas(), second->getSpriteAtlas());
    SpriteAtlas::Placement box;
    auto* blueTop = as<Sprite>(first->getSpriteDict()->objectForKey("top/1/top_chest"));
    auto* redTop = as<Sprite>(second->getSpriteDict()->objectForKey("top/1/top_chest"));
    ASSERT_TRUE(blueTop && redTop);
    EXPECT_TRUE(first->getSpriteAtlas()->find(blueTop->getTexture(), box));
    // The first figure's packing must not have taken in the red picture, which would mean that the
    // change had reached her too.
    EXPECT_FALSE(first->getSpriteAtlas()->find(redTop->getTexture(), box));
    EXPECT_TRUE(second->getSpriteAtlas()->find(redTop->getTexture(), box));
    // The second figure was drawn last, over the first: its top is red.
    EXPECT_GT(lastFrame_->getPixel(16, 63 - 12).r, 200);
    // Blue was this top's colour before, so a low value rules out that the old picture or the
    // first figure's top is showing.
    EXPECT_LT(lastFrame_->getPixel(16, 63 - 12).b, 50);
}

}  // namespace
