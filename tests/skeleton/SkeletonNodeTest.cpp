/*
 * Renders a three-slot skeleton into a small GL frame and reads pixels back to check draw order,
 * opacity, placement and missing pictures. The fixture puts a red picture in the texture cache
 * under the page name the atlas text uses, then reads the atlas and the JSON into data_, from
 * which tests build their nodes. Slots a and b find their regions on that page; s has none there
 * and reaches the sprite hooks, which SpriteTestNode overrides with a flat green quad. Tests draw
 * a frame before they read pixels, while the bounds are checked without drawing.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/skeleton/SkeletonFixtures.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

using namespace qe;

namespace {

// One 32 × 16 page, all red; regions a and b both on it.
const char* kPageAtlas =
    "\nnode_test_page.png\nsize: 32,16\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "a\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
    "b\n  rotate: false\n  xy: 16, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";

// Slots A (atlas), S (sprite) and B (the same atlas page) side by side along y = 32:
// A covers x 4–20, S x 16–40, B x 32–48, so S overlaps both neighbours.
const char* kRowSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "A", "bone": "root", "attachment": "a"},
            {"name": "S", "bone": "root", "attachment": "s"},
            {"name": "B", "bone": "root", "attachment": "b"}],
  "skins": {"default": {
    "A": {"a": {"x": 12, "y": 32, "width": 16, "height": 16}},
    "S": {"s": {"x": 28, "y": 32, "width": 24, "height": 16}},
    "B": {"b": {"x": 40, "y": 32, "width": 16, "height": 16}}}},
  "animations": {"lift": {"bones": {"root": {"translate": [{"time": 0, "y": 0}, {"time": 1, "y": -16}]}}}}
})";

// Draws each sprite attachment as an untextured green quad on its computed quad, and records
// the order in which the hooks were called.
class SpriteTestNode : public SkeletonNode {
public:
    // The node belongs to the autorelease pool, so tests hold the pointer without releasing it.
    static SpriteTestNode* create(SkeletonData* data) {
        auto* node = new SpriteTestNode();
        node->initWithData(data);
        node->autorelease();
        return node;
    }
    bool giveSprites = true;
    // Grows across frames and is never cleared, so two frames leave two sets of entries.
    std::string calls;

protected:
    // Null tells the node to skip the slot, and drawSpriteAttachment is then not called. Otherwise
    // the returned object only has to be non-null here, because the drawing hook ignores it and
    // reads quad_. One stored quad is enough while the skeleton has a single sprite slot; a second
    // prepare before the draw would overwrite it.
    Ref* prepareSpriteAttachment(const Slot& slot, const RegionAttachment&, const Quad& quad) override {
        calls += "prepare " + slot.getData().name + ";";
        if (!giveSprites) return nullptr;
        quad_ = quad;
        return this;
    }
    void drawSpriteAttachment(Ref*, Renderer& renderer, const AffineTransform& nodeToWorld) override {
        calls += "draw;";
        // Works on a copy, so quad_ keeps its untransformed corners. The corners go through
        // nodeToWorld here, which leaves drawQuads with final positions.
        Quad quad = quad_;
        for (V2F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            Vec2 p = nodeToWorld.apply(Vec2(v->x, v->y));
            v->x = p.x;
            v->y = p.y;
            v->color = Color4B(0, 255, 0, 255);
        }
        renderer.drawQuads(&quad, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    }

private:
    Quad quad_;
};

class SkeletonNodeTest : public qtest::GLTest {
protected:
    void SetUp() override {
        qtest::GLTest::SetUp();
        MessageBox::clearLog();
        Image* red = Image::createWithRawData(std::vector<uint8_t>(32 * 16 * 4, 0), 32, 16);
        // Four bytes per pixel, all zero at first: setting bytes 0 and 3 gives opaque red. With
        // alpha left at 0 the page would not count as opaque.
        for (size_t i = 0; i < red->getData().size(); i += 4) {
            red->getData()[i] = 255;
            red->getData()[i + 3] = 255;
        }
        // The key has to equal the page name in kPageAtlas, or the node would look for an image
        // file instead.
        TextureCache::getInstance().addImage(red, "node_test_page.png");
        Atlas* atlas = Atlas::createWithData(kPageAtlas, "", nullptr);
        ASSERT_NE(atlas, nullptr);
        SpriteFallbackLoader loader(atlas);
        SkeletonJson reader(loader);
        data_ = reader.readSkeletonData(kRowSkeleton);
        ASSERT_NE(data_, nullptr) << reader.getError();
        // data_ has to outlive the autorelease pool, and TearDown gives this reference back. When
        // an assertion above fails, the test body is skipped but TearDown still runs, with data_
        // null.
        data_->retain();
    }
    void TearDown() override {
        releaseAndNull(data_);
        // The cache is a singleton, so the entry would otherwise remain for the next test.
        TextureCache::getInstance().removeTextureForKey("node_test_page.png");
        qtest::GLTest::TearDown();
    }
    // Visits with the identity transform, so a node at the origin has its skeleton units fall on
    // the pixels that pixelAt reads.
    void drawFrame(SkeletonNode* node) {
        beginFrame();
        node->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }

    SkeletonData* data_ = nullptr;
};

// kBlack is what a pixel shows where nothing was drawn.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// The sampled columns tell the layers apart: x 8 lies in A alone, 18 in A and S, 36 in S and B, 44
// in B alone. If B kept its own place after S, 36 would be red. Two atlas quads in one batch
// confirm the grouping.
TEST_F(SkeletonNodeTest, PageQuadsGoTogetherWhereThePageFirstAppearsAndSpritesWhereTheirsDoes) {
    SpriteTestNode* node = SpriteTestNode::create(data_);
    drawFrame(node);
    EXPECT_EQ(node->calls, "prepare S;draw;");
    // A and B come out together at A's place, so S, drawn after them, covers B too.
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 32), kRed));
    EXPECT_TRUE(qtest::colorNear(pixelAt(18, 32), kGreen));
    EXPECT_TRUE(qtest::colorNear(pixelAt(36, 32), kGreen));
    EXPECT_TRUE(qtest::colorNear(pixelAt(44, 32), kRed));
    EXPECT_EQ(node->getLastDrawStats().pageBatches, 1u);
    EXPECT_EQ(node->getLastDrawStats().atlasQuads, 2u);
    EXPECT_EQ(node->getLastDrawStats().sprites, 1u);
}

// x 24 is covered by S alone, so it shows the background, while 36 falls back to B's red.
TEST_F(SkeletonNodeTest, ASpriteSlotWithoutSpriteStaysEmptyAndTheRestIsDrawn) {
    SpriteTestNode* node = SpriteTestNode::create(data_);
    node->giveSprites = false;
    drawFrame(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 32), kRed));
    EXPECT_TRUE(qtest::colorNear(pixelAt(24, 32), kBlack));
    EXPECT_TRUE(qtest::colorNear(pixelAt(36, 32), kRed));
    // Asked again the next frame.
    drawFrame(node);
    EXPECT_EQ(node->calls, "prepare S;prepare S;");
}

// Colours are premultiplied, so opacity 128 scales red, green and blue along with alpha: white
// becomes 128 in all four channels. The red page then gives 255 × 128 / 255 = 128 over opaque
// black, and the frame's alpha stays 255.
TEST_F(SkeletonNodeTest, OpacityScalesTheColourOfEveryQuad) {
    SkeletonNode* node = SkeletonNode::createWithData(data_);
    node->setOpacity(128);
    drawFrame(node);
    Skeleton* skeleton = node->getSkeleton();
    EXPECT_NEAR(skeleton->color.r * 255, 128, 1e-3);
    EXPECT_NEAR(skeleton->color.a * 255, 128, 1e-3);
    Slot& a = *skeleton->findSlot("A");
    Quad quad = node->computeQuad(a, static_cast<const RegionAttachment&>(*a.getAttachment()));
    EXPECT_EQ(quad.tl.color, Color4B(128, 128, 128, 128));
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 32), Color4B(128, 0, 0, 255)));
}

TEST_F(SkeletonNodeTest, UpdatePosesTheSkeletonAndTheNodeTransformPlacesIt) {
    SkeletonNode* node = SkeletonNode::createWithData(data_);
    ASSERT_NE(node->setAnimation(0, "lift", false), nullptr);
    EXPECT_EQ(node->getAnimationName(), "lift");
    EXPECT_FALSE(node->isAnimationComplete());
    // "lift" lasts one second, so this lands exactly on its end, which already counts as complete
    // for an animation that does not loop.
    node->update(1);
    EXPECT_TRUE(node->isAnimationComplete());
    node->setPosition(0, 8);
    drawFrame(node);
    // Lifted by −16 and placed 8 up: the row now runs along y = 24.
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 24), kRed));
    // y 38 lay inside the row at its setup place, 24–40, and is outside it now that the row covers
    // 16–32.
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 38), kBlack));

    // At time scale 0 the five seconds add no animation time, so the row must stay where it was.
    node->setTimeScale(0);
    node->update(5);
    drawFrame(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 24), kRed));
    // Track 1 was never given an animation: its name is empty and it counts as complete.
    EXPECT_EQ(node->getAnimationName(1), "");
    EXPECT_TRUE(node->isAnimationComplete(1));
}

// The atlas was read in SetUp while the picture was still cached, so the loss only shows once a
// node needs the page. Two frames are drawn to prove that the second does not report again. S does
// not use the page, so x 36 turns green, with B missing beneath it.
TEST_F(SkeletonNodeTest, AMissingPagePictureIsReportedOnceAndItsSlotsStayEmpty) {
    TextureCache::getInstance().removeTextureForKey("node_test_page.png");
    qtest::ExpectEngineError missing("no image file \"node_test_page.png\"");
    qtest::ExpectEngineAssertion reported("the atlas page \"node_test_page.png\" cannot be loaded");
    SpriteTestNode* node = SpriteTestNode::create(data_);
    drawFrame(node);
    drawFrame(node);
    EXPECT_EQ(MessageBox::log().size(), 1u);
    EXPECT_EQ(reported.count(), 1);
    EXPECT_TRUE(qtest::colorNear(pixelAt(8, 32), kBlack));
    EXPECT_TRUE(qtest::colorNear(pixelAt(36, 32), kGreen));
}

// The atlas is read before the skeleton: with both paths missing, the error names the atlas. The
// second call needs a readable atlas on disk to get as far as the missing skeleton.
TEST_F(SkeletonNodeTest, CreateWithFileReportsWhyNothingWasMade) {
    std::string error;
    EXPECT_EQ(SkeletonNode::createWithFile("/nonexistent/skeleton.json", "/nonexistent/body.txt", 1, &error), nullptr);
    EXPECT_NE(error.find("cannot read atlas file"), std::string::npos) << error;
    std::string directory = qtest::freshTestDirectory("skeleton_node");
    std::string atlasPath = directory + "/body.txt";
    FILE* file = fopen(atlasPath.c_str(), "w");
    ASSERT_NE(file, nullptr);
    fputs(kPageAtlas, file);
    fclose(file);
    EXPECT_EQ(SkeletonNode::createWithFile(directory + "/missing.json", atlasPath, 1, &error), nullptr);
    EXPECT_NE(error.find("cannot read skeleton file"), std::string::npos) << error;
}

}  // namespace

// The bounds are the union of the rectangles of slots that hold an attachment. All three span x 4
// to 48, hence width 44; without A they start at S's left edge, 16, and are 32 wide. Half a second
// of "lift" lowers y from 24 to 16. With nothing shown the result is a zero rectangle, not an
// inverted or infinite one.
TEST_F(SkeletonNodeTest, AttachmentBoundsCoverTheShownSlotsInTheCurrentPose) {
    struct Case {
        const char* what;
        std::vector<const char*> emptied;
        float liftSeconds;  // time into "lift", which moves the root 16 down over one second
        Rect expected;
    };
    const Case cases[] = {
        {"every slot", {}, 0, Rect(4, 24, 44, 16)},
        {"the left slot emptied", {"A"}, 0, Rect(16, 24, 32, 16)},
        {"only the sprite slot", {"A", "B"}, 0, Rect(16, 24, 24, 16)},
        {"lifted halfway", {}, 0.5f, Rect(4, 16, 44, 16)},
        {"nothing shown", {"A", "S", "B"}, 0, Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteTestNode* node = SpriteTestNode::create(data_);
        // An empty attachment name clears the slot and counts as success.
        for (const char* slot : c.emptied) ASSERT_TRUE(node->setAttachment(slot, "")) << slot;
        if (c.liftSeconds > 0) {
            ASSERT_NE(node->setAnimation(0, "lift", false), nullptr);
            node->update(c.liftSeconds);
        }
        Rect got = node->getAttachmentBounds();
        EXPECT_NEAR(got.origin.x, c.expected.origin.x, 0.01);
        EXPECT_NEAR(got.origin.y, c.expected.origin.y, 0.5);
        EXPECT_NEAR(got.size.width, c.expected.size.width, 0.01);
        EXPECT_NEAR(got.size.height, c.expected.size.height, 0.01);
    }
}
