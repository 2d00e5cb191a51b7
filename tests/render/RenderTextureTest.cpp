/*
 * Draws nodes into an off-screen texture and checks the result both on the frame and as an image
 * read back from it. The tests cover orientation, alpha conversion, the renderer state that must
 * be restored afterwards, and the step from points to pixels. Drawing is bracketed by
 * beginWithClear and end, or left to a single renderNode call.
 */
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/render/SceneFixtures.h"

using namespace qe;
using qtest::colorNear;

namespace {

class RenderTextureTest : public qtest::SceneTest {};

TEST_F(RenderTextureTest, NodesDrawnIntoItShowThroughItsSpriteTheRightWayUp) {
    RenderTexture* target = RenderTexture::create(16, 16);
    ASSERT_NE(target, nullptr);
    Sprite* picture = Sprite::create("quadrants.png");
    picture->setPosition(8, 8);
    // What an earlier frame of this process left (the frame's own target) stays as it was.
    const size_t depthBefore = Renderer::getInstance().getRenderTargetDepth();
    // beginWithClear pushes one render target and end pops it, so the depth is compared with its
    // starting value and not with zero.
    target->beginWithClear(0, 0, 0, 0);
    EXPECT_EQ(Renderer::getInstance().getRenderTargetDepth(), depthBefore + 1);
    target->renderNode(picture);
    target->end();
    EXPECT_EQ(Renderer::getInstance().getRenderTargetDepth(), depthBefore);

    // The 16 × 16 picture is centred on (32, 32) and covers 24 to 40, so 27 and 37 fall into
    // different quadrants on both axes. A flipped texture would swap red with blue and green with
    // white.
    target->setPosition(32, 32);
    beginFrame(Color4B(0, 0, 0, 255));
    target->visit(Renderer::getInstance(), AffineTransform::identity());
    endFrame();
    EXPECT_TRUE(colorNear(pixelAt(27, 37), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(37, 37), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(27, 27), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAt(37, 27), Color4B(255, 255, 255, 255)));
}

TEST_F(RenderTextureTest, ImageForSavingHasStraightAlphaTopRowFirst) {
    RenderTexture* target = RenderTexture::create(8, 8);
    LayerColor* half = LayerColor::create(Color4B(200, 100, 0, 128), 8, 4);
    half->setPosition(0, 4);  // the top half
    // No beginWithClear or end surrounds this call. The lower half, which no node covers, must
    // still read back as fully transparent.
    target->renderNode(half);
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 8);
    // Premultiplied in the texture, straight again in the image (within rounding of 8 bits).
    EXPECT_TRUE(colorNear(image->getPixel(3, 1), Color4B(200, 100, 0, 128), 2));
    // Image rows count from the top while node positions count from the bottom: row 1 lies in the
    // layer at y 4 to 7, row 6 below it.
    EXPECT_TRUE(colorNear(image->getPixel(3, 6), Color4B(0, 0, 0, 0)));

    std::string path = dir_ + "shot.png";
    ASSERT_TRUE(target->saveToFile(path));
    Image* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(path));
    // Both images hold straight alpha, so the PNG round trip must return exactly the same bytes,
    // with no tolerance.
    EXPECT_EQ(back->getData(), image->getData());
}

TEST_F(RenderTextureTest, DrawingIntoItInsideAFrameLeavesTheFrameAndItsScissorAlone) {
    RenderTexture* target = RenderTexture::create(8, 8);
    Renderer& renderer = Renderer::getInstance();
    beginFrame(Color4B(0, 0, 50, 255));
    // This clip covers the left half of the frame. It must be off while the small target is bound,
    // or it would cut that drawing too, and back on after end: the red layer then reaches x = 10
    // but not x = 40.
    renderer.pushScissor(Rect(0, 0, 32, 64));
    target->beginWithClear(1, 1, 0, 1);
    EXPECT_FALSE(renderer.isScissorEnabled());
    target->end();
    EXPECT_TRUE(renderer.isScissorEnabled());
    LayerColor* full = LayerColor::create(Color4B(255, 0, 0, 255), 64, 64);
    full->visit(renderer, AffineTransform::identity());
    renderer.popScissor();
    // Drawn after the pop, because x = 48 lies outside the clip.
    target->setPosition(48, 48);
    target->visit(renderer, AffineTransform::identity());
    endFrame();
    EXPECT_TRUE(colorNear(pixelAt(10, 10), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(40, 10), Color4B(0, 0, 50, 255)));
    EXPECT_TRUE(colorNear(pixelAt(48, 48), Color4B(255, 255, 0, 255)));
}

TEST_F(RenderTextureTest, SizeIsInPointsAndTheTextureInPixels) {
    // With a scale factor of 2, a size of 10 × 6 points needs a texture of 20 × 12 pixels, while
    // content sizes stay in points.
    Director::getInstance()->setContentScaleFactor(2);
    RenderTexture* target = RenderTexture::create(10, 6);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getContentSize(), Size(10, 6));
    EXPECT_EQ(target->getSprite()->getContentSize(), Size(10, 6));
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 20);
    EXPECT_EQ(image->getHeight(), 12);
    EXPECT_EQ(RenderTexture::create(0, 5), nullptr);
}

}  // namespace
