/*
 * Draws nine-slice sprites into a small frame and reads single pixels back to see which slice
 * landed where. A test builds a sprite, passes it to drawFrame, which clears to black, visits the
 * sprite and ends the frame, and then samples with pixelAt, whose y grows upwards. The panel
 * picture paints corners, edges and centre in different colours, so one sample tells which slice
 * covers that point. The last test takes its art from one quadrant of a larger texture instead.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/render/SceneFixtures.h"
#include "tests/support/ExpectedMessages.h"

using namespace qe;
using qtest::colorNear;

namespace {

// The first three match the colours the fixture paints into panel.png. Black is the clear colour,
// so a black sample normally means that nothing was drawn there.
const Color4B kCorner(255, 0, 0, 255), kEdge(0, 255, 0, 255), kCentre(0, 0, 255, 255), kBlack(0, 0, 0, 255);

class Scale9SpriteTest : public qtest::SceneTest {
protected:
    void drawFrame(Node* root) {
        beginFrame(kBlack);
        // With the identity as parent transform, the root's own position is its place in the
        // frame.
        root->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }
    // The panel art (corners 7 × 7, a 1-pixel centre) as the popups use it.
    Scale9Sprite* panel(const Size& size) {
        Scale9Sprite* sprite = Scale9Sprite::create("panel.png", Rect(0, 0, 15, 15), Rect(7, 7, 1, 1));
        // An ASSERT would need a void function, so this helper records the failure with EXPECT.
        EXPECT_NE(sprite, nullptr);
        // Anchored at its bottom left, the sprite starts exactly at its position, and samples read
        // as position plus offset.
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setContentSize(size);
        return sprite;
    }
};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    Scale9Sprite* sprite = panel(Size(60, 40));
    sprite->setPosition(2, 4);
    drawFrame(sprite);
    // All the slices go out in a single draw call.
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 1u);
    // Corners: 7 points from each side.
    EXPECT_TRUE(colorNear(pixelAt(2 + 3, 4 + 3), kCorner));
    // At 60 × 40 the right caps span 53 to 60 and the top caps 33 to 40, so offset (56, 36) is in
    // the top right corner.
    EXPECT_TRUE(colorNear(pixelAt(2 + 56, 4 + 36), kCorner));
    EXPECT_TRUE(colorNear(pixelAt(2 + 3, 4 + 36), kCorner));
    EXPECT_TRUE(colorNear(pixelAt(2 + 56, 4 + 3), kCorner));
    // Edges stretch along their length only, the centre both ways.
    EXPECT_TRUE(colorNear(pixelAt(2 + 30, 4 + 3), kEdge));
    EXPECT_TRUE(colorNear(pixelAt(2 + 30, 4 + 36), kEdge));
    EXPECT_TRUE(colorNear(pixelAt(2 + 3, 4 + 20), kEdge));
    EXPECT_TRUE(colorNear(pixelAt(2 + 56, 4 + 20), kEdge));
    EXPECT_TRUE(colorNear(pixelAt(2 + 30, 4 + 20), kCentre));
    // The centre spans 7 to 53 by 7 to 33; these two points lie near its opposite corners, so they
    // prove it fills that area.
    EXPECT_TRUE(colorNear(pixelAt(2 + 12, 4 + 12), kCentre));
    EXPECT_TRUE(colorNear(pixelAt(2 + 47, 4 + 27), kCentre));
    // Nothing outside its content size.
    EXPECT_TRUE(colorNear(pixelAt(1, 10), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(2 + 61, 10), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(10, 4 + 41), kBlack));
}

TEST_F(Scale9SpriteTest, ASizeBelowTheCapsShrinksTheCapsEvenly) {
    // The caps want 7 + 7 = 14 points but have 10, so each shrinks to 5: pixel 2 is in the lower
    // left corner, pixel 7 in the upper right, and 10 is the first pixel outside.
    Scale9Sprite* sprite = panel(Size(10, 10));
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(2, 2), kCorner));
    EXPECT_TRUE(colorNear(pixelAt(7, 7), kCorner));
    EXPECT_TRUE(colorNear(pixelAt(10, 10), kBlack));
    // A negative side is clamped to zero, and an empty sprite leaves the cleared frame black where
    // the last one was red.
    Scale9Sprite* nothing = panel(Size(-5, 0));
    EXPECT_EQ(nothing->getContentSize(), Size(0, 0));
    drawFrame(nothing);
    EXPECT_TRUE(colorNear(pixelAt(2, 2), kBlack));
}

TEST_F(Scale9SpriteTest, ColourAndOpacityTintEverySlice) {
    Scale9Sprite* sprite = panel(Size(40, 40));
    sprite->setColor(Color3B(255, 255, 0));
    sprite->setOpacity(128);
    drawFrame(sprite);
    // The tint multiplies each channel, then opacity scales it: red 255 × 128 / 255 = 128. The
    // blue centre meets a tint without blue and becomes 0.
    EXPECT_TRUE(colorNear(pixelAt(3, 3), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(20, 3), Color4B(0, 128, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B(0, 0, 0, 255)));
}

TEST_F(Scale9SpriteTest, SourceRectangleAndFramesPickPartOfATexture) {
    // The quadrants picture's top right quadrant (green), with the default centre third.
    Texture2D* texture = TextureCache::getInstance().addImage("quadrants.png");
    // Frame rectangles count y from the top of the picture, so (8, 0) starts the top right
    // quadrant.
    SpriteFrameCache::getInstance().addSpriteFramesWithTexture(texture, {{"green", Rect(8, 0, 8, 8)}});
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("green");
    ASSERT_NE(sprite, nullptr);
    // The size comes from the 8 × 8 frame, not from the 16 × 16 texture, while the image file is
    // still that of the whole texture.
    EXPECT_EQ(sprite->getOriginalSize(), Size(8, 8));
    EXPECT_EQ(sprite->getImageFile(), "quadrants.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setContentSize(Size(64, 64));
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(1, 1), kEdge));
    // Green at both ends and in the middle shows that no neighbouring quadrant leaks into a slice.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), kEdge));
    EXPECT_TRUE(colorNear(pixelAt(62, 62), kEdge));
    {
        qtest::ExpectEngineError missing("no image file \"absent.png\"");
        EXPECT_EQ(Scale9Sprite::create("absent.png"), nullptr);
    }
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("absent"), nullptr);
}

}  // namespace
