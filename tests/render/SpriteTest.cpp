/*
 * Draws sprites through the renderer and compares pixels, draw call counts and sizes with
 * worked-out values. Most tests follow one path: create a sprite from a file, texture or frame,
 * place it, call drawFrame, then sample the finished frame. Positions count from the bottom left
 * of the frame, while texture rectangles count from the top left of the picture. Textures and
 * sprite frames come from shared caches, which the fixture fills with nothing but test pictures
 * and empties again after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/render/SceneFixtures.h"
#include "tests/support/ExpectedMessages.h"

using namespace qe;
using qtest::colorNear;

namespace {

// The first four are the quadrants of quadrants.png. Black isn't in that picture, so on the
// default background it marks a spot the sprite doesn't cover.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

class SpriteTest : public qtest::SceneTest {
protected:
    // The blending tests pass their own background, because over black the part that shows through
    // would be invisible.
    void drawFrame(Node* root, const Color4B& background = kBlack) {
        beginFrame(background);
        root->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }
    // The four quadrant colours of a 16 × 16 sprite centred at (32, 32), sampled inside each.
    void expectQuadrants(const Color4B& tl, const Color4B& tr, const Color4B& bl, const Color4B& br) {
        // The sprite spans 24 to 40 on both axes and its quadrants meet at 32, so 27 and 37 are 5
        // points either side of the middle, well clear of the seams.
        EXPECT_TRUE(colorNear(pixelAt(27, 37), tl)) << "top left";
        EXPECT_TRUE(colorNear(pixelAt(37, 37), tr)) << "top right";
        EXPECT_TRUE(colorNear(pixelAt(27, 27), bl)) << "bottom left";
        EXPECT_TRUE(colorNear(pixelAt(37, 27), br)) << "bottom right";
    }
};

TEST_F(SpriteTest, FromFileShowsThePictureCentredOnItsPosition) {
    Sprite* sprite = Sprite::create("quadrants.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_EQ(sprite->getImageFile(), "quadrants.png");
    sprite->setPosition(32, 32);
    drawFrame(sprite);
    expectQuadrants(kRed, kGreen, kBlue, kWhite);
    EXPECT_TRUE(colorNear(pixelAt(23, 28), kBlack));  // just outside the left edge
    EXPECT_TRUE(colorNear(pixelAt(24, 28), kBlue));   // its first column
    EXPECT_TRUE(colorNear(pixelAt(24, 32), kRed));    // the top half starts at the centre row
}

TEST_F(SpriteTest, FlipsMirrorThePicture) {
    // Each row gives the two flips and the colours then expected: flipX swaps left and right,
    // flipY swaps top and bottom, and both together swap the diagonals.
    struct Case {
        bool flipX, flipY;
        Color4B tl, tr, bl, br;
    } cases[] = {
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create("quadrants.png");
        sprite->setPosition(32, 32);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        drawFrame(sprite);
        // Has to stand before the checks, so that a failure inside expectQuadrants names the flips
        // it came from.
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        expectQuadrants(c.tl, c.tr, c.bl, c.br);
    }
}

TEST_F(SpriteTest, TextureRectShowsThatPartAndSizesTheSprite) {
    // The rectangle picks the top right quadrant, which is green throughout; red, blue or white in
    // a sample would mean wrong texture coordinates.
    Sprite* sprite = Sprite::create("quadrants.png", Rect(8, 0, 8, 8));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setScale(4);  // 32 × 32 on screen
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(2, 2), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(29, 29), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(34, 34), kBlack));
}

TEST_F(SpriteTest, TransformsPlaceTheQuad) {
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setPosition(32, 32);
    sprite->setRotation(90);  // clockwise: the top left quadrant moves to the top right
    drawFrame(sprite);
    // A clockwise quarter turn takes red to the top right, green to the bottom right, white to the
    // bottom left and blue to the top left.
    expectQuadrants(kBlue, kRed, kWhite, kGreen);

    // The parent has no picture; it is there to show that its offset is added to the child's.
    Node* parent = Node::create();
    parent->setPosition(10, 0);
    Sprite* child = Sprite::create("white.png");
    child->setAnchorPoint(Vec2(0, 0));
    child->setPosition(5, 5);
    child->setScaleX(2);
    parent->addChild(child);
    drawFrame(parent);
    // The child starts at x = 10 + 5 = 15 and is 8 × 2 = 16 wide, so it covers columns 15 to 30;
    // unscaled in height, it covers rows 5 to 12. Columns 14 and 31 are the first ones outside.
    EXPECT_TRUE(colorNear(pixelAt(15, 5), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(30, 12), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(31, 12), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(14, 5), kBlack));
}

TEST_F(SpriteTest, ColourOpacityAndTheirCascadeTintThePicture) {
    Sprite* sprite = Sprite::create("white.png");
    sprite->setPosition(32, 32);
    sprite->setColor(Color3B(255, 128, 0));
    sprite->setOpacity(128);
    // The tint has no blue, so the 127 expected there is what the background keeps: 255 × (255 -
    // 128) / 255.
    drawFrame(sprite, kBlue);
    // (255, 128, 0) at 128 / 255 over blue.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(128, 64, 127, 255)));

    NodeRGBA* parent = NodeRGBA::create();
    // Both cascades are switched on explicitly, and the child is added before the parent's values
    // change, so the change has to reach a child that is already there.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    Sprite* child = Sprite::create("white.png");
    child->setPosition(32, 32);
    parent->addChild(child);
    parent->setOpacity(51);
    parent->setColor(Color3B(0, 255, 0));
    drawFrame(parent, kBlack);
    // White times the parent's green at 51 / 255 leaves 51 in green. The child's own colour and
    // opacity were never set.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(0, 51, 0, 255)));
}

TEST_F(SpriteTest, BlendFunctionApplies) {
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setPosition(32, 32);
    sprite->setOpacity(128);
    drawFrame(sprite, Color4B(0, 0, 100, 255));
    // Red adds 255 × 128 / 255 = 128, and the background keeps 127 / 255 of its blue: 100 × 127 /
    // 255 is about 50. Alpha fills up again to 128 + 127 = 255.
    EXPECT_TRUE(colorNear(pixelAt(27, 37), Color4B(128, 0, 50, 255)));  // premultiplied by default
    sprite->setBlendFunc(BlendFunc::DISABLE);
    drawFrame(sprite, Color4B(0, 0, 100, 255));
    // Without blending the premultiplied texel is written as it is, so its alpha of 128 ends up in
    // the frame and the blue background is gone.
    EXPECT_TRUE(colorNear(pixelAt(27, 37), Color4B(128, 0, 0, 128)));  // replaces what was there
}

TEST_F(SpriteTest, SpritesOfOneTextureDrawInOneCallAndABatchTakesOnlyThose) {
    SpriteBatchNode* batch = SpriteBatchNode::create("quadrants.png");
    ASSERT_NE(batch, nullptr);
    for (int i = 0; i < 50; ++i) {
        Sprite* sprite = Sprite::createWithTexture(batch->getTexture(), Rect(0, 0, 8, 8));
        // Lays the sprites out in rows of eight, 8 points apart and centred in their cells. Sprite
        // 47 goes to column 7, row 5, so its centre is (60, 44), which is sampled below.
        sprite->setPosition(static_cast<float>(i % 8 * 8 + 4), static_cast<float>(i / 8 * 8 + 4));
        batch->addChild(sprite);
    }
    {
        qtest::ExpectEngineAssertion refused("only sprites of the batch's own texture");
        // The refused sprite is reported once and not added, so the count below stays at 50.
        batch->addChild(Sprite::create("white.png"));
        EXPECT_EQ(refused.count(), 1);
    }
    EXPECT_EQ(batch->getChildrenCount(), 50u);
    drawFrame(batch);
    // Fifty children, yet one call, because they share the batch's texture.
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 1u);
    EXPECT_TRUE(colorNear(pixelAt(4, 4), kRed));
    EXPECT_TRUE(colorNear(pixelAt(60, 44), kRed));

    // A different texture in between splits the run.
    Node* mixed = Node::create();
    mixed->addChild(Sprite::create("quadrants.png"));
    mixed->addChild(Sprite::create("white.png"));
    mixed->addChild(Sprite::create("quadrants.png"));
    drawFrame(mixed);
    // The first and third sprite share a texture but aren't merged, since drawing them together
    // would change what lies on top of the white one.
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 3u);
}

TEST_F(SpriteTest, SpriteFramesComeFromTheCacheAndChangeThePicture) {
    Texture2D* texture = TextureCache::getInstance().addImage("quadrants.png");
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // Counted from the top left of the picture, (0, 0) is the red quadrant and (8, 8) the white
    // one.
    frames.addSpriteFramesWithTexture(texture, {{"red", Rect(0, 0, 8, 8)}, {"white", Rect(8, 8, 8, 8)}});
    EXPECT_EQ(frames.getSpriteFrameCount(), 2u);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent"), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("red");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 32);
    sprite->setScale(4);
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), kRed));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.spriteFrameByName("red")));

    // Swaps the frame on the existing sprite; position and scale stay, so the same centre pixel
    // turns from red to white.
    sprite->setDisplayFrame(frames.spriteFrameByName("white"));
    EXPECT_FALSE(sprite->isFrameDisplayed(frames.spriteFrameByName("red")));
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), kWhite));

    // A trimmed frame keeps its untrimmed size and sits where its offset says.
    SpriteFrame* trimmed = SpriteFrame::createWithTexture(texture, Rect(8, 8, 8, 8), false, Vec2(4, 0), Size(16, 8));
    Sprite* trimmedSprite = Sprite::createWithSpriteFrame(trimmed);
    EXPECT_EQ(trimmedSprite->getContentSize(), Size(16, 8));
    // Centring the 8-wide rectangle in the 16-wide frame leaves 4 on the left, and the offset adds
    // 4 more: the quad starts at 8.
    EXPECT_EQ(trimmedSprite->getQuad().bl.x, 8);

    SpriteFrame* kept = frames.spriteFrameByName("white");
    // Our own reference marks this frame as in use; the red one gets none.
    kept->retain();
    // Drained first, because a frame still waiting in the pool would count as held and survive the
    // clean-up below.
    AutoreleasePool::getInstance().drain();
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.spriteFrameByName("red"), nullptr);  // sprites take the texture, not the frame
    EXPECT_EQ(frames.spriteFrameByName("white"), kept);
    // Balances the retain above; kept may not be used after this.
    kept->release();
}

TEST_F(SpriteTest, MissingPictureGivesNoSpriteAndAnEmptySpriteDrawsNothing) {
    {
        qtest::ExpectEngineError missing("no image file \"absent.png\"");
        EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    }
    // A null texture gives no sprite, whereas create without arguments gives a valid one that
    // simply has no picture yet.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    empty->setPosition(32, 32);
    drawFrame(empty);
    // A visit to a sprite without a texture must not even reach the renderer as an empty call.
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 0u);
    EXPECT_EQ(empty->getImageFile(), "");
}

}  // namespace
